// KovraPage_2's start-up time and the editor under a 10 MB document.
//
//   bench_startup_ui [runs]
//
// Start-up: the benchmark starts itself again as a fresh process <runs> times (default 10) and
// each child reports the time from its process start (kernel start time) to the main window
// being shown and exposed, split into "before main" (loading the program and its libraries) and
// "main to shown" (application object, settings and language file, window, bars, texts).
// Editor: a 10 MB document is put into the window, a word is wrapped in a tag (the Bold
// command, as a click does), the insertion is undone, a character is typed, and the document
// is laid out into pages. Runs under the offscreen platform unless a display is set.

#include "commands/command_registry.h"
#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/variant_kovrapage2.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

using namespace kovra;

namespace {

// Milliseconds since this process was started, from /proc (10 ms resolution).
double MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (starttime) counts after the command name, which is in brackets.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            CopyFolder(entry.filePath(), QDir(to).filePath(entry.fileName()));
        else
            QFile::copy(entry.filePath(), QDir(to).filePath(entry.fileName()));
    }
}

void WaitUntilExposed(QWidget& window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// A fresh process: start the program as KovraPage_2 does and report the times.
int RunChild(int argc, char* argv[])
{
    const double beforeMain = MillisecondsSinceProcessStart();
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    Pictures::EnsureIconTheme();
    SharedState state;
    const StartupResult started = StartOrReport(state, 2, [](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (!started.ok)
        return 1;
    frmMain window(state, std::make_unique<KovraPage2Variant>());
    window.Load(started.settings ? std::optional(started.settings->place) : std::nullopt);
    WaitUntilExposed(window);
    const double mainToShown = sinceMain.nsecsElapsed() / 1e6;
    std::printf("%.1f %.1f\n", beforeMain, mainToShown);
    window.RunShutdown();
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void StartupBenchmark(const QString& self, const QString& home, int runs)
{
    std::vector<double> before, shown, total;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(self, {QStringLiteral("--child")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "child failed: %s\n", child.readAllStandardError().constData());
            return;
        }
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 2)
            return;
        before.push_back(parts[0].toDouble());
        shown.push_back(parts[1].toDouble());
        total.push_back(parts[0].toDouble() + parts[1].toDouble());
    }
    Q_UNUSED(home);
    std::printf("start-up, %d fresh processes (median / min / max, ms):\n", runs);
    std::printf("  process start to main:      %7.1f / %7.1f / %7.1f  (10 ms resolution)\n",
                Median(before), *std::min_element(before.begin(), before.end()),
                *std::max_element(before.begin(), before.end()));
    std::printf("  main to window shown:       %7.1f / %7.1f / %7.1f\n", Median(shown),
                *std::min_element(shown.begin(), shown.end()),
                *std::max_element(shown.begin(), shown.end()));
    std::printf("  process start to shown:     %7.1f / %7.1f / %7.1f\n", Median(total),
                *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
}

QString TenMegabyteDocument()
{
    const QString line = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the editor keeps up with it.\r\n");
    QString text;
    text.reserve(10 * 1024 * 1024 + line.size());
    while (text.size() < 10 * 1024 * 1024)
        text += line;
    return text;
}

double Ms(QElapsedTimer& timer)
{
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

void EditorBenchmark()
{
    Pictures::EnsureIconTheme();
    SharedState state;
    const StartupResult started = StartOrReport(state, 2, [](const QString&) {});
    if (!started.ok)
        return;
    frmMain window(state, std::make_unique<KovraPage2Variant>());
    window.Load(std::nullopt);
    WaitUntilExposed(window);

    const QString text = TenMegabyteDocument();
    // The longest time the window went without handling its events while the document loads.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    ticker.start();
    window.view().SetEditorText(text);
    longestStall = std::max(longestStall, sinceTick.nsecsElapsed() / 1e6);
    ticker.stop();
    QCoreApplication::processEvents();
    const double load = Ms(timer);
    const QString back = window.view().EditorText();
    const double read = Ms(timer);
    if (back != text)
        std::fprintf(stderr, "the document did not come back unchanged\n");

    // Wrap a word in the middle, as a click on the Bold button does, 20 times over.
    std::vector<double> inserts, undos;
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("txtBody"));
    for (int i = 0; i < 20; ++i) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(editor->document()->characterCount() / 2 + i * 4001);
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        timer.restart();
        window.commands().Command(CommandId::Bold);
        QCoreApplication::processEvents();
        inserts.push_back(Ms(timer));
        editor->undo();
        QCoreApplication::processEvents();
        undos.push_back(Ms(timer));
    }

    // Typing one character.
    std::vector<double> keys;
    editor->setFocus();
    for (int i = 0; i < 20; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        timer.restart();
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
        keys.push_back(Ms(timer));
    }

    timer.restart();
    window.commands().Command(CommandId::LayOut);
    QCoreApplication::processEvents();
    const double layout = Ms(timer);

    std::printf("editor with a 10 MB document (%lld characters):\n",
                static_cast<long long>(text.size()));
    std::printf("  put into the editor:        %7.1f ms (window events handled at least every "
                "%.0f ms)\n",
                load, longestStall);
    std::printf("  read back (CR LF text):     %7.1f ms\n", read);
    std::printf("  bold around a word:         %7.2f ms median, %7.2f ms max (20 runs)\n",
                Median(inserts), *std::max_element(inserts.begin(), inserts.end()));
    std::printf("  undo of that insertion:     %7.2f ms median\n", Median(undos));
    std::printf("  typing one character:       %7.2f ms median\n", Median(keys));
    std::printf("  lay out into pages:         %7.1f ms (%s)\n", layout,
                qPrintable(window.view().StatusText(StatusField::Totals)));
    window.RunShutdown();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return RunChild(argc, argv);

    // One program folder of our own for every run.
    QTemporaryDir home;
    CopyFolder(QStringLiteral(KOVRA_PROGRAM_DIR), home.path());
    QFile::remove(QDir(home.path()).filePath(QStringLiteral("KovraPage.ini")));
    qputenv("KOVRAPAGE_HOME", home.path().toUtf8());

    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    StartupBenchmark(QCoreApplication::applicationFilePath(), home.path(), runs);
    EditorBenchmark();
    return 0;
}
