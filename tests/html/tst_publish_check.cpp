/*
 * Tests of the check run before publishing. CheckBeforePublishing scans the text and the
 * publishing options and returns problems with a kind, line, column and position; each problem may
 * carry a fix made of text edits. ApplyFixes applies those edits, and FormatProblem and
 * UnlistedMessage turn problems into messages from a loaded language file. File lookups go through
 * CheckInput::fileExists, which most tests point at an in-memory fake of two folders; filesOnDisk
 * sets it to null to use the real disk. VerifyCase runs the check, compares the summary, applies
 * the fixes and compares the text, then rechecks when every problem had a fix.
 */
#include "core/shared_state.h"
#include "core/view.h"
#include "editing/markup.h"
#include "html/page_set.h"
#include "html/publish_check.h"
#include "i18n/language_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

namespace {

// These folder paths are only compared by FakeExists; nothing is read from the real disk at these
// locations.
const QString ProgramFolder = QStringLiteral("/prog");
const QString PublicationFolder = QStringLiteral("/prog/UPLOAD/report");

// The files the fake disk holds, by folder; names are case-exact as on a web server.
const QSet<QString> ProgramFiles = {
    QStringLiteral("pic.png"),   QStringLiteral("song.mp3"),   QStringLiteral("bg.gif"),
    QStringLiteral("notes.txt"), QStringLiteral("pics"),       QStringLiteral("pics/a.png"),
    QStringLiteral("photo.bmp"), QStringLiteral("my pic.png"), QStringLiteral("LOGO.JPG"),
};
// The names here are relative to the publication folder. "extra" stands as a folder so that the
// link "extra/page.html" can resolve.
const QSet<QString> PublicationFiles = {
    QStringLiteral("old.png"),
    QStringLiteral("extra"),
    QStringLiteral("extra/page.html"),
};

// A plain set lookup, so letter case and the exact relative path must match. Any folder other than
// the two fixed ones has no files.
bool FakeExists(const QString& folder, const QString& path)
{
    if (folder == ProgramFolder)
        return ProgramFiles.contains(path);
    if (folder == PublicationFolder)
        return PublicationFiles.contains(path);
    return false;
}

// This input raises no option problem by itself: the title is non-empty, 40 lines per page is a
// number, and no background or sound is set. Text tests therefore see only the text's own
// problems, and other tests override fields as needed.
CheckInput Input(const QString& text)
{
    CheckInput input;
    input.text = text;
    input.title = QStringLiteral("Report");
    input.linesPerPage = QStringLiteral("40");
    input.programFolder = ProgramFolder;
    input.publicationFolder = PublicationFolder;
    input.fileExists = FakeExists;
    return input;
}

// Short kind names keep summaries compact. "?" appears only for a value outside the listed
// enumerators.
QString KindName(CheckKind kind)
{
    switch (kind) {
    case CheckKind::UnclosedElement:
        return QStringLiteral("Unclosed");
    case CheckKind::MisnestedEnd:
        return QStringLiteral("Misnested");
    case CheckKind::StrayEndTag:
        return QStringLiteral("StrayEnd");
    case CheckKind::UnknownElement:
        return QStringLiteral("Unknown");
    case CheckKind::UnterminatedTag:
        return QStringLiteral("Unterminated");
    case CheckKind::UnclosedComment:
        return QStringLiteral("Comment");
    case CheckKind::StrayLessThan:
        return QStringLiteral("Less");
    case CheckKind::StrayAmpersand:
        return QStringLiteral("Amp");
    case CheckKind::ReferenceWithoutSemicolon:
        return QStringLiteral("Semicolon");
    case CheckKind::MissingMedia:
        return QStringLiteral("Media");
    case CheckKind::NotCopied:
        return QStringLiteral("NotCopied");
    case CheckKind::DeadLink:
        return QStringLiteral("Link");
    case CheckKind::MissingBackground:
        return QStringLiteral("Background");
    case CheckKind::MissingSound:
        return QStringLiteral("Sound");
    case CheckKind::EmptyTitle:
        return QStringLiteral("Title");
    case CheckKind::OnePage:
        return QStringLiteral("OnePage");
    case CheckKind::TooManyPages:
        return QStringLiteral("TooManyPages");
    }
    return QStringLiteral("?");
}

// "Kind line:column" for every problem, "; " between them.
QString Summary(const CheckResult& result)
{
    // Lines and columns count from 1 for text problems, while option problems carry 0:0.
    QStringList parts;
    for (const CheckProblem& problem : result.problems)
        parts.append(QStringLiteral("%1 %2:%3")
                         .arg(KindName(problem.kind))
                         .arg(problem.line)
                         .arg(problem.column));
    return parts.join(QStringLiteral("; "));
}

// Every line of text the program's own editing commands insert.
QString OwnMarkup()
{
    // The table is inserted twice, once bare and once inside a centred paragraph, so a table
    // nested in <p> must also pass.
    TableFields fields;
    fields.width = QStringLiteral("80");
    fields.border = QStringLiteral(" 1 ");
    fields.rows = QStringLiteral("2");
    fields.cols = QStringLiteral("3");
    fields.alignment = QStringLiteral("center");
    const QString table = TableHtml(fields, QStringLiteral("Cell"));
    // This markup covers a mail link with an empty address, a web link with an unescaped & in its
    // query, and both forms of page marker: one on its own line and one typed inside a line.
    return QStringLiteral("<b>bold</b> <i>italic</i><br />\r\n"
                          "a&nbsp;b&nbsp; \r\n"
                          "<p align=left>left</p><p align=center>centre</p>\r\n"
                          "<p align=justify>justified</p><p align=right>right</p>\r\n"
                          "<hr />\r\n"
                          "<pre class='style2'>  pre  </pre>\r\n"
                          "<center>centred</center>\r\n"
                          "<blockquote>quoted</blockquote>\r\n") +
           table + QStringLiteral("<p align=center>") + table +
           QStringLiteral("</p>\r\n"
                          "<a href=mailto:someone@example.org>mail</a>\r\n"
                          "<a href=mailto:>empty mail</a>\r\n"
                          "<a href=http://example.org/?a=1&b=2 target='_blank'>web</a>\r\n"
                          "<a href=https://example.org>menu link</a>\r\n"
                          "<img src='pic.png' />\r\n"
                          "<newpage>\r\n"
                          "next page<newpage>typed marker\r\n");
}

} // namespace

