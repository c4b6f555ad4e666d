#include "commands/publish_cli.h"

#include "commands/document_commands.h"
#include "commands/headless_view.h"
#include "commands/lifecycle.h"
#include "commands/option_commands.h"
#include "commands/project_commands.h"
#include "commands/publish_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"
#include "core/shared_state.h"
#include "html/layout.h"
#include "html/page_set.h"
#include "html/publish_check.h"
#include "platform/program_folder.h"
#include "platform/program_lock.h"
#include "platform/safe_files.h"
#include "platform/stop_request.h"
#include "publish/publish_site.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

namespace kovra {

namespace {

// One row for every flag: the parser, the help text and the names in messages come from here.
struct Flag
{
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* description;
    std::optional<OptionKey> option; // the publishing option the value sets
};

constexpr std::array<Flag, 22> Flags{{
    {"home",
     "DIR",
     "program folder (default: KOVRAPAGE_HOME, else the executable's folder when it holds the "
     "templates, else ~/.local/share/KovraPage)",
     {}},
    {"lang", "CODE", "language code (default: the settings file's, else en)", {}},
    {"style",
     "lines|blockquote",
     "lines joined by line breaks, or every line in a blockquote (default lines)",
     {}},
    {"title", "TEXT", "HTML title, replacing the one derived from the text", OptionKey::Title},
    {"lines", "N", "lines per page, 1 to 100000 (default 40)", OptionKey::LinesPerPage},
    {"font", "N", "font size in pixels, above 0 and up to 1000 (default 12)", OptionKey::FontSize},
    {"width", "N[%]", "page width in percent, 1 to 100 (default 80%)", OptionKey::PageWidth},
    {"align", "Original|Left|Right|Center|Justify", "text alignment (default Original)",
     OptionKey::Alignment},
    {"bottom-text", "TEXT", "text at the bottom of every page; markup stays as written",
     OptionKey::BottomText},
    {"bottom-mail", "ADDRESS", "mail address the bottom text links to", OptionKey::BottomMail},
    {"bottom-link", "URL", "web address the bottom text links to (http, https, ftp or relative)",
     OptionKey::BottomLink},
    {"text-color", "#RRGGBB", "text colour (default #000000)", OptionKey::TextColor},
    {"back-color", "#RRGGBB", "background colour (default #FFFFFF)", OptionKey::BackColor},
    {"back-image", "FILE", "background picture (.gif, .jpg, .png), copied into the program folder",
     OptionKey::BackImage},
    {"sound", "FILE", "background sound (.wav, .mid, .mp3), copied into the program folder",
     OptionKey::Sound},
    {"keep-markers", nullptr, "publish the text's own page markers without laying it out", {}},
    {"open", nullptr, "open the entry page in the browser when done", {}},
    {"print-text",
     nullptr,
     "write the text after opening INPUT, before layout, to stdout; publish nothing",
     {}},
    {"check",
     nullptr,
     "check the text before layout for broken markup, missing media and dead local links; print "
     "LINE:COLUMN: message for each problem; publish nothing (exit 4 when problems are found)",
     {}},
    {"strict", nullptr, "publish only when the check finds nothing (else exit 4)", {}},
    {"help", nullptr, "show this text", {}},
    {"version", nullptr, "show the version", {}},
}};

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

QString FlagOrigin(OptionKey key)
{
    for (const Flag& flag : Flags) {
        if (flag.option == key)
            return QStringLiteral("--") + Name(flag.name);
    }
    return {};
}

// Media given on the command line must exist and be of a type that publishing carries into the
// upload folder.
const QStringList PictureTypes = {QStringLiteral("gif"), QStringLiteral("jpg"),
                                  QStringLiteral("png")};
const QStringList SoundTypes = {QStringLiteral("wav"), QStringLiteral("mid"),
                                QStringLiteral("mp3")};

// A step's outcome: nothing, or the message and exit status that end the run.
struct Stop
{
    int status;
    QString message;
};
using Step = std::optional<Stop>;

class PublishRun
{
public:
    explicit PublishRun(const CliOutput& output) : m_output(output) {}
    int Execute(const QStringList& arguments);

private:
    void PrintError(const QString& text) const;
    int UsageError(const QString& problem) const;
    int Finish(int status);

