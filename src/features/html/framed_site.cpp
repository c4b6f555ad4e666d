/*
 * Builds the three pages of a framed site from two line templates and a fixed frameset. Each
 * template line is rewritten by placeholder rules that put the input's values in, each escaped for
 * the place it lands. WriteFramedSite reads both templates first. It maps every top line through
 * ApplyTopTemplateLine, adding a sound line before the body line when a sound is set, and every
 * bottom line through ApplyBottomTemplateLine. It then writes the frameset, top and bottom pages
 * as UTF-8 with CR LF line ends, and the first read or write failure ends the run with the reason
 * in the result.
 */
#include "html/framed_site.h"

#include "html/encode_title.h"
#include "html/escape.h"
#include "html/page_set.h"
#include "html/whole_file.h"
#include "platform/text_files.h"

#include <QDir>
#include <QStringList>
#include <optional>

namespace kovra {

namespace {

// The empty attributes the templates carry; BackgroundLine fills at most one of them on a line.
const QString EmptyBackground = QStringLiteral("background=\"\"");
const QString EmptyBgcolor = QStringLiteral("bgcolor=\"\"");

QString Number(int value)
{
    return QString::number(value);
}

// "(Page 1 of 3)" in the language of the captions, as element text.
QString PageCounter(const FramedSiteInput& input, int page, int pages)
{
    // With pageWord "Page", ofWord "of", page 1 and pages 3 this gives "(Page 1 of 3)"; the words
    // are escaped with the rest, so a translation cannot add markup.
    return HtmlEscaped(u'(' + input.pageWord + u' ' + Number(page) + u' ' + input.ofWord + u' ' +
                       Number(pages) + u')');
}

// The line with the empty background attribute filled: the picture when there is one, otherwise
// the page colour in the bgcolor attribute of the same line.
QString BackgroundLine(const QString& line, const FramedSiteInput& input)
{
    // A picture fills only the background attribute and leaves bgcolor empty; without a picture
    // the background attribute stays empty and the colour goes into bgcolor.
    QString out = line;
    if (!input.backImagePath.isEmpty())
        return out.replace(EmptyBackground, QStringLiteral("background=\"") +
                                                FileNameUrl(input.backImagePath) + u'"');
    return out.replace(EmptyBgcolor,
                       QStringLiteral("bgcolor=\"") + HtmlEscaped(input.backColorHex) + u'"');
}

// The bottom text is the user's own markup and stays as written; the addresses around it are
// values and are escaped.
QString BottomTextLine(const FramedSiteInput& input)
{
    const QString span =
        QStringLiteral("<span class='style1'>") + input.bottomText + QStringLiteral("</span>");
    // The mail address wins over the link when both are set; with neither, the span stands alone.
    // The template line is replaced whole, so each variant ends with the closing div tag itself.
    if (!input.bottomMail.isEmpty())
        return QStringLiteral("<a href='mailto:") + HtmlEscaped(input.bottomMail) +
               QStringLiteral("'>") + span + QStringLiteral("</a></div>");
    if (!input.bottomLink.isEmpty())
        return QStringLiteral("<a href='") + HtmlEscaped(input.bottomLink) +
               QStringLiteral("' target='_blank'>") + span + QStringLiteral("</a></div>");
    return span + QStringLiteral("</div>");
}

// Every test looks at the line as it was read; the caller decides which result counts.
std::optional<QString> Replaced(const QString& line, const QString& placeholder,
                                const QString& value)
{
    // No value when the placeholder is absent, so the caller can tell a miss from a replacement
    // that leaves the text as it was.
    if (!line.contains(placeholder))
        return std::nullopt;
    return QString(line).replace(placeholder, value);
}

QByteArray Utf8Lines(const QStringList& lines)
{
    // Each line plus its CR LF; the extra quarter in the reserve leaves room for characters that
    // take several UTF-8 bytes, and is only a capacity hint.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size + size / 4);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QString ApplyTopTemplateLine(const QString& line, const FramedSiteInput& input, QString* embedLine)
{
    // Cleared first, so for every line but one that holds "<body" with a sound set, the caller
    // sees no sound line.
    if (embedLine)
        embedLine->clear();
    // Pages are counted from 0, so lastPage 2 means 3 pages.
    const int pages = input.lastPage + 1;
    QString out = line;
    // Each row tests the line as read, not out, and a match replaces out whole. A line holding
    // both BUTTON_TOP_LEFT and BUTTON_TOP_RIGHT therefore comes out with only the right caption
    // filled.
    const auto row = [&](const QString& placeholder, const QString& value) {
        if (std::optional<QString> replaced = Replaced(line, placeholder, value))
            out = *replaced; // the last matching row wins
    };
    if (line.contains(QLatin1String("<body"))) {
        out = line;
        if (!input.soundPath.isEmpty() && embedLine) {
            *embedLine = QStringLiteral("<embed src='") + FileNameUrl(input.soundPath) +
                         QStringLiteral("' autostart='true' loop='true' hidden='true'></embed>");
        }
    }
    row(QStringLiteral("color: #000000;"),
        QStringLiteral("color:") + CssValue(input.foreColorHex) + u';');
    row(QStringLiteral("DOCUMENT TITLE"), input.encodedTitle); // escaped by EncodeTitle
    // The script gets the last page number, not the page count: lastPage 2 writes "var max=2;".
    row(QStringLiteral("var max=max;"), QStringLiteral("var max=") + Number(input.lastPage) + u';');
    // The stem stands inside a script string here, so it gets ScriptString rather than
    // FileNameUrl.
    row(QStringLiteral("pippo_"), ScriptString(input.outputStem) + u'_'); // in a script string
    // Also tests the line as read and replaces out whole, discarding earlier rows; later rows
    // still override it.
    if (line.contains(EmptyBackground))
        out = BackgroundLine(line, input);
    row(QStringLiteral("BUTTON_TOP_LEFT"), HtmlEscaped(input.topLeftCaption));
    row(QStringLiteral("BUTTON_TOP_RIGHT"), HtmlEscaped(input.topRightCaption));
    // The top frame's static counter always shows page 1.
    row(QStringLiteral("(Page 1 of 999)"), PageCounter(input, 1, pages));
    // The counter words go into a script string: no translation may end it or the script.
    row(QStringLiteral("(Page '+j+' of '+m+')"),
        u'(' + ScriptString(input.pageWord) + QStringLiteral(" '+j+' ") +
            ScriptString(input.ofWord) + QStringLiteral(" '+m+')"));
    return out;
}

// Only the first placeholder of the if-else chain that the line holds is applied. The two button
// rows after it test the line as read again, and a match replaces the chain's result.
QString ApplyBottomTemplateLine(const QString& line, const FramedSiteInput& input)
{
    const int pages = input.lastPage + 1;
    QString out = line;
    if (line.contains(QLatin1String("color: #000000;")))
        out = QString(line).replace(QStringLiteral("color: #000000;"),
                                    QStringLiteral("color:") + CssValue(input.foreColorHex) + u';');
    else if (line.contains(EmptyBackground))
        out = BackgroundLine(line, input);
    else if (line.contains(QLatin1String("BOTTOM TEXT HERE")))
        out = BottomTextLine(input);
    else if (line.contains(QLatin1String("home.home")))
        out = QString(line).replace(QStringLiteral("home.home"),
                                    FileNameUrl(input.outputStem + QStringLiteral("_0.html")));
    else if (line.contains(QLatin1String(".tov=tov;")))
        out = QString(line).replace(QStringLiteral(".tov=tov;"),
                                    QStringLiteral(".tov=") + Number(input.lastPage) + u';');
    else if (line.contains(QLatin1String("end.end")))
        out = QString(line).replace(QStringLiteral("end.end"),
                                    FileNameUrl(input.outputStem + u'_' + Number(input.lastPage) +
                                                QStringLiteral(".html")));
    else if (line.contains(QLatin1String("(Page 1 of 1)")))
        out = QString(line).replace(QStringLiteral("(Page 1 of 1)"), PageCounter(input, 1, pages));
    else if (line.contains(QLatin1String("(Page 999 of 999)")))
        out = QString(line).replace(QStringLiteral("(Page 999 of 999)"),
                                    PageCounter(input, pages, pages));

    if (std::optional<QString> replaced = Replaced(line, QStringLiteral("BUTTON_BOTTOM_LEFT"),
                                                   HtmlEscaped(input.bottomLeftCaption)))
        out = *replaced;
    if (std::optional<QString> replaced = Replaced(line, QStringLiteral("BUTTON_BOTTOM_RIGHT"),
                                                   HtmlEscaped(input.bottomRightCaption)))
        out = *replaced;
    return out;
}

QString FramesetHtml(const FramedSiteInput& input)
{
    // The stem is URL-encoded once; each frame source appends a fixed ASCII suffix that needs no
    // encoding.
    const QString stem = FileNameUrl(input.outputStem);
    const QStringList lines{
        QStringLiteral("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Frameset//EN' "
                       "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd'>"),
        QStringLiteral("<html xmlns='http://www.w3.org/1999/xhtml'>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8' />"),
        QStringLiteral("<title>") + input.encodedTitle + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral(
            "<frameset rows='49,*' cols='*' framespacing='0' frameborder='no' border='0'>"),
        QStringLiteral("  <frame src='") + stem +
            QStringLiteral("Top.html' name='topFrame' scrolling='No' noresize='noresize' "
                           "id='topFrame' title='topFrame' />"),
        QStringLiteral(
            "  <frameset rows='*,38' cols='*' framespacing='0' frameborder='NO' border='0'>"),
        QStringLiteral("        <frame src='") + stem +
            QStringLiteral("_0.html' name='mainFrame' id='mainFrame' title='mainFrame' />"),
        QStringLiteral("        <frame src='") + stem +
            QStringLiteral("Bottom.html' name='bottomFrame' scrolling='NO' noresize "
                           "title='bottomFrame'>"),
        QStringLiteral("    </frameset>"),
        QStringLiteral("</frameset>"),
        QStringLiteral("<noframes><body>"),
        QStringLiteral("</body>"),
        QStringLiteral("</noframes></html>"),
    };
    // The trailing CR LF makes the page end with a line break, like the pages Utf8Lines builds.
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

FramedSiteResult WriteFramedSite(const QString& templateFolder, const QString& outputFolder,
                                 const FramedSiteInput& input)
{
    FramedSiteResult result;
    const QDir templates(templateFolder);
    const QDir output(outputFolder);
    // Records a failure in result and returns no lines; each caller then returns result as it
    // stands.
    const auto readTemplate = [&](const QString& name) -> std::optional<QStringList> {
        const QString path = templates.filePath(name);
        Result<QStringList> lines = ReadSmallTextLines(path);
        if (!lines.ok()) {
            result.ok = false;
            // The template's path and the reason; the command says what failed.
            result.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + lines.error();
            return std::nullopt;
        }
        return std::move(lines).value();
    };
    const std::optional<QStringList> top = readTemplate(QStringLiteral("KovraTop.bin"));
    if (!top)
        return result;
    const std::optional<QStringList> bottom = readTemplate(QStringLiteral("KovraBot.bin"));
    if (!bottom)
        return result;

    QStringList topLines;
    // Room for one sound line besides the template's lines.
    topLines.reserve(top->size() + 1);
    for (const QString& line : *top) {
        QString embed;
        const QString applied = ApplyTopTemplateLine(line, input, &embed);
        // The sound line goes before the line it came from.
        if (!embed.isEmpty())
            topLines.append(embed);
        topLines.append(applied);
    }
    QStringList bottomLines;
    bottomLines.reserve(bottom->size());
    for (const QString& line : *bottom)
        bottomLines.append(ApplyBottomTemplateLine(line, input));

    const QString& stem = input.outputStem;
    // Written in this order; a failure stops the loop, and the files written before it stay in the
    // folder.
    const struct
    {
        QString name;
        QByteArray bytes;
    } files[] = {
        {stem + QStringLiteral(".html"), FramesetHtml(input).toUtf8()},
        {stem + QStringLiteral("Top.html"), Utf8Lines(topLines)},
        {stem + QStringLiteral("Bottom.html"), Utf8Lines(bottomLines)},
    };
    for (const auto& file : files) {
        const Status written = WriteWholeFile(output.filePath(file.name), file.bytes);
        if (!written.ok()) {
            result.ok = false;
            // The write error is passed on as it came.
            result.error = written.error();
            return result;
        }
    }
    return result;
}

} // namespace kovra