class TestPublishCheck : public QObject
{
    Q_OBJECT

private:
    // The problems of the text, the text with every fix made, and, when every problem had a
    // fix, a second check of the fixed text that finds nothing.
    void VerifyCase(const CheckInput& input, const QString& problems, const QString& fixed)
    {
        const CheckResult result = CheckBeforePublishing(input);
        QCOMPARE(Summary(result), problems);
        const FixedText repaired = ApplyFixes(input.text, result.problems);
        QCOMPARE(repaired.text, fixed);
        // A problem with an empty fix, such as an unterminated tag, leaves its text unchanged and
        // would be found again. Only when every problem has a fix must the repaired text check
        // clean.
        const bool allFixable =
            std::all_of(result.problems.cbegin(), result.problems.cend(),
                        [](const CheckProblem& problem) { return !problem.fix.IsEmpty(); });
        if (allFixable) {
            // The copy keeps the folders, title and lookup, so only the text differs on the second
            // check.
            CheckInput again = input;
            again.text = repaired.text;
            QCOMPARE(Summary(CheckBeforePublishing(again)), QString());
        }
    }

private Q_SLOTS:
    void markup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problems");
        QTest::addColumn<QString>("fixed");

        // The editing commands' own output must raise no problem and come back from ApplyFixes
        // unchanged.
        QTest::newRow("the editing commands' own markup is never reported")
            << OwnMarkup() << QString() << OwnMarkup();
        // Browser-style HTML that must pass: optional end tags left out, upper-case tag names,
        // void elements written either way, a stray </br>, comments, declarations and processing
        // instructions, < and & inside script and style, SVG elements, a tag broken across lines,
        // and numeric and named references.
        const QString browserHtml = QStringLiteral(
            "<P>para<p>para<ul><li>one<li>two</ul><table><tr><td>a<td>b</table>\r\n"
            "<IMG SRC=pic.png><br><BR/></br><img src=\"pic.png\"></img><B>x</b>\r\n"
            "<!DOCTYPE html><!-- a < b & c --><!----><?xml version='1.0'?>\r\n"
            "<script>if (a < b && c) x = '</p>';</script><style>p > b {}</style>\r\n"
            "<svg viewBox='0 0 1 1'><path d='M0'/><linearGradient></linearGradient></svg>\r\n"
            "<table\r\n width=100%>\r\n<tr><td>&copy; &#169; &#xA9; &hellip; &check;</td></tr>"
            "</table><dl><dt>t<dd>d</dl><select><option>a<option>b</select>");
        QTest::newRow("HTML as browsers read it") << browserHtml << QString() << browserHtml;

