// Any options file of a shared project, opened and published as the window and kovrapage-publish
// do: the project still publishes, and its pages carry no script element, no event-handler
// attribute and no script address that the bottom text (the user's own markup) did not bring.
// What the shipped templates hold themselves is learnt from a publication with the start values.

#include "commands/headless_view.h"
#include "commands/lifecycle.h"
#include "commands/project_commands.h"
#include "commands/publish_commands.h"
#include "core/shared_state.h"
#include "fuzz_support.h"
#include "options/publishing_options.h"
#include "platform/program_folder.h"
#include "project/options_file.h"
#include "project/project_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstddef>
#include <cstdint>

namespace {

using namespace kovra;

// What can run script in a page.
struct Markers
{
    // Each count is taken per page after the bottom text's own span has been emptied, so what the
    // count reflects is the templates plus whatever the options put in.
    int scriptElements = 0;
    int handlerAttributes = 0; // on...=
    int scriptAddresses = 0;   // javascript:, vbscript:, data:text/html in an attribute value

    // The defaulted equality compares all three counts; it is what makes every content page match
    // the first one of its kind.
    bool operator==(const Markers&) const = default;
};

// These are the five HTML blank characters; a vertical tab or a no-break space is not among them,
// so it ends neither a name nor a value.
bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// An attribute value as the browser sees it: character references decoded, and the blanks and
// control characters it drops from an address removed.
QString AddressSeen(const QString& value)
{
    // Worked example: "Java&#115;&colon; x" turns "&#115;" into 's' and "&colon;" into ':', drops
    // the blank and lower-cases the rest, giving "javascript:x".
    QString seen;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == u'&') {
            const qsizetype end = value.indexOf(u';', i);
            // A reference needs a ';' somewhere after the '&'. Without one, the '&' is kept as an
            // ordinary character.
            if (end > i) {
                const QString name = value.mid(i + 1, end - i - 1).toLower();
                bool ok = false;
                uint code = 0;
                if (name.startsWith(QLatin1String("#x")))
                    code = name.mid(2).toUInt(&ok, 16);
                else if (name.startsWith(u'#'))
                    code = name.mid(1).toUInt(&ok, 10);
                else if ((ok = name == QLatin1String("colon")))
                    code = ':';
                // Only a value that fits one UTF-16 unit is decoded. A failed or larger reference
                // leaves the '&' in place, and the scan goes on at the next character.
                if (ok && code < 0x10000) {
                    c = QChar(static_cast<char16_t>(code));
                    i = end;
                }
            }
        }
        // Every character at or below U+0020 is dropped, not only blanks, so a tab or newline
        // hidden inside "java\tscript:" cannot split the scheme.
        if (c.unicode() > 0x20)
            seen += c.toLower();
    }
    return seen;
}

