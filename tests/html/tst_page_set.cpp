/*
 * Tests of the page-set writer. PageHtml wraps one page's text in a fixed XHTML page, and
 * SplitPages and LastPageNumber cut a text at "<newpage>" markers. WritePageSet writes each page
 * to "<stem>_<k>.html" in a folder and reports counts, status, errors and progress. The helpers in
 * the anonymous namespace build shared PageOptions, split generated HTML into CR LF lines so whole
 * pages can be compared line by line, read files back, and make texts with a chosen number of
 * markers. File tests run in QTemporaryDir folders, so the files they create are removed
 * afterwards.
 */
#include "html/page_set.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

namespace {

// Generated pages end every line with CR LF, so lines are split on this exact pair.
const QString CRLF = QStringLiteral("\r\n");

// Font size and width carry padding spaces, and the expected HTML shows them trimmed ("12px",
// "80%"). siteMode 0 gives the line-mode page and 1 the blockquote page. The alignment "Original"
// adds no text-align part to the style rule.
PageOptions Options(int siteMode = 0, const QString& alignment = QStringLiteral("Original"))
{
    PageOptions options;
    options.fontSize = QStringLiteral(" 12 ");
    options.pageWidth = QStringLiteral(" 80% ");
    options.alignment = alignment;
    options.foreColorHex = QStringLiteral("#112233");
    options.backColorHex = QStringLiteral("#FFEEDD");
    options.siteMode = siteMode;
    return options;
}

QStringList PageLines(const QString& html)
{
    QStringList lines = html.split(CRLF);
    // PageHtml ends with CR LF, so split leaves one empty trailing item. It is dropped so that
    // line counts match the page's real lines; empty lines inside the page are kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so a later contains() check fails instead
    // of the test stopping.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Markers(count) gives count + 1 pages, "page 0" to "page count", with each marker on its own CR
// LF line. For example, Markers(2) is "page 0\r\n<newpage>\r\npage 1\r\n<newpage>\r\npage 2\r\n".
QString Markers(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("page %1\r\n<newpage>\r\n").arg(i);
    return text + QStringLiteral("page %1\r\n").arg(count);
}

} // namespace

class TestPageSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageInLineMode()
    {
        // The body's CR LF becomes "<br />", while the text's own markup and its bare & pass
        // through unescaped.
        const QString html =
            PageHtml(QStringLiteral("my_title"), QStringLiteral("one\r\ntwo <b>&</b>"), Options());
        QVERIFY(html.endsWith(CRLF));
        const QStringList expected{
            "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' "
            "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd'>",
            "<html xmlns='http://www.w3.org/1999/xhtml'>",
            "<head>",
            "<meta http-equiv='Content-Type' content='text/html; charset=utf-8' />",
            "<title>my_title</title>",
            "<style type='text/css'>",
            "<!--",
            ".style1 {font-family: Georgia, Times New Roman, Times, serif;color: #112233;}",
            ".style2 {font-family: Verdana, Arial, Helvetica, sans-serif;font-size: 12px;color: "
            "#112233;}",
            "a:link {color: #112233}",
            "a:visited {color: #112233;}",
            "-->",
            "</style>",
            "</head>",
            "<body topmargin='0' bgcolor='#FFEEDD'>",
            "<table width='80%' align='center' border='0'><tr><td>",
            "<span class='style2'>",
            "one<br />two <b>&</b>",
            "</span>",
            "</td></tr></table>",
            "</body>",
            "</html>",
        };
        QCOMPARE(PageLines(html), expected);
    }

    void pageInBlockquoteMode()
    {
        // In blockquote mode the content opens with a line of its own, and an empty text line
        // gives an empty blockquote pair. The page therefore has 23 lines against 22 in line mode.
        const QStringList lines =
            PageLines(PageHtml(QStringLiteral("s"), QStringLiteral("a\r\n\r\nb"), Options(1)));
        QCOMPARE(lines.size(), 23);
        // Index 16 of the zero-based list is the span line that opens the body content.
        QCOMPARE(lines.mid(16),
                 (QStringList{"<span class='style2'>", "<blockquote>",
                              "a</blockquote><blockquote></blockquote><blockquote>b",
                              "</blockquote></span>", "</td></tr></table>", "</body>", "</html>"}));
    }

