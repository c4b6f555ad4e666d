// The window's own error messages speak the language chosen, in every shipped language: a text
// file chosen as a project, publishing before there is a project.

#include "core/ids.h"
#include "core/message_entries.h"
#include "core/message_texts.h"
#include "i18n/language_file.h"
#include "ui/support/scripted_window.h"

#include <QDir>

using namespace kovra;
using namespace kovra::test;

class TestMessagesLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void messagesInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("English") << "en";
        QTest::newRow("Italian") << "it";
        QTest::newRow("French") << "fr";
        QTest::newRow("Spanish") << "es";
    }
    void messagesInTheChosenLanguage()
    {
        QFETCH(QString, code);
        ProgramFolder folder;
        // The shipped file in place of the test folder's numbered English one.
        QFile::remove(
            folder.Path(QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt")));
        QVERIFY(QFile::copy(
            QStringLiteral(KOVRA_PROGRAM_DIR "/languages/Lang_") + code + QStringLiteral(".txt"),
            folder.Path(QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt"))));
        SharedState state;
        std::unique_ptr<ScriptedWindow> window = StartKovraPage2(state);
        QVERIFY(window);
        state.languageCode = code;
        window->commands().Option(OptionId::ReloadLanguage);

        // The words the shipped file gives, read apart from the window.
        SharedState shipped;
        shipped.programFolder = QStringLiteral(KOVRA_PROGRAM_DIR);
        shipped.languageCode = code;
        QVERIFY(LoadLanguage(shipped).ok);
        const auto says = [&shipped](int entry) { return TextOf(shipped.messages, entry); };

        const QString notes = folder.Path(QStringLiteral("notes.txt"));
        window->openFileAnswers.enqueue(notes);
        window->commands().Command(CommandId::OpenProject);
        QCOMPARE(window->messages.size(), 1);
        QCOMPARE(window->messages.last().text,
                 says(ProgramMessage::NotAProjectName).arg(QDir::toNativeSeparators(notes)));

        window->commands().Command(CommandId::PublishLines);
        QCOMPARE(window->messages.size(), 2);
        QVERIFY2(window->messages.last().text.startsWith(says(ProgramMessage::NoProjectToPublish)),
                 qPrintable(window->messages.last().text));
    }
};

QTEST_MAIN(TestMessagesLanguage)
#include "tst_messages_language.moc"
