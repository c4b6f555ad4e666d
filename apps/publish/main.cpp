// kovrapage-publish: the publishing core without a window. It imports a document (or opens a
// project), applies the options given on the command line, lays the text out and publishes it
// into UPLOAD/<project>/ below the program folder, exactly as the window's commands do.

#include "commands/document_commands.h"
#include "commands/headless_view.h"
#include "commands/project_commands.h"
#include "commands/publish_commands.h"
#include "core/message_entries.h"
#include "core/settings_file.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "editing/markup.h"
#include "html/layout.h"
#include "html/page_set.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"
#include "project/project_files.h"
#include "publish/publish_site.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

using namespace kovra;

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

const char* const Usage =
    "Usage: kovrapage-publish [options] INPUT\n"
    "  INPUT            a project file (.prj, with its options file beside it) or a source "
    "document\n"
    "  --home DIR       program folder (default: KOVRAPAGE_HOME, else the executable's folder\n"
    "                   when it holds the templates, else ~/.local/share/KovraPage)\n"
    "  --lang CODE      language code (default: the settings file's)\n"
    "  --style lines|blockquote          line style, siteMode 0 or 1 (default lines)\n"
    "  --title TEXT     HTML title, replacing the one derived from the text\n"
    "  --lines N  --font N  --width TEXT  --align Original|Left|Right|Center|Justify\n"
    "  --bottom-text TEXT  --bottom-mail ADDRESS  --bottom-link URL\n"
    "  --text-color #RRGGBB  --back-color #RRGGBB  --back-image FILE  --sound FILE\n"
    "  --keep-markers   publish the text's own page markers without laying it out\n"
    "  --open           open the entry page in the browser when done\n"
    "  --help           show this text\n"
    "\n"
    "On success the full path of the publication's entry page is the last line printed.\n"
    "Exit status: 0 published, 1 failed, 2 bad usage.\n";

void PrintError(const QString& text)
{
    const QByteArray line = "kovrapage-publish: " + text.toUtf8() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

int UsageError(const QString& problem)
{
    PrintError(problem);
    std::fputs(Usage, stderr);
    return ExitUsage;
}

struct Arguments
{
    QMap<QString, QString> values; // option name without "--" -> value
    bool keepMarkers = false;
    bool open = false;
    bool help = false;
    QStringList inputs;
};

const QStringList ValueOptions = {
    QStringLiteral("home"),        QStringLiteral("lang"),        QStringLiteral("style"),
    QStringLiteral("title"),       QStringLiteral("lines"),       QStringLiteral("font"),
    QStringLiteral("width"),       QStringLiteral("align"),       QStringLiteral("bottom-text"),
    QStringLiteral("bottom-mail"), QStringLiteral("bottom-link"), QStringLiteral("text-color"),
    QStringLiteral("back-color"),  QStringLiteral("back-image"),  QStringLiteral("sound"),
};

// Returns the problem for a usage error, or nothing.
std::optional<QString> ParseArguments(const QStringList& args, Arguments& out)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(u'-')) {
            out.inputs.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out.help = true;
            continue;
        }
        if (arg == QLatin1String("--keep-markers")) {
            out.keepMarkers = true;
            continue;
        }
        if (arg == QLatin1String("--open")) {
            out.open = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")))
            return QStringLiteral("unknown option %1").arg(arg);
        QString name = arg.mid(2);
        std::optional<QString> value;
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (!ValueOptions.contains(name))
            return QStringLiteral("unknown option --%1").arg(name);
        if (!value) {
            if (i + 1 >= args.size())
                return QStringLiteral("--%1 needs a value").arg(name);
            value = args.at(++i);
        }
        out.values.insert(name, *value);
    }
    return std::nullopt;
}

std::optional<Rgb> ParseColor(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toUInt(nullptr, 16);
}

QString CanonicalAlignment(const QString& text)
{
    for (const char* name : {"Original", "Left", "Right", "Center", "Justify"}) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    return {};
}

