#pragma once

// The real main window with its dialogs and desktop hand-offs answered by the test: file,
// colour and text dialogs take their answers from queues (an empty queue means the user
// cancelled), message boxes, beeps, opened addresses and started programs are recorded. The
// controls are found by their object names.
// ProgramFolder prepares a program folder of its own for each test (KOVRAPAGE_HOME).

#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/variant_kovrapage2.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kovra::test {

// What a test answers and sees of the dialogs and the desktop.
struct Script
{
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
    // Questions (text and buttons) and their answers, by button index; an empty queue closes
    // the box. askRealChoice shows the window's own question box instead.
    QList<QPair<QString, QStringList>> questions;
    QQueue<int> choiceAnswers;
    bool askRealChoice = false;
    int beeps = 0;
    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    // False: the desktop finds nothing to open a file with and no program to start.
    bool desktopWorks = true;
    int aboutShown = 0;
    // Shows the real About box; the callback runs while it is open and must close it.
    std::function<void(QDialog&)> aboutInspector;
};

// The window's View with the dialogs and desktop hand-offs answered by the script.
class ScriptedView : public WindowView
{
public:
    ScriptedView(frmMain& window, const WindowControls& controls, Script& script)
        : WindowView(window, controls), m_script(script)
    {
    }

    QString AskOpenFile(const FileDialogRequest& request) override
    {
        m_script.fileRequests.append(request);
        return m_script.openFileAnswers.isEmpty() ? QString() : m_script.openFileAnswers.dequeue();
    }
    QString AskSaveFile(const FileDialogRequest& request) override
    {
        m_script.fileRequests.append(request);
        return m_script.saveFileAnswers.isEmpty() ? QString() : m_script.saveFileAnswers.dequeue();
    }
    std::optional<Rgb> AskColor(Rgb start) override
    {
        m_script.colorStarts.append(start);
        return m_script.colorAnswers.isEmpty() ? std::nullopt : m_script.colorAnswers.dequeue();
    }
    std::optional<QString> AskText(const QString&, const QString&) override
    {
        return m_script.textAnswers.isEmpty() ? std::nullopt : m_script.textAnswers.dequeue();
    }
    void ShowMessage(MessageIcon icon, const QString& title, const QString& text) override
    {
        m_script.messages.append({icon, title, text});
    }
    int AskChoice(const QString& title, const QString& text, const QStringList& buttons,
                  int escapeButton) override
    {
        m_script.questions.append({text, buttons});
        if (m_script.askRealChoice)
            return WindowView::AskChoice(title, text, buttons, escapeButton);
        return m_script.choiceAnswers.isEmpty() ? escapeButton : m_script.choiceAnswers.dequeue();
    }
    void Beep() override { ++m_script.beeps; }
    bool OpenWithDesktop(const QString& target) override
    {
        m_script.opened.append(target);
        return m_script.desktopWorks;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        m_script.started.append({program, arguments});
        return m_script.desktopWorks;
    }
    void ShowAbout() override
    {
        ++m_script.aboutShown;
        if (!m_script.aboutInspector)
            return;
        QTimer::singleShot(0, &Window(), [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                m_script.aboutInspector(*dialog);
        });
        WindowView::ShowAbout();
    }

private:
    Script& m_script;
};