    Step ParseArguments(const QStringList& arguments);
    Step CheckUsage();
    Step Start();
    Step CheckFlagValues();
    Step OpenInput();
    Step BringMediaIn();
    Step ApplyFlagOptions();
    void ConnectSinks();
    CheckResult CheckText() const;
    QByteArray ProblemLines(const CheckResult& result) const;
    // A message of the run in the language the run reads, English before it reads one.
    QString Says(int entry) const { return TextOf(m_state.messages, entry); }
    Step Stopped() const
    {
        return Stop{PublishExit::Failed, Says(ProgramMessage::StoppedBySignal)};
    }

    bool Has(const char* name) const { return m_parser.isSet(Name(name)); }
    QString Value(const char* name) const { return m_parser.value(Name(name)); }

    const CliOutput& m_output;
    QCommandLineParser m_parser;
    QString m_input;
    bool m_started = false;
    std::unique_ptr<ProgramFolderLock> m_lock;
    SharedState m_state;
    HeadlessView m_view;
    OptionTexts m_flagOptions; // the option values of the flags, media as their file names
};

void PublishRun::PrintError(const QString& text) const
{
    QByteArray lines;
    for (const QString& line : text.split(u'\n'))
        lines += "kovrapage-publish: " + line.toUtf8() + '\n';
    m_output.err(lines);
}

int PublishRun::UsageError(const QString& problem) const
{
    PrintError(problem);
    m_output.err(PublishUsage().toUtf8());
    return PublishExit::BadUsage;
}

// Every run that got past the start ends as the window does, without writing the settings.
int PublishRun::Finish(int status)
{
    if (m_started)
        EndRun(m_state);
    m_lock.reset();
    // Ended by a signal: now that nothing is left behind, the exit status tells so.
    RaiseStopSignal();
    return status;
}

Step PublishRun::ParseArguments(const QStringList& arguments)
{
    for (const Flag& flag : Flags) {
        QStringList names{Name(flag.name)};
        if (names.constFirst() == QLatin1String("help"))
            names.prepend(QStringLiteral("h"));
        m_parser.addOption(
            flag.valueName ? QCommandLineOption(names, Name(flag.description), Name(flag.valueName))
                           : QCommandLineOption(names, Name(flag.description)));
    }
    // The parser skips the first element as the program's name.
    if (!m_parser.parse(QStringList{QStringLiteral("kovrapage-publish")} + arguments))
        return Stop{PublishExit::BadUsage, m_parser.errorText()};
    return std::nullopt;
}

Step PublishRun::CheckUsage()
{
    const QStringList inputs = m_parser.positionalArguments();
    if (inputs.size() != 1)
        return Stop{PublishExit::BadUsage, inputs.isEmpty()
                                               ? QStringLiteral("no INPUT given")
                                               : QStringLiteral("give exactly one INPUT")};
    m_input = inputs.constFirst();
    if (Has("style")) {
        const QString style = Value("style").toLower();
        if (style != QLatin1String("lines") && style != QLatin1String("blockquote"))
            return Stop{PublishExit::BadUsage,
                        QStringLiteral("--style takes lines or blockquote, not \"%1\"")
                            .arg(Value("style"))};
    }
    // The alignment is a choice among fixed words, like the style: a wrong word is bad usage.
    PublishingOptions scratch;
    if (Has("align") && !SetOptions(scratch, {{OptionKey::Alignment, Value("align")}}).isEmpty())
        return Stop{PublishExit::BadUsage,
                    QStringLiteral("--align takes %1, not \"%2\"")
                        .arg(AlignmentNames().join(QStringLiteral(", ")), Value("align"))};
    if (!Value("bottom-mail").isEmpty() && !Value("bottom-link").isEmpty())
        return Stop{PublishExit::BadUsage,
                    QStringLiteral("the bottom text links to a mail address or to a web address: "
                                   "give --bottom-mail or --bottom-link, not both")};
    if (Has("lang")) {
        static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (!code.match(Value("lang")).hasMatch())
            return Stop{PublishExit::Failed,
                        QStringLiteral("--lang: \"%1\" is not a language code").arg(Value("lang"))};
    }
    return std::nullopt;
}

// The start every program makes: program folder, settings, language file, UPLOAD.
Step PublishRun::Start()
{
    if (Has("home")) {
        const QFileInfo home(Value("home"));
        if (!home.isDir())
            return Stop{PublishExit::Failed,
                        QStringLiteral("--home: \"%1\" is not a folder").arg(Value("home"))};
        m_state.programFolder = home.absoluteFilePath();
    }
    const StartupResult started =
        StartProgram(m_state, QStringLiteral("2"), Value("lang"), LanguageFallback::None);
    if (!started.ok)
        return Stop{PublishExit::Failed, started.error};
    // One program at a time in a program folder: a window or another run there is waited for
    // briefly, then given way to.
    m_lock = std::make_unique<ProgramFolderLock>(m_state.programFolder);
    if (!m_lock->Acquire(ProgramFolderLockWaitMs())) {
        // As the window says it: why, the folder, and who holds it.
        QString refusal = m_state.messages.at(m_lock->HeldElsewhere() ? Msg::FolderInUse
                                                                      : Msg::FolderNotLockable) +
                          u'\n' + QDir::toNativeSeparators(m_state.programFolder);
        if (m_lock->HeldElsewhere() && !m_lock->Holder().isEmpty())
            refusal += u'\n' + m_lock->Holder();
        return Stop{PublishExit::Failed, refusal};
    }
    m_started = true;
    CleanUpAfterEarlierRuns(m_state.programFolder);
    ConnectSinks();
    if (!m_state.messages.at(Msg::HtmlTitle).isEmpty())
        m_view.SetOptionText(OptionField::Title, m_state.messages.at(Msg::HtmlTitle));
    return std::nullopt;
}

void PublishRun::ConnectSinks()
{
    m_view.messageSink = [this](MessageIcon icon, const QString&, const QString& text) {
        PrintError(icon == MessageIcon::Error ? text : QStringLiteral("note: ") + text);
    };
    // Progress: every status text, but the page-by-page "Publishing" lines at most a few times
    // a second so that a long publication does not flood the terminal.
    auto timer = std::make_shared<QElapsedTimer>();
    m_view.statusSink = [this, timer](int, const QString& text) {
        if (text.isEmpty())
            return;
        if (text.startsWith(QLatin1String("Publishing "))) {
            if (timer->isValid() && timer->elapsed() < 250)
                return;
            timer->start();
        }
        m_output.err(text.toUtf8() + '\n');
    };
}

// The flags' option values, through the checks every option value passes. Media files must
// exist and be of a type publishing takes along; the option is their file name.
Step PublishRun::CheckFlagValues()
{
    for (const Flag& flag : Flags) {
        if (!flag.option || !Has(flag.name))
            continue;
        QString value = Value(flag.name);
        if (flag.option == OptionKey::BackImage || flag.option == OptionKey::Sound) {
            const QStringList& types = flag.option == OptionKey::Sound ? SoundTypes : PictureTypes;
            const QFileInfo info(value);
            if (!info.isFile())
                return Stop{
                    PublishExit::Failed,
                    QStringLiteral("--%1: \"%2\" is not a file").arg(Name(flag.name), value)};
            if (!types.contains(info.suffix().toLower()))
                return Stop{PublishExit::Failed,
                            QStringLiteral("--%1: \"%2\" is not one of the types publishing takes "
                                           "along (%3)")
                                .arg(Name(flag.name), value, types.join(QStringLiteral(", ")))};
            value = info.fileName();
        }
        m_flagOptions.append({*flag.option, value});
        // As the window's background-picture command: the picture replaces the colour.
        if (flag.option == OptionKey::BackImage)
            m_flagOptions.append({OptionKey::BackColor, ColorToHex(0xFFFFFF)});
    }
    PublishingOptions checked;
    const QList<OptionProblem> problems = SetOptions(checked, m_flagOptions);
    if (!problems.isEmpty())
        return Stop{PublishExit::Failed, OptionProblemsMessage(m_state, problems, FlagOrigin)};
    return std::nullopt;
}

Step PublishRun::OpenInput()
{
    const QFileInfo input(m_input);
    if (!input.isFile())
        return Stop{PublishExit::Failed, Says(ProgramMessage::InputNotAFile).arg(m_input)};
    const QString inputPath = input.absoluteFilePath();

    // Every import starts by deleting the scratch file: it cannot be the document itself.
    const QFileInfo scratch(ScratchFilePath(m_state.programFolder));
    if (scratch.exists() && scratch.canonicalFilePath() == input.canonicalFilePath())
        return Stop{
            PublishExit::Failed,
            Says(ProgramMessage::InputIsScratchFile).arg(QDir::toNativeSeparators(inputPath))};

    if (inputPath.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive)) {
        const ProjectOpenResult opened = OpenProjectFile(m_state, m_view, inputPath, false);
        if (!opened.ok)
            return Stop{
                PublishExit::Failed,
                Says(ProgramMessage::ProjectNotOpened).arg(QDir::toNativeSeparators(inputPath))};
        if (!opened.refusedOptions.isEmpty()) {
            const auto origin = [this, &opened](OptionKey key) {
                return OptionsFileOrigin(m_state, key, opened.optionsPath);
            };
            const QString refused = OptionProblemsMessage(m_state, opened.refusedOptions, origin);
            // The options do not change the text, which --print-text shows all the same.
            if (!Has("print-text"))
                return Stop{PublishExit::Failed,
                            refused + u'\n' +
                                OptionCheckText(m_state, OptionCheckEntry::NothingPublished)};
            PrintError(refused);
        }
        return std::nullopt;
    }
    m_view.openFileAnswers.enqueue(inputPath);
    const bool imported = ImportDocument(m_state, m_view);
    if (StopRequested())
        return Stopped();
    if (!imported)
        return Stop{
            PublishExit::Failed,
            Says(ProgramMessage::InputNotImported).arg(QDir::toNativeSeparators(inputPath))};
    return std::nullopt;
}

// The window's picture and sound dialogs open in the program folder and publishing takes media
// from there: a file from elsewhere is copied in first.
Step PublishRun::BringMediaIn()
{
    for (const char* name : {"back-image", "sound"}) {
        if (!Has(name))
            continue;
        const QFileInfo source(Value(name));
        const QString target = InProgramFolder(m_state.programFolder, source.fileName());
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            if (targetInfo.canonicalFilePath() == source.canonicalFilePath() ||
                SameFileContent(source.absoluteFilePath(), target))
                continue;
            return Stop{PublishExit::Failed,
                        Says(ProgramMessage::MediaNameTaken)
                            .arg(Name(name), source.fileName(),
                                 QDir::toNativeSeparators(m_state.programFolder))};
        }
        // Nothing stands there but perhaps a dangling link, which the copy replaces.
        const Status copied =
            ReplaceFileByCopy(source.absoluteFilePath(), target, Durability::Unsynced);
        if (!copied.ok())
            return Stop{PublishExit::Failed,
                        Says(ProgramMessage::MediaNotCopied)
                            .arg(Name(name), QDir::toNativeSeparators(source.absoluteFilePath()),
                                 copied.error())};
    }
    return std::nullopt;
}