// A small HTML tokenizer: tags and their attributes, with comments and the raw text of script
// and style elements skipped, as a browser reads a page.
Markers CountMarkers(const QString& html)
{
    Markers markers;
    const qsizetype n = html.size();
    qsizetype i = 0;
    // Moves i just past the next case-insensitive match of end. With no match, i goes to n, so an
    // unclosed comment or script takes the rest of the page.
    const auto skipPast = [&](const QString& end) {
        const qsizetype at = html.indexOf(end, i, Qt::CaseInsensitive);
        i = at < 0 ? n : at + end.size();
    };
    while (i < n) {
        if (html[i] != u'<') {
            ++i;
            continue;
        }
        // Comments are tested before the general "<!" case, so they end at "-->" rather than at
        // the first '>'.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            i += 4;
            skipPast(QStringLiteral("-->"));
            continue;
        }
        // End tags, declarations and processing instructions are skipped whole, and no attributes
        // are counted in them.
        if (i + 1 < n && (html[i + 1] == u'!' || html[i + 1] == u'/' || html[i + 1] == u'?')) {
            ++i;
            skipPast(QStringLiteral(">"));
            continue;
        }
        // A '<' not followed by a letter is plain text, as in "a < b", and the scan moves on by
        // one character.
        if (i + 1 >= n || !html[i + 1].isLetter()) {
            ++i;
            continue;
        }
        qsizetype p = i + 1;
        while (p < n && html[p].isLetterOrNumber())
            ++p;
        const QString tag = html.mid(i + 1, p - i - 1).toLower();
        if (tag == QLatin1String("script"))
            ++markers.scriptElements;
        // Attributes up to the end of the tag.
        while (p < n && html[p] != u'>') {
            // Blanks and '/' between attributes are passed over, so "<img/onerror=x>" still yields
            // the attribute name "onerror".
            if (IsSpace(html[p]) || html[p] == u'/') {
                ++p;
                continue;
            }
            const qsizetype nameStart = p;
            // The name stops at a blank, '/', '>' or '='. An '=' in the first place is taken into
            // the name instead.
            while (p < n && !IsSpace(html[p]) && html[p] != u'/' && html[p] != u'>' &&
                   (html[p] != u'=' || p == nameStart))
                ++p;
            const QString name = html.mid(nameStart, p - nameStart).toLower();
            // Only a name longer than "on" counts. "onload" or "ONCLICK" (after lower-casing) is
            // one handler, while a bare "on" is not.
            if (name.size() > 2 && name.startsWith(QLatin1String("on")))
                ++markers.handlerAttributes;
            while (p < n && IsSpace(html[p]))
                ++p;
            // An attribute with no '=' has no value, and the loop goes on to the next one.
            if (p >= n || html[p] != u'=')
                continue;
            ++p;
            while (p < n && IsSpace(html[p]))
                ++p;
            QString value;
            // A quoted value runs to the same quote character; an unclosed quote takes the rest of
            // the page as the value.
            if (p < n && (html[p] == u'"' || html[p] == u'\'')) {
                const qsizetype close = html.indexOf(html[p], p + 1);
                const qsizetype end = close < 0 ? n : close;
                value = html.mid(p + 1, end - p - 1);
                p = end < n ? end + 1 : n;
            } else {
                const qsizetype valueStart = p;
                while (p < n && !IsSpace(html[p]) && html[p] != u'>')
                    ++p;
                value = html.mid(valueStart, p - valueStart);
            }
            // Every attribute value is tested, not only href or src, so a script address in any
            // attribute counts.
            const QString seen = AddressSeen(value);
            if (seen.startsWith(QLatin1String("javascript:")) ||
                seen.startsWith(QLatin1String("vbscript:")) ||
                seen.startsWith(QLatin1String("data:text/html")))
                ++markers.scriptAddresses;
        }
        // i moves past the tag's '>' or to the end of the page when the tag never closes.
        i = p < n ? p + 1 : n;
        // The content of script and style is raw text. Skipping to its end tag keeps markup-like
        // text inside a script from being counted.
        if (tag == QLatin1String("script") || tag == QLatin1String("style"))
            skipPast(QStringLiteral("</") + tag);
    }
    return markers;
}

// Both paths sit in the process-wide scratch folder, so every run reuses the same program folder
// and project.
QString Home()
{
    return fuzz::ScratchFolder() + QStringLiteral("/home");
}

QString ProjectPath()
{
    return fuzz::ScratchFolder() + QStringLiteral("/work/Story.prj");
}

const QByteArray StoryText = "Fuzzed Story\r\nThe first line of the story.\r\nThe second line.\r\n"
                             "A third line, and a <b>bold</b> fourth.\r\n";

// The pages of one publication by file kind: a content page counts as its kind, "_page".
struct Publication
{
    QMap<QString, Markers> markers;
    int files = 0;
};

// Example with stem "S": "S_0.html" and "S_12.html" both give "_page", while "STop.html" stays its
// own kind.
QString KindOf(const QString& fileName, const QString& stem)
{
    if (fileName.startsWith(stem + u'_'))
        return QStringLiteral("_page");
    return fileName;
}