        // Columns count from 1 at the line's first character, so "<b>" starts at column 7. Its fix
        // closes the element at the end of that same line.
        QTest::newRow("unclosed phrase element closed at the end of its line")
            << QStringLiteral("Title <b>bold\r\nnext") << QStringLiteral("Unclosed 1:7")
            << QStringLiteral("Title <b>bold</b>\r\nnext");
        QTest::newRow("unclosed block closed before the page marker line")
            << QStringLiteral("<div>\r\ntext\r\n<newpage>\r\nmore")
            << QStringLiteral("Unclosed 1:1")
            << QStringLiteral("<div>\r\ntext</div>\r\n<newpage>\r\nmore");
        // A page marker ends every open element. <i> is closed before the marker, and its </i> on
        // the next page becomes a stray end tag at 3:2, which the fix removes.
        QTest::newRow("an element does not reach over a page marker")
            << QStringLiteral("<i>a\r\n<newpage>\r\nb</i>")
            << QStringLiteral("Unclosed 1:1; StrayEnd 3:2")
            << QStringLiteral("<i>a</i>\r\n<newpage>\r\nb");
        // Problems are listed in opening order (1:1, then 1:9), while the fix appends end tags
        // innermost first.
        QTest::newRow("nested unclosed elements closed innermost first")
            << QStringLiteral("<center><b>\r\nx") << QStringLiteral("Unclosed 1:1; Unclosed 1:9")
            << QStringLiteral("<center><b>\r\nx</b></center>");
        // The </b> at 1:8 is met while <i> is still open, so the later </i> at 1:12 has no opener.
        // The fix inserts </i> before </b> and drops the stray </i>.
        QTest::newRow("element left open inside a closed one")
            << QStringLiteral("<b><i>x</b></i>") << QStringLiteral("Misnested 1:8; StrayEnd 1:12")
            << QStringLiteral("<b><i>x</i></b>");
        // Both phrases left open by </p> make a single problem at the </p> (column 11). Their end
        // tags go in innermost first, before the </p>.
        QTest::newRow("paragraph end closes an open phrase")
            << QStringLiteral("<p><b><u>x</p>") << QStringLiteral("Misnested 1:11")
            << QStringLiteral("<p><b><u>x</u></b></p>");
        // Stray end tags are removed with nothing put back, so only the spaces around them remain.
        QTest::newRow("end tag without an opener")
            << QStringLiteral("text</span> more</td>")
            << QStringLiteral("StrayEnd 1:5; StrayEnd 1:17") << QStringLiteral("text more");
        // An unknown element's tags are shown as text by turning their "<" into "&lt;".
        QTest::newRow("tag names that are no element")
            << QStringLiteral("a <grin> b </grin>") << QStringLiteral("Unknown 1:3; Unknown 1:12")
            << QStringLiteral("a &lt;grin> b &lt;/grin>");
        // Inside an escaped tag, the & and < in attribute values are escaped too, while an already
        // written "&amp;" stays as it is.
        QTest::newRow("unknown tag shown as text, its & and < too")
            << QStringLiteral("<grin a=1&b=2 c='<' d=&amp;>") << QStringLiteral("Unknown 1:1")
            << QStringLiteral("&lt;grin a=1&amp;b=2 c='&lt;' d=&amp;>");
        // Tags that merely resemble the page marker are reported without a fix and stay in the
        // text.
        QTest::newRow("misspelt page marker is reported, not escaped")
            << QStringLiteral("a\r\n<NEWPAGE>\r\nb\r\n<newpage/>")
            << QStringLiteral("Unknown 2:1; Unknown 4:1")
            << QStringLiteral("a\r\n<NEWPAGE>\r\nb\r\n<newpage/>");
        // Each "<" that does not start a tag is reported and escaped, including "</>" and a "<" at
        // the very end.
        QTest::newRow("less-than signs that start no tag")
            << QStringLiteral("1 < 2 <= 3 </> <")
            << QStringLiteral("Less 1:3; Less 1:7; Less 1:12; Less 1:16")
            << QStringLiteral("1 &lt; 2 &lt;= 3 &lt;/> &lt;");
        // A tag missing its ">" gets no fix, and the well-formed markup on the following line
        // raises nothing.
        QTest::newRow("tag without its >") << QStringLiteral("<img src='pic.png'\r\ntext <b>x</b>")
                                           << QStringLiteral("Unterminated 1:1")
                                           << QStringLiteral("<img src='pic.png'\r\ntext <b>x</b>");
        // An open quote runs only to the end of its line, so the tag is reported as unterminated
        // instead of swallowing the next line.
        QTest::newRow("quote left open to the end of the line")
            << QStringLiteral("<a href='x.html>link</a>\r\nmore")
            << QStringLiteral("Unterminated 1:1")
            << QStringLiteral("<a href='x.html>link</a>\r\nmore");
        QTest::newRow("comment never closed")
            << QStringLiteral("a <!-- b\r\nc") << QStringLiteral("Comment 1:3")
            << QStringLiteral("a <!-- b\r\nc");
        QTest::newRow("declaration without its >")
            << QStringLiteral("a <!DOCTYPE html\r\nb") << QStringLiteral("Unterminated 1:3")
            << QStringLiteral("a <!DOCTYPE html\r\nb");
        // Script content is not read as markup, so an unclosed script hides the rest of the text.
        // Unlike other unclosed elements, it gets no inserted end tag.
        QTest::newRow("script never closed hides the rest")
            << QStringLiteral("<script>x = 1;\r\ntext") << QStringLiteral("Unclosed 1:1")
            << QStringLiteral("<script>x = 1;\r\ntext");
        // Each & that starts no valid reference is reported and escaped to &amp;. This covers a
        // bare &, an unknown name, "&#;" with no digits, a code point above U+10FFFF, and &#0;.
        QTest::newRow("ampersands that start no known reference")
            << QStringLiteral("AT&T & co &foo; &#; &#x110000; &#0; &")
            << QStringLiteral("Amp 1:3; Amp 1:6; Amp 1:11; Amp 1:17; Amp 1:21; Amp 1:32; Amp 1:37")
            << QStringLiteral("AT&amp;T &amp; co &amp;foo; &amp;#; &amp;#x110000; &amp;#0; &amp;");
        // Known names and numeric references that lack ";" get one inserted right after them.
        QTest::newRow("known references without their semicolon")
            << QStringLiteral("&nbsp x &#169 y &eacute")
            << QStringLiteral("Semicolon 1:1; Semicolon 1:9; Semicolon 1:17")
            << QStringLiteral("&nbsp; x &#169; y &eacute;");
        // Problems sort by position. Where a semicolon and end tags go in at the same point, the
        // semicolon comes first: "&nbsp;" and then "</b>". The end tags for <i> and <div> go at
        // the end of the text.
        QTest::newRow("semicolon goes in before the end tags closing the page")
            << QStringLiteral("<div><b>x &nbsp\r\n<i>&nbsp")
            << QStringLiteral(
                   "Unclosed 1:1; Unclosed 1:6; Semicolon 1:11; Unclosed 2:1; Semicolon 2:4")
            << QStringLiteral("<div><b>x &nbsp;</b>\r\n<i>&nbsp;</i></div>");
        // plaintext runs to the end of the page, so the end tag for <b> goes in before it, at the
        // end of the first line. Nothing inside plaintext is reported.
        QTest::newRow("end tags go in before what runs to the end of the page")
            << QStringLiteral("<b>\r\n<plaintext><i>") << QStringLiteral("Unclosed 1:1")
            << QStringLiteral("<b></b>\r\n<plaintext><i>");
        // Reference names are case-sensitive: "&NBSP;" is unknown, while "&Eacute;" is a defined
        // name.
        QTest::newRow("letter case of reference names counts")
            << QStringLiteral("&NBSP; &Eacute;") << QStringLiteral("Amp 1:1")
            << QStringLiteral("&amp;NBSP; &Eacute;");
        QTest::newRow("columns count characters, lines end at CR LF, CR or LF")
            << QStringLiteral("\U0001F600<x>\r\n\r\n\u00E9<y>\rz<v>\n<w>")
            << QStringLiteral("Unknown 1:2; Unknown 3:2; Unknown 4:2; Unknown 5:1")
            << QStringLiteral("\U0001F600&lt;x>\r\n\r\n\u00E9&lt;y>\rz&lt;v>\n&lt;w>");
    }
    void markup()
    {
        QFETCH(QString, text);
        QFETCH(QString, problems);
        QFETCH(QString, fixed);
        VerifyCase(Input(text), problems, fixed);
    }

    void files_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problems");
        QTest::addColumn<QString>("fixed");

        // Sources that are found: an exact-case name in either folder (old.png is in the
        // publication folder), %20 decoded to a space, a leading "./", and an embed source.
        QTest::newRow("pictures that travel with the pages")
            << QStringLiteral("<img src='pic.png' /><img src=LOGO.JPG><img src=old.png>"
                              "<img src='my%20pic.png'><img src='./pic.png'><embed src=song.mp3>")
            << QString() << QString();
        // Web, absolute, data and empty addresses, and an img with no src, are not looked up and
        // raise nothing.
        QTest::newRow("addresses that are not looked up")
            << QStringLiteral("<img src=http://example.org/a.png><img src=/abs.png><img src=''>"
                              "<img src=data:image/png;base64,AAAA><img>")
            << QString() << QString();
        // A case mismatch counts as missing, and the fix removes the whole img tag.
        QTest::newRow("picture in another letter case")
            << QStringLiteral("a<img src='Pic.png' />b") << QStringLiteral("Media 1:2")
            << QStringLiteral("ab");
        // Files the program folder has but publishing does not copy along (here one in a subfolder
        // and a .bmp) are reported and their tags removed, leaving only the line break.
        QTest::newRow("picture publishing does not copy")
            << QStringLiteral("<img src=pics/a.png>\r\n<img src=photo.bmp>")
            << QStringLiteral("NotCopied 1:1; NotCopied 2:1") << QStringLiteral("\r\n");
        // A missing video is reported, but the text comes back unchanged with its tags in place.
        QTest::newRow("video without its file keeps its tags")
            << QStringLiteral("<video src=clip.mp4></video>") << QStringLiteral("Media 1:1")
            << QStringLiteral("<video src=clip.mp4></video>");
        // Links that resolve: a fragment after a file name is ignored, files in the publication
        // folder count, and pure fragments, an empty href and name-only anchors are skipped. The
        // publication's own page names resolve too; report_1.html is a page because the marker
        // makes a second page.
        QTest::newRow("links to files there are")
            << QStringLiteral("<a href=song.mp3#t>s</a><a href=extra/page.html>p</a>"
                              "<a href=#top>t</a><a href=''>e</a><a name=x>n</a>"
                              "<a href=report.html>1</a><a href=reportTop.html>t</a>"
                              "<a href=report_1.html>2</a>\r\n<newpage>\r\nx")
            << QString() << QString();
        // A dead link loses its a tags but keeps its text.
        QTest::newRow("dead link goes, its text stays")
            << QStringLiteral("see <a href=page2.html>the next page</a>.")
            << QStringLiteral("Link 1:5") << QStringLiteral("see the next page.");
        // The link frame writes <a href=ADDRESS target='_blank'>; left empty, the browser
        // reads target='_blank' as the address.
        QTest::newRow("web link with an empty address")
            << QStringLiteral("<a href= target='_blank'>x</a>") << QStringLiteral("Link 1:1")
            << QStringLiteral("x");
        QTest::newRow("link in another letter case")
            << QStringLiteral("<a href='Song.mp3'>x</a>") << QStringLiteral("Link 1:1")
            << QStringLiteral("x");
        // With no marker, report_2.html lies past the last page, and the zero-padded
        // report_01.html names no page. The second link starts at column 28.
        QTest::newRow("link beyond the last page")
            << QStringLiteral("<a href=report_2.html>x</a><a href=report_01.html>y</a>")
            << QStringLiteral("Link 1:1; Link 1:28") << QStringLiteral("xy");
        // A program folder file that is not copied along makes its link NotCopied. The link is
        // unwrapped like a dead one.
        QTest::newRow("link to a program folder file that is not copied")
            << QStringLiteral("<a href=notes.txt>notes</a>") << QStringLiteral("NotCopied 1:1")
            << QStringLiteral("notes");
        // An area's href is checked like a link, and the fix removes the area tag at column 6.
        QTest::newRow("image map area")
            << QStringLiteral("<map><area href=gone.html></map>") << QStringLiteral("Link 1:6")
            << QStringLiteral("<map></map>");
        // With its </a> missing, the dead link cannot be unwrapped, so its problem has no fix.
        // Only </a> is added, and VerifyCase skips the recheck.
        QTest::newRow("dead link left open is reported without a fix")
            << QStringLiteral("<a href=gone.html>x") << QStringLiteral("Unclosed 1:1; Link 1:1")
            << QStringLiteral("<a href=gone.html>x</a>");
    }
    void files()
    {
        QFETCH(QString, text);
        QFETCH(QString, problems);
        QFETCH(QString, fixed);
        // A null fixed column means the text must come back unchanged.
        VerifyCase(Input(text), problems, fixed.isNull() ? text : fixed);
    }

    void options_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("textLines");
        QTest::addColumn<QString>("problems");

        // textLines is the number of ordinary lines in the text; -1 selects the short text "a&b"
        // instead.
        QTest::newRow("all fine") << "Report"
                                  << "40"
                                  << "bg.gif"
                                  << "song.mp3" << 500 << QString();
        QTest::newRow("empty title") << ""
                                     << "40" << QString() << QString() << 5 << "Title 0:0";
        // A title of spaces only counts as empty.
        QTest::newRow("blank title") << "   "
                                     << "40" << QString() << QString() << 5 << "Title 0:0";
        QTest::newRow("background picture in another case")
            << "Report"
            << "40"
            << "Bg.gif" << QString() << 5 << "Background 0:0";
        QTest::newRow("background picture publishing does not copy")
            << "Report"
            << "40"
            << "photo.bmp" << QString() << 5 << "NotCopied 0:0";
        QTest::newRow("missing sound") << "Report"
                                       << "40" << QString() << "tune.mid" << 5 << "Sound 0:0";
        // With 500 lines, a lines-per-page value that is no number, 1, or more than the text's
        // lines leaves everything on one page, and that is reported.
        QTest::newRow("long text, no number")
            << "Report"
            << "abc" << QString() << QString() << 500 << "OnePage 0:0";
        QTest::newRow("long text, one line per page never breaks")
            << "Report"
            << "1" << QString() << QString() << 500 << "OnePage 0:0";
        QTest::newRow("long text, more lines per page than the text")
            << "Report"
            << "1000" << QString() << QString() << 500 << "OnePage 0:0";
        // A 100-line text with "0" lines per page raises nothing.
        QTest::newRow("short text on one page is fine")
            << "Report"
            << "0" << QString() << QString() << 100 << QString();
        // 2100 lines at 2 per page make 1050 pages, more than a publication holds.
        QTest::newRow("more pages than a publication holds")
            << "Report"
            << "2" << QString() << QString() << 2100 << "TooManyPages 0:0";
        // Option problems come first, then the text's problems; "a&b" gives Amp at 1:2.
        QTest::newRow("options come before the text's problems")
            << ""
            << "40" << QString() << QString() << -1 << "Title 0:0; Amp 1:2";
    }
    void options()
    {
        QFETCH(QString, title);
        QFETCH(QString, lines);
        QFETCH(QString, background);
        QFETCH(QString, sound);
        QFETCH(int, textLines);
        QFETCH(QString, problems);

        QString text;
        if (textLines < 0)
            text = QStringLiteral("a&b");
        for (int i = 0; i < textLines; ++i)
            text += QStringLiteral("A line of ordinary text.\r\n");
        CheckInput input = Input(text);
        input.title = title;
        input.linesPerPage = lines;
        input.backImage = background;
        input.sound = sound;
        const CheckResult result = CheckBeforePublishing(input);
        QCOMPARE(Summary(result), problems);
        // Only option problems are checked here, recognised by a negative position, and each one
        // is fixed alone.
        for (const CheckProblem& problem : result.problems) {
            if (problem.position >= 0)
                continue;
            const FixedText fixed = ApplyFixes(text, {problem});
            // A file option is fixed by dropping it; the text stays as it is.
            QCOMPARE(fixed.text, text);
            // The first argument names the file. ApplyFixes sets a clear flag only when that file
            // is the one set for the background or the sound, so the title problem sets neither
            // flag.
            const QString file = problem.arguments.value(0);
            QCOMPARE(fixed.clearBackgroundPicture, !background.isEmpty() && file == background);
            QCOMPARE(fixed.clearSound, !sound.isEmpty() && file == sound);
        }
    }

    // Layout drops the marker lines it wrote before and keeps markers typed inside lines, so
    // the pages publishing makes are its new markers plus the typed ones.
    void pageCountAfterLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problems");
        // MaxPages typed markers give MaxPages + 1 pages, one more than allowed.
        QTest::newRow("typed markers stay") << QStringLiteral("x<newpage>").repeated(MaxPages)
                                            << QStringLiteral("TooManyPages 0:0");
        // Marker lines from an earlier layout are dropped before counting, so the same number of
        // them raises nothing.
        QTest::newRow("marker lines of an earlier layout go")
            << QStringLiteral("x\r\n<newpage>\r\n").repeated(MaxPages) << QString();
    }
    void pageCountAfterLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, problems);
        QCOMPARE(Summary(CheckBeforePublishing(Input(text))), problems);
    }

    // The disk lookup compares names with their letter case and follows folders.
    void filesOnDisk()
    {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("UPLOAD/report/sub")));
        for (const QString& name :
             {QStringLiteral("Pic.png"), QStringLiteral("UPLOAD/report/sub/Page.html")}) {
            QFile file(program.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        CheckInput input =
            Input(QStringLiteral("<img src=Pic.png><img src=pic.png>\r\n"
                                 "<a href=sub/Page.html>a</a><a href=sub/page.html>b</a>"
                                 "<a href=Sub/Page.html>c</a>"));
        input.programFolder = program.path();
        input.publicationFolder = program.filePath(QStringLiteral("UPLOAD/report"));
        // With a null lookup the check reads the real folders, compares names with their letter
        // case, and follows subfolder paths.
        input.fileExists = nullptr;
        // pic.png at 1:18 misses by case. sub/page.html at 2:28 and Sub/Page.html at 2:55 miss by
        // case, while sub/Page.html is found.
        QCOMPARE(Summary(CheckBeforePublishing(input)),
                 QStringLiteral("Media 1:18; Link 2:28; Link 2:55"));
    }

    void messages()
    {
        SharedState state;
        QVERIFY(
            LoadLanguageFile(state, QStringLiteral(KOVRA_SOURCE_DIR "/languages/Lang_en.txt")).ok);
        CheckInput input =
            Input(QStringLiteral("ok\r\nok <grin> &foo\r\n<img src=Nope%25.png><p><b><u>x</p>"));
        input.title.clear();
        const CheckResult result = CheckBeforePublishing(input);
        QStringList lines;
        for (const CheckProblem& problem : result.problems)
            lines.append(FormatProblem(problem, state.messages));
        QCOMPARE(
            lines,
            QStringList({
                QStringLiteral("0:0: The HTML title is empty: the pages are named after it."),
                QStringLiteral("2:4: <grin> is no HTML element, so the browser hides the tag."),
                QStringLiteral("2:11: \u201C&foo\u201D is no known character reference; write "
                               "&amp; to show an \u201C&\u201D."),
                // An argument holding "%2" is not filled in again.
                QStringLiteral("3:1: The file \u201CNope%25.png\u201D is not in the program "
                               "folder (letter case counts), so the page cannot show or play "
                               "it."),
                // The elements left open, in the order they were opened.
                QStringLiteral("3:32: </p> closes its element while <b>, <u> inside it is "
                               "still open."),
            }));
        // Every problem is listed, so the message about unlisted problems is empty.
        QCOMPARE(UnlistedMessage(result, state.messages), QString());
    }

    void applyFixes()
    {
        // Builds a problem that carries only a fix made of the given edits.
        const auto problem = [](QList<TextEdit> edits) {
            CheckProblem made;
            made.fix.edits = std::move(edits);
            return made;
        };
        const QString text = QStringLiteral("0123456789");
        // Overlapping the first fix, reaching outside the text, and overlapping itself: left out.
        const FixedText fixed = ApplyFixes(
            text, {problem({{2, 3, QStringLiteral("x")}}), problem({{4, 2, QStringLiteral("y")}}),
                   problem({{3, 0, QStringLiteral("in")}}), problem({{9, 2, QString()}}),
                   problem({{7, 2, QString()}, {8, 1, QString()}}),
                   problem({{5, 0, QStringLiteral("a"), 1}, {5, 0, QStringLiteral("b"), 2}}),
                   problem({{0, 1, QStringLiteral("Z")}, {0, 0, QStringLiteral("<")}}), problem({}),
                   problem({{10, 0, QStringLiteral("!")}})});
        // Trace: "0" becomes "<Z", with the insertion at 0 going before the replacement that
        // starts there. "234" becomes "x", the two insertions at 5 land as "ba", and "!" goes at
        // position 10, the text's length. The empty problem is not counted, so 4 fixes are
        // applied.
        QCOMPARE(fixed.text, QStringLiteral("<Z1xba56789!"));
        QCOMPARE(fixed.applied, 4);
        QVERIFY(!fixed.clearBackgroundPicture);
        QVERIFY(!fixed.clearSound);
    }

    // Past MaxListedProblems only the earliest problems are listed, the rest counted.
    void manyProblemsListEarliest()
    {
        // One unclosed <b> and 25000 bare ampersands make 25001 problems.
        QString text = QStringLiteral("<b>");
        for (int i = 0; i < 25000; ++i)
            text += QStringLiteral("& ");
        const CheckResult result = CheckBeforePublishing(Input(text));
        QCOMPARE(result.problems.size(), qsizetype(MaxListedProblems));
        // The expected "15001 more" means MaxListedProblems is 10000 here.
        QCOMPARE(result.unlisted, qsizetype(25001 - MaxListedProblems));
        // The element left open is found last but stands first.
        QCOMPARE(result.problems.first().kind, CheckKind::UnclosedElement);
        // The first & sits at column 4, right after "<b>", and each further one is two columns on.
        // The last listed problem is ampersand number MaxListedProblems - 1, at 4 + 2 *
        // (MaxListedProblems - 2).
        QCOMPARE(result.problems.at(1).column, 4);
        QCOMPARE(result.problems.last().column, 4 + 2 * (MaxListedProblems - 2));
        SharedState state;
        QVERIFY(
            LoadLanguageFile(state, QStringLiteral(KOVRA_SOURCE_DIR "/languages/Lang_en.txt")).ok);
        QCOMPARE(UnlistedMessage(result, state.messages),
                 QStringLiteral("15001 more problems are not listed."));
    }

    // A text of 50 million characters is read to its end: its only markup problem is on its
    // last line. (bench_publish_check measures the time.)
    void fiftyMegabytes()
    {
        // Page markers are taken out of the repeated chunk so that the whole text stays one page.
        const QString chunk = OwnMarkup().remove(QStringLiteral("<newpage>")) +
                              QStringLiteral("Plain prose with &eacute; and <b>bold</b> words, "
                                             "<a href=report_0.html>a link</a>.\r\n");
        QString text;
        // Reserving up front lets the loop append to just over 50 million UTF-16 units without
        // repeated reallocation.
        text.reserve(50'000'000 + chunk.size() + 16);
        while (text.size() < 50'000'000)
            text += chunk;
        // Lines are counted before the tail is added. The tail has no line end, so it sits on line
        // lines + 1.
        qsizetype lines = text.count(QStringLiteral("\r\n"));
        text += QStringLiteral("AT&T");
        CheckInput input = Input(text);
        // Lines per page far past the text's length keep it on one page, so OnePage is expected
        // alongside the Amp problem at column 3 of the last line.
        input.linesPerPage = QStringLiteral("100000000");
        const CheckResult result = CheckBeforePublishing(input);
        QCOMPARE(Summary(result), QStringLiteral("OnePage 0:0; Amp %1:3").arg(lines + 1));
    }
};

QTEST_GUILESS_MAIN(TestPublishCheck)
#include "tst_publish_check.moc"