// The flags' values replace those of the document or the project.
Step PublishRun::ApplyFlagOptions()
{
    PublishingOptions options = CurrentOptions(m_state, m_view);
    const QList<OptionProblem> problems = SetOptions(options, m_flagOptions);
    if (!problems.isEmpty())
        return Stop{PublishExit::Failed, OptionProblemsMessage(m_state, problems, FlagOrigin)};
    ApplyOptions(m_state, m_view, options);
    return std::nullopt;
}

// The check before publishing on the text as it stands before layout, with the options the
// publication would get.
CheckResult PublishRun::CheckText() const
{
    CheckInput input;
    input.text = m_view.EditorText();
    input.title = m_view.OptionText(OptionField::Title);
    input.linesPerPage = m_view.OptionText(OptionField::Lines);
    input.backImage = m_state.backImagePath;
    input.sound = m_state.soundPath;
    input.programFolder = m_state.programFolder;
    const QString project = ProjectFolderName(m_state.projectFileName);
    if (IsSafeProjectFolderName(project))
        input.publicationFolder = QDir(UploadRoot(m_state.programFolder)).filePath(project);
    return CheckBeforePublishing(input);
}

QByteArray PublishRun::ProblemLines(const CheckResult& result) const
{
    QByteArray lines;
    for (const CheckProblem& problem : result.problems)
        lines += FormatProblem(problem, m_state.messages).toUtf8() + '\n';
    const QString unlisted = UnlistedMessage(result, m_state.messages);
    if (!unlisted.isEmpty())
        lines += unlisted.toUtf8() + '\n';
    return lines;
}