// Opens the project with the given options file and publishes it.
Publication PublishWithOptions(const QByteArray& optionsBytes)
{
    // The options file beside the project is rewritten for each input, and the upload folder is
    // emptied so pages from an earlier run are never read.
    fuzz::WriteBytes(OptionsFilePath(ProjectPath()), optionsBytes);
    fuzz::EmptyFolder(UploadRoot(Home()));

    SharedState state;
    state.programFolder = Home();
    fuzz::Check(StartProgram(state, QStringLiteral("2")).ok, "the program starts");
    HeadlessView view;
    view.desktopEnabled = false;
    view.messageSink = [](MessageIcon, const QString&, const QString&) {};
    fuzz::Check(OpenProjectFile(state, view, ProjectPath(), true).ok, "the project opens");
    const PublishResult published = PublishSite(state, view, false);
    fuzz::Check(published.ok, "a project publishes whatever its options file holds");

    // The bottom text is the user's markup: its one place in the bottom frame is left out.
    const QString bottomSpan = QStringLiteral("<span class='style1'>") +
                               view.OptionText(OptionField::BottomText) + QStringLiteral("</span>");
    Publication publication;
    const QString stem = state.outputStem;
    // Only the .html files directly in the entry page's folder are read; subfolders are not
    // searched.
    QDirIterator files(QFileInfo(published.entryPage).absolutePath(), {QStringLiteral("*.html")},
                       QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        fuzz::Check(file.open(QIODevice::ReadOnly), "a published page can be read");
        QString html = QString::fromUtf8(file.readAll());
        html.replace(bottomSpan, QStringLiteral("<span class='style1'></span>"));
        const QString kind = KindOf(QFileInfo(path).fileName(), stem);
        const Markers found = CountMarkers(html);
        // The first page of a kind sets its counts. Each later page of that kind must match them,
        // then overwrites them with the same value.
        if (publication.markers.contains(kind))
            fuzz::Check(publication.markers.value(kind) == found, "content pages are alike");
        publication.markers.insert(kind, found);
        ++publication.files;
    }
    // The run is ended before returning, so the next input starts from a fresh state.
    EndRun(state);
    return publication;
}

Publication& Baseline()
{
    // This is filled once in LLVMFuzzerInitialize and only read afterwards.
    static Publication baseline;
    return baseline;
}

void CopyInto(const QString& from, const QString& folder)
{
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QFileInfo(from).fileName());
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(from, target))
        fuzz::Check(false, "the program folder can be set up");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    const QString source = QStringLiteral(KOVRA_SOURCE_DIR);
    CopyInto(source + QStringLiteral("/languages/Lang_en.txt"),
             Home() + QStringLiteral("/languages"));
    CopyInto(source + QStringLiteral("/templates/KovraTop.bin"), Home());
    CopyInto(source + QStringLiteral("/templates/KovraBot.bin"), Home());
    QDir().mkpath(QFileInfo(ProjectPath()).absolutePath());
    kovra::fuzz::WriteBytes(ProjectPath(), StoryText);
    // The baseline is a publication whose options file holds the default option lines.
    Baseline() = PublishWithOptions(kovra::JoinLines(kovra::OptionsFileLines({})));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Publication publication = PublishWithOptions(bytes);
    for (auto it = publication.markers.cbegin(); it != publication.markers.cend(); ++it) {
        // A kind missing from the baseline gets all-zero counts from value(), so any marker on a
        // new kind of page breaks the check.
        const Markers expected = Baseline().markers.value(it.key());
        kovra::fuzz::Check(it.value().scriptElements == expected.scriptElements,
                           "no script element that the templates and the bottom text lack");
        kovra::fuzz::Check(
            it.value().handlerAttributes == expected.handlerAttributes,
            "no event-handler attribute that the templates and the bottom text lack");
        kovra::fuzz::Check(it.value().scriptAddresses == expected.scriptAddresses,
                           "no script address that the templates and the bottom text lack");
    }
    return 0;
}