// The window's controls, found by their object names as a user's tools would find them.
inline WindowControls FindControls(const QWidget& window)
{
    auto find = [&window]<typename W>(W*& control, const QString& name) {
        control = window.findChild<W*>(name);
        if (!control)
            qFatal("no control named %s", qPrintable(name));
    };
    WindowControls c;
    find(c.clientArea, QStringLiteral("clientArea"));
    find(c.txtBody, QStringLiteral("txtBody"));
    find(c.txtTitle, QStringLiteral("txtTitle"));
    find(c.txtFG, QStringLiteral("txtFG"));
    find(c.cboAlignment, QStringLiteral("cboAlignment"));
    find(c.txtPageW, QStringLiteral("txtPageW"));
    find(c.txtLines, QStringLiteral("txtLines"));
    find(c.txtFont, QStringLiteral("txtFont"));
    find(c.txtBot, QStringLiteral("txtBot"));
    find(c.lbAli, QStringLiteral("lbAli"));
    find(c.lbPageW, QStringLiteral("lbPageW"));
    find(c.lbLines, QStringLiteral("lbLines"));
    find(c.lbSize, QStringLiteral("lbSize"));
    find(c.lbBot, QStringLiteral("lbBot"));
    find(c.sep1, QStringLiteral("sep1"));
    find(c.sep3, QStringLiteral("sep3"));
    find(c.sep5, QStringLiteral("sep5"));
    find(c.sep7, QStringLiteral("sep7"));
    find(c.sep8, QStringLiteral("sep8"));
    find(c.firBar, QStringLiteral("firBar"));
    find(c.fraBar, QStringLiteral("fraBar"));
    for (size_t i = 0; i < c.StaLab.size(); ++i)
        find(c.StaLab[i], QStringLiteral("StaLab_%1").arg(i));
    for (size_t i = 0; i < c.StaSep.size(); ++i)
        find(c.StaSep[i], QStringLiteral("StaSep_%1").arg(i));
    find(c.Timer1, QStringLiteral("Timer1"));
    find(c.Timer3, QStringLiteral("Timer3"));
    InWindowFrames& f = c.frames;
    find(f.frameMessage, QStringLiteral("frameMessage"));
    find(f.messageIcon, QStringLiteral("messageIcon"));
    find(f.lbmsg, QStringLiteral("lbmsg"));
    find(f.msgcmdok, QStringLiteral("msgcmdok"));
    find(f.frameInput, QStringLiteral("frameInput"));
    find(f.Text, QStringLiteral("Text"));
    find(f.inputCMDok, QStringLiteral("inputCMDok"));
    find(f.cmdCancel, QStringLiteral("cmdCancel"));
    find(f.frameInput2, QStringLiteral("frameInput2"));
    find(f.Text2, QStringLiteral("Text2"));
    find(f.input2CMDok, QStringLiteral("input2CMDok"));
    find(f.cmdCancel2, QStringLiteral("cmdCancel2"));
    find(f.frameTable, QStringLiteral("frameTable"));
    find(f.lbAlign, QStringLiteral("lbAlign"));
    find(f.cbTable, QStringLiteral("cbTable"));
    find(f.lbTableW, QStringLiteral("lbTableW"));
    find(f.txtTabW, QStringLiteral("txtTabW"));
    find(f.Label1, QStringLiteral("Label1"));
    find(f.lbBorder, QStringLiteral("lbBorder"));
    find(f.txtBorder, QStringLiteral("txtBorder"));
    find(f.lbRow, QStringLiteral("lbRow"));
    find(f.txtRows, QStringLiteral("txtRows"));
    find(f.lbCols, QStringLiteral("lbCols"));
    find(f.txtCols, QStringLiteral("txtCols"));
    find(f.tableCMDok, QStringLiteral("tableCMDok"));
    find(f.frameInfo, QStringLiteral("frameInfo"));
    find(f.infoIcon, QStringLiteral("infoIcon"));
    find(f.lblInfo, QStringLiteral("lblInfo"));
    find(f.infoCmdOK, QStringLiteral("infoCmdOK"));
    find(f.infoCMDConnect, QStringLiteral("infoCMDConnect"));
    find(f.infoCMDView, QStringLiteral("infoCMDView"));
    find(f.frameCheck, QStringLiteral("frameCheck"));
    find(f.checkList, QStringLiteral("checkList"));
    find(f.checkCMDPublish, QStringLiteral("checkCMDPublish"));
    find(f.checkCMDFix, QStringLiteral("checkCMDFix"));
    find(f.checkCMDCancel, QStringLiteral("checkCMDCancel"));
    return c;
}

// The real main window with a ScriptedView: the test gives the answers and reads the records
// (Script), reaches the controls by their names (ui) and the View through view().
class ScriptedWindow : public Script, public frmMain
{
public:
    ScriptedWindow(SharedState& state, std::unique_ptr<WindowVariant> variant)
        : Script(), frmMain(state, std::move(variant),
                            [this](frmMain& window, const WindowControls& controls) {
                                return std::make_unique<ScriptedView>(window, controls, *this);
                            }),
          ui(FindControls(*this))
    {
    }

    const WindowControls ui;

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

    // A test language file: entry n reads prefix + n. By default it ends before the programs'
    // own messages, which then fall back to their English words with the file names they name;
    // AllEntries also holds the texts added after those.
    static constexpr int TestLanguageEntries = 199;
    static constexpr int AllEntries = 299;
    void WriteLanguage(const QString& code, const QString& prefix,
                       int entries = TestLanguageEntries, const QString& extraLines = {})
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

// A menu caption as the user reads it: without the keyboard letter's marker ("&File").
inline QString WithoutMnemonic(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// Starts KovraPage_2's window the way the program does, on the given program folder.
inline std::unique_ptr<ScriptedWindow> StartKovraPage2(SharedState& state)
{
    return StartWindow(state, std::make_unique<KovraPage2Variant>());
}

} // namespace kovra::test