int PublishRun::Execute(const QStringList& arguments)
{
    if (Step stop = ParseArguments(arguments))
        return UsageError(stop->message);
    if (Has("help")) {
        m_output.out(PublishUsage().toUtf8());
        return PublishExit::Published;
    }
    if (Has("version")) {
        m_output.out(QByteArrayLiteral("kovrapage-publish " KOVRA_VERSION "\n"));
        return PublishExit::Published;
    }
    const auto fail = [this](const Stop& stop) {
        if (stop.status == PublishExit::BadUsage)
            return UsageError(stop.message);
        PrintError(stop.message);
        return Finish(stop.status);
    };
    for (Step (PublishRun::*step)() : {&PublishRun::CheckUsage, &PublishRun::Start,
                                       &PublishRun::CheckFlagValues, &PublishRun::OpenInput}) {
        if (Step stop = (this->*step)())
            return fail(*stop);
    }
    if (Has("print-text")) {
        m_output.out(m_view.EditorText().toUtf8());
        return Finish(PublishExit::Published);
    }
    // --check writes nothing, so media named by flags are not copied in: the check looks for
    // them in the program folder, where publishing takes them from.
    if (!Has("check")) {
        if (Step stop = BringMediaIn())
            return fail(*stop);
    }
    if (Step stop = ApplyFlagOptions())
        return fail(*stop);

    const CheckResult checked = CheckText();
    if (Has("check") || Has("strict")) {
        if (!checked.problems.isEmpty()) {
            m_output.out(ProblemLines(checked));
            return Finish(PublishExit::ProblemsFound);
        }
        if (Has("check"))
            return Finish(PublishExit::Published);
    } else if (!checked.problems.isEmpty()) {
        // Without --check or --strict the problems are warnings and publishing goes on.
        for (const QByteArray& line : ProblemLines(checked).split('\n'))
            if (!line.isEmpty())
                PrintError(QStringLiteral("warning: ") + QString::fromUtf8(line));
    }

    if (Has("keep-markers")) {
        m_state.pageCount = LastPageNumber(m_view.EditorText());
    } else {
        const QString lines = m_view.OptionText(OptionField::Lines);
        if (LinesPerPage(lines) < 1)
            return fail({PublishExit::Failed, Says(ProgramMessage::LinesCannotLayOut).arg(lines)});
        LayOutDocument(m_state, m_view);
    }

    m_state.siteMode = Value("style").toLower() == QLatin1String("blockquote") ? 1 : 0;
    if (StopRequested())
        return fail(*Stopped());
    const PublishResult published = PublishSite(m_state, m_view, Has("open"));
    if (StopRequested() && !published.ok)
        return fail(*Stopped());
    if (!published.ok)
        return Finish(PublishExit::Failed); // the reason went to stderr through the view
    m_output.out(published.entryPage.toUtf8() + '\n');
    return Finish(PublishExit::Published);
}

} // namespace