    void alignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("rule");
        // Every row extends this .style2 rule. For "Original", chopping the final ";" and adding
        // ";}" leaves the rule simply closed, with no text-align part.
        const QString start = QStringLiteral(".style2 {font-family: Verdana, Arial, Helvetica, "
                                             "sans-serif;font-size: 12px;color: #112233;");
        QTest::newRow("Original") << "Original" << start.chopped(1) + QStringLiteral(";}");
        QTest::newRow("Center") << "Center" << start + QStringLiteral("text-align:center;}");
        QTest::newRow("Justify") << "Justify" << start + QStringLiteral("text-align:justify;}");
        // The match on "Original" is case-sensitive, so "original" is written out as a text-align
        // value.
        QTest::newRow("other case of Original is an alignment")
            << "original" << start + QStringLiteral("text-align:original;}");
    }
    void alignment()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, rule);
        // Index 8 is the .style2 rule, the ninth line of the page.
        QCOMPARE(PageLines(PageHtml(QStringLiteral("s"), QString(), Options(0, alignment))).at(8),
                 rule);
    }

    void backgroundPicture()
    {
        PageOptions options = Options();
        options.backImagePath = QStringLiteral("paper.jpg");
        // Index 14 is the body line. With a background picture it carries a background attribute
        // and no bgcolor.
        QCOMPARE(PageLines(PageHtml(QStringLiteral("s"), QString(), options)).at(14),
                 QStringLiteral("<body topmargin='0' background='paper.jpg'>"));
    }

    void emptyPageKeepsItsLines()
    {
        QStringList lines = PageLines(PageHtml(QStringLiteral("s"), QString(), Options()));
        // An empty text still gets its own empty content line, at index 17 in line mode and 18 in
        // blockquote mode, so the page keeps its fixed shape.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.at(17), QString());
        lines = PageLines(PageHtml(QStringLiteral("s"), QString(), Options(1)));
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.at(18), QString());
    }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("no marker") << "a\r\nb" << QStringList{"a\r\nb"};
        // An empty text is one empty page, never zero pages.
        QTest::newRow("empty text") << "" << QStringList{""};
        // Only the marker itself is cut out; the CR LF pairs around it stay with the neighbouring
        // pages.
        QTest::newRow("layout's marker lines keep the breaks") << "a\r\n<newpage>\r\nb\r\n"
                                                               << QStringList{"a\r\n", "\r\nb\r\n"};
        QTest::newRow("marker at the start") << "<newpage>a" << QStringList{"", "a"};
        QTest::newRow("two markers in a row")
            << "a<newpage><newpage>b" << QStringList{"a", "", "b"};
        QTest::newRow("marker inside a line and at the end")
            << "a<newpage>b<newpage>" << QStringList{"a", "b", ""};
        // Markers are matched case-sensitively.
        QTest::newRow("upper case is no marker") << "a<NEWPAGE>b" << QStringList{"a<NEWPAGE>b"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pages);
        QCOMPARE(SplitPages(text), pages);
        // For every row, LastPageNumber is one less than the page count: the zero-based number of
        // the last page.
        QCOMPARE(LastPageNumber(text), pages.size() - 1);
    }

    void splitKeepsAtMostThousandPages()
    {
        // Markers(1200) holds 1201 pages. Only the first 1000 are kept and the rest are dropped,
        // not merged, so the last page is page 999, which starts with the CR LF left by the marker
        // line.
        const QStringList pages = SplitPages(Markers(1200));
        QCOMPARE(pages.size(), 1000);
        QCOMPARE(pages.last(), QStringLiteral("\r\npage 999\r\n"));
        QCOMPARE(LastPageNumber(Markers(1200)), 999);
    }

    void writeThreePages()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList progress;
        // The arguments are the folder, the stem, the text, the options, the page count layout
        // left, and a progress callback that receives a page number and its path.
        const PageSetResult result =
            WritePageSet(dir.path(), QStringLiteral("t"), Markers(2), Options(), 2,
                         [&](int k, const QString& path) {
                             progress << QStringLiteral("%1 %2").arg(k).arg(path);
                         });
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.filesWritten, 3);
        QCOMPARE(result.pageCount, 3);
        QCOMPARE(result.totalStatus, QStringLiteral("Total Files :  3"));
        QCOMPARE(result.firstPagePath, dir.filePath(QStringLiteral("t_0.html")));
        // The callback fires only for pages after the first: here pages 1 and 2, never page 0.
        QCOMPARE(progress,
                 (QStringList{"1 " + dir.filePath("t_1.html"), "2 " + dir.filePath("t_2.html")}));
        const QByteArray page1 = ReadAll(dir.filePath(QStringLiteral("t_1.html")));
        // Page 1 starts with the CR LF left over from its marker line, and that CR LF becomes a
        // leading "<br />". Page 0's final CR LF becomes a trailing "<br />".
        QVERIFY(page1.contains("\r\n<br />page 1<br />\r\n</span>\r\n"));
        QVERIFY(ReadAll(dir.filePath(QStringLiteral("t_0.html")))
                    .contains("\r\npage 0<br />\r\n</span>"));
        // The folder holds exactly the three pages and nothing else.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    void writeSinglePage()
    {
        QTemporaryDir dir;
        int progressCalls = 0;
        const QString text = QStringLiteral("caf\u00E9 & <i>x</i>\r\nend");
        const PageSetResult result = WritePageSet(dir.path(), QStringLiteral("t"), text, Options(),
                                                  0, [&](int, const QString&) { ++progressCalls; });
        QVERIFY(result.ok);
        QCOMPARE(progressCalls, 0);
        QCOMPARE(result.filesWritten, 1);
        // With a single page, the page count passed in (0 here) is returned unchanged.
        QCOMPARE(result.pageCount, 0); // as layout left it
        QCOMPARE(result.totalStatus, QStringLiteral("Total Files :  1"));
        const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("t_0.html")));
        // The é is stored in UTF-8, the charset the page's meta line declares.
        QVERIFY(bytes.contains("\r\ncaf\xC3\xA9 & <i>x</i><br />end\r\n"));
        // There are 22 CR LF pairs, one for each line of the 22-line page, because the text's own
        // CR LF has become "<br />".
        QCOMPARE(bytes.count("\r\n"), 22);
        // Every line end in the file is CR LF; no bare LF remains once the pairs are removed.
        QVERIFY(!QByteArray(bytes).replace("\r\n", "").contains('\n'));
    }

    void pageCountOfATextWithoutMarkersIsKept()
    {
        QTemporaryDir dir;
        // As with the single page, a text without markers keeps the page count passed in, here 4.
        const PageSetResult result =
            WritePageSet(dir.path(), QStringLiteral("t"), QStringLiteral("x"), Options(), 4);
        QCOMPARE(result.pageCount, 4);
    }

    void thousandFilesAtMost()
    {
        QTemporaryDir dir;
        // The text has 1201 pages, but only t_0 to t_999 are written. pageCount then reports the
        // 1000 files, not the 1200 passed in.
        const PageSetResult result =
            WritePageSet(dir.path(), QStringLiteral("t"), Markers(1200), Options(), 1200);
        QVERIFY(result.ok);
        QCOMPARE(result.filesWritten, 1000);
        QCOMPARE(result.pageCount, 1000);
        QCOMPARE(result.totalStatus, QStringLiteral("Total Files :  1000"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("t_999.html"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t_1000.html"))));
    }

    // Leftovers of a longer publication: the file two numbers past the last page goes, the one
    // right after it stays; the same for a single page.
    void leftoverPages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        QTest::newRow("three pages") << Markers(2) << 3;
        QTest::newRow("single page") << "only" << 1;
    }
    void leftoverPages()
    {
        QFETCH(QString, text);
        QFETCH(int, pages);
        QTemporaryDir dir;
        // Eight empty files, t_0 to t_7, stand for an older, longer publication in the same
        // folder.
        for (int k = 0; k < 8; ++k) {
            QFile file(dir.filePath(QStringLiteral("t_%1.html").arg(k)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The page count passed is 0. The three-page row gets its pages from the markers, and the
        // single page keeps 1 file.
        QVERIFY(WritePageSet(dir.path(), QStringLiteral("t"), text, Options(), 0).ok);
        // With three pages (t_0 to t_2), t_3 stays, t_4 is removed and t_5 stays. With one page,
        // t_1 stays, t_2 is removed and t_3 stays.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("t_%1.html").arg(pages))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t_%1.html").arg(pages + 1))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("t_%1.html").arg(pages + 2))));
    }

    void stopsAtTheFirstFileItCannotWrite()
    {
        QTemporaryDir dir;
        // A folder named like the second page makes that file impossible to open for writing.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("t_1.html"))); // a folder in the way
        QStringList progress;
        const PageSetResult result =
            WritePageSet(dir.path(), QStringLiteral("t"), Markers(3), Options(), 3,
                         [&](int k, const QString&) { progress << QString::number(k); });
        // Writing stops at t_1. Only t_0 counts as written, and the error names the file that
        // failed. The callback had already fired for page 1, so progress shows "1", and t_2 is
        // never created.
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("t_1.html")), qPrintable(result.error));
        QCOMPARE(result.filesWritten, 1);
        QCOMPARE(progress, QStringList{"1"});
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t_2.html"))));
    }

    void missingFolder()
    {
        // A folder that does not exist fails on the very first file, with nothing written.
        const PageSetResult result =
            WritePageSet(QStringLiteral("/nonexistent/kovra/folder"), QStringLiteral("t"),
                         QStringLiteral("x"), Options(), 0);
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("t_0.html")));
        QCOMPARE(result.filesWritten, 0);
    }
};

QTEST_GUILESS_MAIN(TestPageSet)
#include "tst_page_set.moc"