bool SameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// The window's picture and sound dialogs open in the program folder and publishing takes media
// from there: a file from elsewhere is copied in first. Returns the file name, or an error.
std::optional<QString> BringIntoProgramFolder(const QString& programFolder, const QString& file,
                                              QString* error)
{
    const QFileInfo source(file);
    const QString target = InProgramFolder(programFolder, source.fileName());
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        if (targetInfo.canonicalFilePath() == source.canonicalFilePath() ||
            SameContent(source.absoluteFilePath(), target))
            return source.fileName();
        *error = QStringLiteral("a different file named \"%1\" already lies in the program folder "
                                "\"%2\"; rename one of them")
                     .arg(source.fileName(), QDir::toNativeSeparators(programFolder));
        return std::nullopt;
    }
    QFile in(source.absoluteFilePath());
    if (!in.copy(target)) {
        *error = QStringLiteral("\"%1\" could not be copied into the program folder (%2)")
                     .arg(QDir::toNativeSeparators(source.absoluteFilePath()), in.errorString());
        return std::nullopt;
    }
    return source.fileName();
}

// A media file given on the command line: it must exist and be of a type that publishing
// carries into the upload folder.
std::optional<QString> CheckMediaFile(const QString& option, const QString& file,
                                      const QStringList& suffixes)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return QStringLiteral("--%1: \"%2\" is not a file").arg(option, file);
    if (!suffixes.contains(info.suffix().toLower()))
        return QStringLiteral("--%1: \"%2\" is not one of the types publishing takes along (%3)")
            .arg(option, file, suffixes.join(QStringLiteral(", ")));
    return std::nullopt;
}

Rgb ToRgb(int red, int green, int blue)
{
    return (static_cast<Rgb>(red) << 16) | (static_cast<Rgb>(green) << 8) | static_cast<Rgb>(blue);
}

class Run
{
public:
    explicit Run(const Arguments& args) : m_args(args) {}
    int Execute();

private:
    int Fail(const QString& text)
    {
        PrintError(text);
        return ExitFailure;
    }
    bool Has(const char* name) const { return m_args.values.contains(QLatin1String(name)); }
    QString Value(const char* name) const { return m_args.values.value(QLatin1String(name)); }
    std::optional<QString> CheckValues();
    void ConnectSinks();
    std::optional<QString> ApplyOptions();

    const Arguments& m_args;
    SharedState m_state;
    HeadlessView m_view;
    int m_siteMode = 0;
};

std::optional<QString> Run::CheckValues()
{
    if (Has("lines")) {
        bool ok = false;
        const int lines = Value("lines").trimmed().toInt(&ok);
        if (!ok || lines < 1)
            return QStringLiteral("--lines: \"%1\" is not a number of lines per page (a whole "
                                  "number of at least 1)")
                .arg(Value("lines"));
    }
    if (Has("font")) {
        static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
        const QString font = Value("font").trimmed();
        if (!number.match(font).hasMatch() || font.toDouble() <= 0)
            return QStringLiteral("--font: \"%1\" is not a font size in pixels").arg(Value("font"));
    }
    if (Has("width")) {
        // The page-width box adds "%" to a text without one, so the width is a percentage.
        static const QRegularExpression width(QStringLiteral("^\\s*\\d+(\\.\\d+)?\\s*%?\\s*$"));
        if (!width.match(Value("width")).hasMatch())
            return QStringLiteral("--width: \"%1\" is not a page width such as 80 or 80%")
                .arg(Value("width"));
    }
    for (const char* option : {"text-color", "back-color"}) {
        if (Has(option) && !ParseColor(Value(option)))
            return QStringLiteral("--%1: \"%2\" is not a colour of the form #RRGGBB")
                .arg(QLatin1String(option), Value(option));
    }
    if (Has("back-image")) {
        if (auto problem = CheckMediaFile(
                QStringLiteral("back-image"), Value("back-image"),
                {QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("png")}))
            return problem;
    }
    if (Has("sound")) {
        if (auto problem = CheckMediaFile(
                QStringLiteral("sound"), Value("sound"),
                {QStringLiteral("wav"), QStringLiteral("mid"), QStringLiteral("mp3")}))
            return problem;
    }
    if (Has("lang")) {
        static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (!code.match(Value("lang")).hasMatch())
            return QStringLiteral("--lang: \"%1\" is not a language code").arg(Value("lang"));
    }
    return std::nullopt;
}