CliOutput StandardOutput()
{
    const auto writer = [](std::FILE* stream) {
        return [stream](const QByteArray& bytes) {
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
            std::fflush(stream);
        };
    };
    return {writer(stdout), writer(stderr)};
}

QString PublishUsage()
{
    constexpr qsizetype Column = 24;
    QString text = QStringLiteral(
        "Usage: kovrapage-publish [options] INPUT\n"
        "  INPUT                 a project file (.prj, with its options file beside it) or a "
        "source document\n");
    for (const Flag& flag : Flags) {
        QString left = QStringLiteral("  --") + Name(flag.name);
        if (flag.valueName)
            left += u' ' + Name(flag.valueName);
        text += left.size() < Column ? left.leftJustified(Column)
                                     : left + QStringLiteral("\n") + QString(Column, u' ');
        text += Name(flag.description) + u'\n';
    }
    text += QStringLiteral(
        "\n"
        "Options left out keep the values of the project's options file, or the start values.\n"
        "Without --check or --strict, problems the check finds are printed as warnings on stderr.\n"
        "On success the full path of the publication's entry page is the last line printed.\n"
        "Exit status: 0 published (or --check found nothing), 1 failed, 2 bad usage, 4 problems\n"
        "found by --check or --strict.\n");
    return text;
}

int RunPublishCommandLine(const QStringList& arguments, const CliOutput& output)
{
    PublishRun run(output);
    return run.Execute(arguments);
}

} // namespace kovra
