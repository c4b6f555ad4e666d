#pragma once

// The real main window with its dialogs and desktop hand-offs answered by the test: file,
// colour and text dialogs take their answers from queues (an empty queue means the user
// cancelled), message boxes, beeps, opened addresses and started programs are recorded.
// ProgramFolder prepares a program folder of its own for each test (KOVRAPAGE_HOME).

#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/variant_kovrapage2.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kovra::test {

class ScriptedWindow : public frmMain
{
public:
    ScriptedWindow(SharedState& state, std::unique_ptr<WindowVariant> variant)
        : frmMain(state, std::move(variant))
    {
    }

    QQueue<QString> openFileAnswers, saveFileAnswers;
    QQueue<std::optional<Rgb>> colorAnswers;
    QQueue<std::optional<QString>> textAnswers;
    QList<FileDialogRequest> fileRequests;
    QList<Rgb> colorStarts;
    struct Message
    {
        MessageIcon icon;
        QString title, text;
    };
    QList<Message> messages;
    int beeps = 0;
    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    int aboutShown = 0;
    // Shows the real About box; the callback runs while it is open and must close it.
    std::function<void(QDialog&)> aboutInspector;

    QString AskOpenFile(const FileDialogRequest& request) override
    {
        fileRequests.append(request);
        return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
    }
    QString AskSaveFile(const FileDialogRequest& request) override
    {
        fileRequests.append(request);
        return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.dequeue();
    }
    std::optional<Rgb> AskColor(Rgb start) override
    {
        colorStarts.append(start);
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
    }
    std::optional<QString> AskText(const QString&, const QString&) override
    {
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.dequeue();
    }
    void ShowMessage(MessageIcon icon, const QString& title, const QString& text) override
    {
        messages.append({icon, title, text});
    }
    void Beep() override { ++beeps; }
    bool OpenWithDesktop(const QString& target) override
    {
        opened.append(target);
        return true;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        started.append({program, arguments});
        return true;
    }
    void ShowAbout() override
    {
        ++aboutShown;
        if (!aboutInspector)
            return;
        QTimer::singleShot(0, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                aboutInspector(*dialog);
        });
        frmMain::ShowAbout();
    }

    template <typename W = QWidget> W* Find(const QString& name) const
    {
        return findChild<W*>(name);
    }
};

// A program folder in a temporary directory: a language file whose entry n reads
// <prefix><n> (so tests can tell every entry apart), the templates and the sample from the
// built program folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& prefix = QStringLiteral("E"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("languages"));
        WriteLanguage(QStringLiteral("en"), prefix);
        for (const char* name : {"KovraTop.bin", "KovraBot.bin"})
            QFile::copy(QStringLiteral(KOVRA_PROGRAM_DIR "/") + QLatin1String(name),
                        Path(QLatin1String(name)));
        qputenv("KOVRAPAGE_HOME", m_dir.path().toUtf8());
    }
    ~ProgramFolder() { qunsetenv("KOVRAPAGE_HOME"); }

    QString path() const { return m_dir.path(); }
    QString Path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void WriteLanguage(const QString& code, const QString& prefix, int entries = 199,
                       const QString& extraLines = {})
    {
        QString text = QStringLiteral("[Test]\r\n") + extraLines;
        for (int n = 1; n <= entries; ++n)
            text += QStringLiteral("\"%1%2\"\r\n").arg(prefix).arg(n);
        WriteFile(QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt"), text);
    }
    void WriteFile(const QString& name, const QString& text) const
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QByteArray ReadFile(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// Starts a program's window the way the program does, on the program folder named by
// KOVRAPAGE_HOME (see ProgramFolder); the variant says which program.
inline std::unique_ptr<ScriptedWindow> StartWindow(SharedState& state,
                                                   std::unique_ptr<WindowVariant> variant)
{
    Pictures::EnsureIconTheme();
    const StartupResult started = StartOrReport(state, variant->Number(), [](const QString&) {});
    if (!started.ok)
        return nullptr;
    auto window = std::make_unique<ScriptedWindow>(state, std::move(variant));
    std::optional<WindowPlace> place;
    if (started.settings)
        place = started.settings->place;
    window->Load(place);
    return window;
}

// Starts KovraPage_2's window the way the program does, on the given program folder.
inline std::unique_ptr<ScriptedWindow> StartKovraPage2(SharedState& state)
{
    return StartWindow(state, std::make_unique<KovraPage2Variant>());
}

} // namespace kovra::test