void Run::ConnectSinks()
{
    m_view.messageSink = [](MessageIcon icon, const QString&, const QString& text) {
        PrintError(icon == MessageIcon::Error ? text : QStringLiteral("note: ") + text);
    };
    // Progress: every status text, but the page-by-page "Publishing" lines at most a few times
    // a second so that a long publication does not flood the terminal.
    auto timer = std::make_shared<QElapsedTimer>();
    m_view.statusSink = [timer](int, const QString& text) {
        if (text.isEmpty())
            return;
        if (text.startsWith(QLatin1String("Publishing "))) {
            if (timer->isValid() && timer->elapsed() < 250)
                return;
            timer->start();
        }
        const QByteArray line = text.toUtf8() + '\n';
        std::fputs(line.constData(), stderr);
    };
}

std::optional<QString> Run::ApplyOptions()
{
    if (Has("lines"))
        m_view.SetOptionText(OptionField::Lines, QString::number(Value("lines").trimmed().toInt()));
    if (Has("font"))
        m_view.SetOptionText(OptionField::Font, Value("font").trimmed());
    if (Has("width"))
        m_view.SetOptionText(OptionField::PageWidth, Value("width").trimmed());
    if (Has("align"))
        m_view.SetOptionText(OptionField::Alignment, CanonicalAlignment(Value("align")));
    if (Has("bottom-text"))
        m_view.SetOptionText(OptionField::BottomText, Value("bottom-text"));
    // One address at most: storing one empties the other.
    if (Has("bottom-mail")) {
        m_state.bottomMail = Value("bottom-mail");
        if (!m_state.bottomMail.isEmpty())
            m_state.bottomLink.clear();
    }
    if (Has("bottom-link")) {
        m_state.bottomLink = Value("bottom-link");
        if (!m_state.bottomLink.isEmpty())
            m_state.bottomMail.clear();
    }
    if (Has("text-color")) {
        const Rgb c = *ParseColor(Value("text-color"));
        m_state.foreRed = (c >> 16) & 0xFF;
        m_state.foreGreen = (c >> 8) & 0xFF;
        m_state.foreBlue = c & 0xFF;
        m_state.foreColorHex = ColorToHex(m_state.foreRed, m_state.foreGreen, m_state.foreBlue);
    }
    if (Has("back-color")) {
        const Rgb c = *ParseColor(Value("back-color"));
        m_state.backRed = (c >> 16) & 0xFF;
        m_state.backGreen = (c >> 8) & 0xFF;
        m_state.backBlue = c & 0xFF;
        m_state.backColorHex = ColorToHex(m_state.backRed, m_state.backGreen, m_state.backBlue);
    }
    QString error;
    if (Has("back-image")) {
        const auto name =
            BringIntoProgramFolder(m_state.programFolder, Value("back-image"), &error);
        if (!name)
            return QStringLiteral("--back-image: ") + error;
        // As the window's background-picture command: the picture replaces the colour.
        m_state.backImagePath = *name;
        m_state.backRed = m_state.backGreen = m_state.backBlue = 255;
    }
    if (Has("sound")) {
        const auto name = BringIntoProgramFolder(m_state.programFolder, Value("sound"), &error);
        if (!name)
            return QStringLiteral("--sound: ") + error;
        m_state.soundPath = *name;
    }
    m_view.SetSampleColors(ToRgb(m_state.foreRed, m_state.foreGreen, m_state.foreBlue),
                           ToRgb(m_state.backRed, m_state.backGreen, m_state.backBlue));
    if (Has("title"))
        m_view.SetOptionText(OptionField::Title, Value("title"));
    return std::nullopt;
}

int Run::Execute()
{
    if (Has("style")) {
        const QString style = Value("style").toLower();
        if (style == QLatin1String("lines"))
            m_siteMode = 0;
        else if (style == QLatin1String("blockquote"))
            m_siteMode = 1;
        else
            return UsageError(QStringLiteral("--style takes lines or blockquote, not \"%1\"")
                                  .arg(Value("style")));
    }
    if (Has("align") && CanonicalAlignment(Value("align")).isEmpty())
        return UsageError(QStringLiteral("--align takes Original, Left, Right, Center or "
                                         "Justify, not \"%1\"")
                              .arg(Value("align")));
    if (Has("bottom-mail") && Has("bottom-link") && !Value("bottom-mail").isEmpty() &&
        !Value("bottom-link").isEmpty())
        return UsageError(QStringLiteral("the bottom text links to a mail address or to a web "
                                         "address: give --bottom-mail or --bottom-link, not both"));
    if (auto problem = CheckValues())
        return Fail(*problem);

    const QFileInfo input(m_args.inputs.constFirst());
    if (!input.isFile())
        return Fail(QStringLiteral("\"%1\" is not a file").arg(m_args.inputs.constFirst()));

    // The program folder and what start-up sets up in it.
    if (Has("home")) {
        const QFileInfo home(Value("home"));
        if (!home.isDir())
            return Fail(QStringLiteral("--home: \"%1\" is not a folder").arg(Value("home")));
        m_state.programFolder = home.absoluteFilePath();
    } else {
        m_state.programFolder = ResolveProgramFolder();
    }
    ApplySettingsToState(m_state, ReadSettingsFile(SettingsFilePath(m_state.programFolder)),
                         QStringLiteral("2"));
    if (Has("lang"))
        m_state.languageCode = Value("lang");
    ResetStartValues(m_state);
    const LanguageLoadResult language = LoadLanguage(m_state);
    if (!language.ok)
        return Fail(language.error);
    QDir(m_state.programFolder).mkdir(QStringLiteral("UPLOAD"));

    ConnectSinks();
    if (!m_state.messages.at(Msg::HtmlTitle).isEmpty())
        m_view.SetOptionText(OptionField::Title, m_state.messages.at(Msg::HtmlTitle));

    const QString inputPath = input.absoluteFilePath();
    const bool isProject = inputPath.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive);
    const QString scratch = ScratchFilePath(m_state.programFolder);
    const auto finish = [&scratch](int code) {
        QFile::remove(scratch); // as the window does at exit
        return code;
    };

    // Every import starts by deleting the scratch file: it cannot be the document itself.
    if (QFileInfo(scratch).exists() &&
        QFileInfo(scratch).canonicalFilePath() == input.canonicalFilePath())
        return Fail(QStringLiteral("\"%1\" is the program's scratch file, which an import "
                                   "replaces; copy the document elsewhere first")
                        .arg(QDir::toNativeSeparators(inputPath)));

    if (isProject) {
        if (!OpenProjectFile(m_state, m_view, inputPath, false))
            return finish(Fail(QStringLiteral("the project \"%1\" could not be opened")
                                   .arg(QDir::toNativeSeparators(inputPath))));
    } else {
        m_view.openFileAnswers.enqueue(inputPath);
        if (!ImportDocument(m_state, m_view))
            return finish(Fail(QStringLiteral("\"%1\" could not be imported")
                                   .arg(QDir::toNativeSeparators(inputPath))));
    }

    if (auto problem = ApplyOptions())
        return finish(Fail(*problem));

    if (m_args.keepMarkers) {
        m_state.pageCount = LastPageNumber(m_view.EditorText());
    } else {
        const QString lines = m_view.OptionText(OptionField::Lines);
        if (LinesPerPage(lines) < 1)
            return finish(Fail(QStringLiteral("the lines-per-page value \"%1\" cannot lay out "
                                              "pages; give --lines N")
                                   .arg(lines)));
        LayOutDocument(m_state, m_view);
    }

    m_state.siteMode = m_siteMode;
    const PublishResult published = PublishSite(m_state, m_view, m_args.open);
    if (!published.ok)
        return finish(ExitFailure); // the reason went to stderr through the view

    const QByteArray line = published.entryPage.toUtf8() + '\n';
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    return finish(ExitOk);
}

} // namespace

int main(int argc, char* argv[])
{
    // A file-size limit (ulimit -f) would end the program in the middle of a page; ignored, the
    // write fails like one on a full disk and the publication stops with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovrapage-publish"));

    Arguments args;
    QStringList list = QCoreApplication::arguments();
    list.removeFirst();
    if (const auto problem = ParseArguments(list, args))
        return UsageError(*problem);
    if (args.help) {
        std::fputs(Usage, stdout);
        return ExitOk;
    }
    if (args.inputs.size() != 1)
        return UsageError(args.inputs.isEmpty() ? QStringLiteral("no INPUT given")
                                                : QStringLiteral("give exactly one INPUT"));
    Run run(args);
    return run.Execute();
}
