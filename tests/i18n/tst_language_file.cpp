/*
 * Tests the loading of language text files. Each quoted line fills the next numbered entry of the
 * shared message table, and KEY=value lines set values such as the service name and the FTP client
 * path. Most tests write bytes into a temporary folder and load them into a fresh SharedState
 * through LoadLanguageFile, LoadLanguage or ReloadLanguage. They then compare the table, the
 * result fields and, where a FakeView is passed, what the view was asked to show, open or apply.
 * The tests also pin which failures leave the texts in use unchanged: a missing file, one over the
 * size limit, and one lacking needed entries.
 */
#include "commands/language_commands.h"
#include "core/shared_state.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"
#include "platform/text_files.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;
using kovra::test::FakeView;

namespace {

// Creates the parent folders first, so paths below subfolders such as Client/ can be written.
// Returns true only when the file opened and every byte was written. WriteOnly truncates an
// existing file, and later tests rely on this to replace a language file in place.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size();
}

// Builds count quoted lines with CRLF ends, numbered from 1. For example, NumberedEntries(2, "e")
// gives the lines "e1" and "e2", so the i-th line loads as entry i with the text prefix plus i.
QByteArray NumberedEntries(int count, const char* prefix)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += '"' + QByteArray(prefix) + QByteArray::number(i) + "\"\r\n";
    return bytes;
}

// A language file with every entry the programs use: the given first entry line, then "e2" to
// "e147".
QByteArray WholeFile(const QByteArray& firstEntry)
{
    // The first line is entry 1, so the loop starts at 2. Each later line holds e plus its own
    // entry number, which lets tests check an entry by its number.
    QByteArray bytes = firstEntry + "\r\n";
    for (int i = 2; i <= 147; ++i)
        bytes += "\"e" + QByteArray::number(i) + "\"\r\n";
    return bytes;
}

// Restores the current folder when a test that changes it ends.
struct CurrentFolderGuard
{
    // Captured when the guard is built, so the guard must be declared before the test changes
    // folder.
    QString saved = QDir::currentPath();
    ~CurrentFolderGuard() { QDir::setCurrent(saved); }
};

} // namespace

class TestLanguageFile : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by every test of this class. Files written under the same name
    // replace one another, and the folder is removed when the test object is destroyed.
    QTemporaryDir m_dir;

    // Returns an empty path if writing failed, so the load that follows is given no file to read.
    QString WriteLanguage(const QByteArray& bytes,
                          const QString& name = QStringLiteral("Lang_t.txt"))
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, bytes))
            return {};
        return path;
    }

private Q_SLOTS:
    // Each row pairs file bytes with the entries expected in order from entry 1. Together the rows
    // fix the rules: outer spaces are removed, a line counts only if it then starts with a quote,
    // that quote and the last character are dropped, and the text is not unescaped.
    void entryLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries"); // entries 1..n as loaded

        QTest::newRow("blanks around the quotes go, blanks inside stay")
            << QByteArray("   \"  Open file \"   \r\n") << QStringList{"  Open file "};
        QTest::newRow("quotes inside the outer pair stay")
            << QByteArray("\"Say \"hello\" now\"\r\n") << QStringList{"Say \"hello\" now"};
        QTest::newRow("sections and empty lines do not count")
            << QByteArray("[Menus]\r\n\r\n\"one\"\r\n   \r\n[More]\r\n\"two\"\r\n")
            << QStringList{"one", "two"};
        QTest::newRow("lines of other kinds do not count")
            << QByteArray("just words\r\n\"one\"\r\n# note\r\n\"two\"\r\n")
            << QStringList{"one", "two"};
        // Nothing is left once the quote is taken, so the entry is empty rather than skipped, and
        // the next line is still entry 2.
        QTest::newRow("a lone quote is an empty entry")
            << QByteArray("\"\r\n\"second\"\r\n") << QStringList{"", "second"};
        QTest::newRow("the last character is dropped whatever it is")
            << QByteArray("\"open!\r\n") << QStringList{"open"};
        // A leading tab hides the quote, so the first line is no entry. On the second line the
        // trailing tab is the last character and is the one dropped, so the closing quote stays in
        // the text.
        QTest::newRow("tabs are not stripped")
            << QByteArray("\t\"not an entry\"\r\n\"tab inside\"\t\r\n")
            << QStringList{"tab inside\""};
        QTest::newRow("nothing in an entry is unescaped")
            << QByteArray("\"a\\nb &amp; <b>\"\r\n") << QStringList{"a\\nb &amp; <b>"};
        QTest::newRow("LF and lone CR line ends")
            << QByteArray("\"one\"\n\"two\"\r\"three\"") << QStringList{"one", "two", "three"};
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF\"Qualit\xC3\xA0\"\r\n")
            << QStringList{QStringLiteral("Qualità")};
        QTest::newRow("Windows-1252 file") << QByteArray("\"Qualit\xE0 \x80 \x96\"\r\n")
                                           << QStringList{QStringLiteral("Qualità € –")};
    }
    // Checks that exactly the counted entries were written, starting at entry 1.
    void entryLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        SharedState state;
        // The entry just past the expected ones is set beforehand and must be unchanged
        // afterwards. With two expected entries, entry 3 holds untouched, so a load that wrote one
        // entry too many would fail.
        state.messages.set(entries.size() + 1, QStringLiteral("untouched"));
        const LanguageLoadResult result = LoadLanguageFile(state, WriteLanguage(content));
        QVERIFY(result.ok);
        QCOMPARE(result.entriesRead, entries.size());
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(state.messages.at(i + 1), entries.at(i));
        QCOMPARE(state.messages.at(entries.size() + 1), QStringLiteral("untouched"));
    }

    // Keys match in any letter case and take the text after the first = sign. A row expecting kept
    // means the line was not taken as the key.
    void keyLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("serviceName");

        QTest::newRow("upper case") << QByteArray("SERVICE_NAME=MySite\r\n") << "MySite";
        QTest::newRow("lower case key") << QByteArray("service_name=MySite\r\n") << "MySite";
        // The trailing blank of the line is gone, but the blank right after = stays, so the value
        // is not trimmed at its start.
        QTest::newRow("value after the first = unchanged")
            << QByteArray("SERVICE_NAME= a=b \r\n") << " a=b";
        QTest::newRow("empty value") << QByteArray("SERVICE_NAME=\r\n") << "";
        // With a space before =, the key reads as SERVICE_NAME followed by a space, which matches
        // nothing, so the old value stays.
        QTest::newRow("blank before = is part of the key")
            << QByteArray("SERVICE_NAME =Other\r\n") << "kept";
        QTest::newRow("later key wins, anywhere in the file")
            << QByteArray("SERVICE_NAME=First\r\n\"one\"\r\nSERVICE_NAME=Second\r\n") << "Second";
        QTest::newRow("key missing keeps the value") << QByteArray("\"one\"\r\n") << "kept";
    }
    // serviceName starts as kept, so rows where no key applies can be told apart from a row that
    // sets an empty value.
    void keyLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, serviceName);
        SharedState state;
        state.serviceName = QStringLiteral("kept");
        QVERIFY(LoadLanguageFile(state, WriteLanguage(content)).ok);
        QCOMPARE(state.serviceName, serviceName);
    }

    // The key line sits between two entries, and two must still load as entry 2, not 3.
    void keyLinesDoNotCountAsEntries()
    {
        SharedState state;
        QVERIFY(
            LoadLanguageFile(state, WriteLanguage("\"one\"\r\nSERVICE_NAME=x\r\n\"two\"\r\n")).ok);
        QCOMPARE(state.messages.at(2), QStringLiteral("two"));
    }

    // Loads 140 entries, then a file of 10. Entries 1 to 10 are replaced, 11 to 140 keep the first
    // file's text and 141 was never set, so loading does not clear the table first. A file with no
    // key leaves serviceName alone.
    void shorterFileKeepsHigherEntries()
    {
        SharedState state;
        state.serviceName = QStringLiteral("OldSite");
        QVERIFY(LoadLanguageFile(state, WriteLanguage(NumberedEntries(140, "old"), "a.txt")).ok);
        const LanguageLoadResult second =
            LoadLanguageFile(state, WriteLanguage(NumberedEntries(10, "new"), "b.txt"));
        QVERIFY(second.ok);
        QCOMPARE(second.entriesRead, 10);
        QCOMPARE(state.messages.at(10), QStringLiteral("new10"));
        QCOMPARE(state.messages.at(11), QStringLiteral("old11"));
        QCOMPARE(state.messages.at(140), QStringLiteral("old140"));
        QCOMPARE(state.messages.at(141), QString());
        QCOMPARE(state.serviceName, QStringLiteral("OldSite"));
    }

    // Writes 31 entries more than MaxLanguageEntries, then a key line. The count stops at
    // MaxLanguageEntries, and the last stored text belongs to that entry. Entry 0 stays empty
    // because numbering starts at 1.
    void entriesBeyondTheTableAreIgnored()
    {
        SharedState state;
        const LanguageLoadResult result =
            LoadLanguageFile(state, WriteLanguage(NumberedEntries(MaxLanguageEntries + 31, "e") +
                                                  "SERVICE_NAME=Late\r\n"));
        QVERIFY(result.ok);
        QCOMPARE(result.entriesRead, MaxLanguageEntries);
        QCOMPARE(state.messages.at(MaxLanguageEntries),
                 QStringLiteral("e%1").arg(MaxLanguageEntries));
        QCOMPARE(state.messages.at(0), QString());
        QCOMPARE(state.serviceName, QStringLiteral("Late")); // keys after them still count
    }

    // The file is named inside a folder that does not exist. The error must equal the text
    // MissingLanguageFileMessage builds, and entries already loaded must stay.
    void missingFile()
    {
        SharedState state;
        state.messages.set(5, QStringLiteral("kept"));
        const QString path = m_dir.filePath(QStringLiteral("languages/Lang_xx.txt"));
        const LanguageLoadResult result = LoadLanguageFile(state, path);
        QVERIFY(!result.ok);
        QCOMPARE(result.error,
                 QStringLiteral("ERROR! [") + path + QStringLiteral("]  file doesn't exist!"));
        QCOMPARE(MissingLanguageFileMessage(path), result.error);
        QCOMPARE(state.messages.at(5), QStringLiteral("kept"));
    }

    // LanguageFilePath gives the file for a code below a program folder. LoadLanguage must find it
    // from state.programFolder and state.languageCode alone.
    void loadLanguageUsesCodeAndProgramFolder()
    {
        QTemporaryDir program;
        QVERIFY(WriteBytes(LanguageFilePath(program.path(), QStringLiteral("it")),
                           WholeFile("\"Titolo\"")));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("it");
        QVERIFY(LoadLanguage(state).ok);
        QCOMPARE(state.messages.at(1), QStringLiteral("Titolo"));

        // An empty code looks for Lang_.txt, which is not there.
        state.languageCode.clear();
        const LanguageLoadResult missing = LoadLanguage(state);
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.contains(QStringLiteral("Lang_.txt]  file doesn't exist!")));
    }

    // Covers each way a client setting is resolved. It uses a temporary ProgramFiles folder and a
    // temporary working folder, which becomes the current folder for relative lookups.
    void ftpClientPath()
    {
        QTemporaryDir programFiles;
        QTemporaryDir work;
        QVERIFY(WriteBytes(programFiles.filePath(QStringLiteral("Client/ftp.exe")), "x"));
        QVERIFY(WriteBytes(work.filePath(QStringLiteral("local/ftp")), "x"));
        // Declared before setCurrent, so the folder is restored even when a failed check returns
        // from the test early.
        CurrentFolderGuard guard;
        QVERIFY(QDir::setCurrent(work.path()));
        const QString pf = programFiles.path();

        // A leading backslash goes; the rest names a file below ProgramFiles.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("\\Client\\ftp.exe"), pf),
                 pf + QStringLiteral("/Client/ftp.exe"));
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("/Client/ftp.exe"), pf),
                 pf + QStringLiteral("/Client/ftp.exe"));
        // A file relative to the current folder is the one taken.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("\\local/ftp"), pf),
                 QDir::current().absoluteFilePath(QStringLiteral("local/ftp")));
        // An absolute path of this system.
        const QString absolute = work.filePath(QStringLiteral("local/ftp"));
        QCOMPARE(ResolveFtpClientPath(absolute, pf), absolute);
        // A bare program name is looked up on PATH.
        const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
        QVERIFY(!sh.isEmpty());
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("sh"), pf), sh);
        // Nothing found, a folder, or nothing given: no client.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("\\Client\\none.exe"), pf), QString());
        // The only Client on disk is a folder, and no client is returned for it.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("Client"), pf), QString());
        // Once the lone backslash is removed, nothing is left to resolve.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("\\"), pf), QString());
        // An empty ProgramFiles argument with an unknown name also yields no client.
        QCOMPARE(ResolveFtpClientPath(QStringLiteral("no-such-ftp-client-xyz"), QString()),
                 QString());
    }

    // Sets the ProgramFiles environment variable only around the load. The result is stored before
    // any check because a failed QVERIFY returns at once and would leave the variable changed for
    // the tests that follow.
    void ftpClientPathFromProgramFilesVariable()
    {
        QTemporaryDir programFiles;
        QTemporaryDir program;
        QVERIFY(WriteBytes(programFiles.filePath(QStringLiteral("FTP Client/client.exe")), "x"));
        // The key line, in lower case, comes before the entries, and the full entry set follows so
        // the load passes the needed-entry check.
        QVERIFY(WriteBytes(LanguageFilePath(program.path(), QStringLiteral("en")),
                           "ftpclient_path=\\FTP Client\\client.exe\r\n" + WholeFile("\"e1\"")));
        const QByteArray saved = qgetenv("ProgramFiles");
        qputenv("ProgramFiles", QFile::encodeName(programFiles.path()));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("en");
        const bool ok = LoadLanguage(state).ok;
        // A null array means the variable was not set before, so it is removed rather than set to
        // an empty value.
        if (saved.isNull())
            qunsetenv("ProgramFiles");
        else
            qputenv("ProgramFiles", saved);
        QVERIFY(ok);
        QCOMPARE(state.ftpClientPath,
                 programFiles.path() + QStringLiteral("/FTP Client/client.exe"));

        // A later file naming no existing client empties it.
        QVERIFY(WriteBytes(LanguageFilePath(program.path(), QStringLiteral("en")),
                           "FTPCLIENT_PATH=\\nowhere\\client.exe\r\n" + WholeFile("\"e1\"")));
        QVERIFY(LoadLanguage(state).ok);
        QCOMPARE(state.ftpClientPath, QString());
    }

    void reloadAppliesTheTexts()
    {
        QTemporaryDir program;
        const QString path = LanguageFilePath(program.path(), QStringLiteral("en"));
        QVERIFY(WriteBytes(path, WholeFile("\"Title\"")));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("en");
        FakeView view;
        QVERIFY(ReloadLanguage(state, view));
        // The view applies the texts once per successful reload; the counter staying at 1 later
        // shows the failed reload applied nothing.
        QCOMPARE(view.languageApplied, 1);
        QCOMPARE(state.messages.at(1), QStringLiteral("Title"));

        // The file has gone: the user is told, the texts stay, the session goes on.
        QVERIFY(QFile::remove(path));
        QVERIFY(!ReloadLanguage(state, view));
        QCOMPARE(view.languageApplied, 1);
        QCOMPARE(state.messages.at(1), QStringLiteral("Title"));
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Error);
        QCOMPARE(view.messages[0].text, MissingLanguageFileMessage(path));
    }

    // The entries the programs need must be there and not blank; a file that lacks any is
    // refused whole, with every lacking entry named, and the texts in use stay.
    void neededEntries_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lacking"); // numbers named in the message
        QTest::newRow("every entry") << WholeFile("\"Title\"") << QStringList{};
        // Entries end at 115, so every needed entry above 115 is named.
        QTest::newRow("stops before the navigation entries")
            << NumberedEntries(115, "e")
            << QStringList{"116", "117", "118", "119", "124", "125", "137", "139", "140"};
        QByteArray blanks = WholeFile("\"Title\"");
        // Entry 116 becomes empty, 124 holds only spaces and 51 is a lone quote, so each counts as
        // blank.
        blanks.replace("\"e116\"", "\"\"").replace("\"e124\"", "\"   \"").replace("\"e51\"", "\"");
        QTest::newRow("blank captions and a lone quote")
            << blanks << QStringList{"51", "116", "124"};
        // With no entries, every needed number is lacking, so this list is the whole NeededEntries
        // set in its order.
        QTest::newRow("no entries at all, only keys")
            << QByteArray("SERVICE_NAME=x\r\n")
            << QStringList{"50",  "51",  "53",  "69",  "71",  "81",  "99",  "116",
                           "117", "118", "119", "124", "125", "137", "139", "140"};
    }
    // Runs LoadLanguage and CheckLanguageFile on the same path. The check returns a result only
    // when something is lacking, and its error must match the load's error.
    void neededEntries()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lacking);
        QTemporaryDir program;
        const QString path = LanguageFilePath(program.path(), QStringLiteral("xx"));
        QVERIFY(WriteBytes(path, content));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("xx");
        state.messages.set(1, QStringLiteral("in use"));
        state.serviceName = QStringLiteral("kept");

        const LanguageLoadResult result = LoadLanguage(state);
        const std::optional<LanguageLoadResult> checked = CheckLanguageFile(path);
        QCOMPARE(result.ok, lacking.isEmpty());
        QCOMPARE(checked.has_value(), !lacking.isEmpty());
        if (lacking.isEmpty())
            return;
        QCOMPARE(result.problem, LanguageProblem::Incomplete);
        QCOMPARE(checked->error, result.error);
        QVERIFY2(result.error.startsWith(QStringLiteral("ERROR! [") + path + u']'),
                 qPrintable(result.error));
        QStringList named;
        // Finds the needed numbers named in the message by looking for the number with a space
        // before it and " (" after it, as in " 116 (". Collecting them in NeededEntries order lets
        // the list be compared with the row.
        for (const NeededEntry& needed : NeededEntries) {
            if (result.error.contains(QStringLiteral(" %1 (").arg(needed.number)))
                named.append(QString::number(needed.number));
        }
        QCOMPARE(named, lacking);
        // The previous-page control phrase must appear exactly when entry 116 is lacking.
        QVERIFY(result.error.contains(QStringLiteral("previous-page control")) ==
                lacking.contains(QStringLiteral("116")));
        // A refused file changes nothing: entry 1 and the service name keep their values, even in
        // the row whose key line would set the service name.
        QCOMPARE(state.messages.at(1), QStringLiteral("in use"));
        QCOMPARE(state.serviceName, QStringLiteral("kept"));
    }

    // A language file is a few kilobytes: one larger than the limit is refused unread.
    void tooLargeFileIsRefused()
    {
        SharedState state;
        state.messages.set(1, QStringLiteral("in use"));
        QByteArray big = WholeFile("\"Title\"");
        // The spaces after the last line break form a blank line that is not an entry, so only the
        // size differs. A file of n bytes gets SmallFileLimit - n + 1 spaces, which puts it one
        // byte over the limit.
        big += QByteArray(SmallFileLimit - big.size() + 1, ' ');
        const QString path = WriteLanguage(big);
        LanguageLoadResult result = LoadLanguageFile(state, path);
        QVERIFY(!result.ok);
        QCOMPARE(result.problem, LanguageProblem::TooLarge);
        QVERIFY2(result.error.contains(QStringLiteral("larger than 1 MB")),
                 qPrintable(result.error));
        QCOMPARE(state.messages.at(1), QStringLiteral("in use"));

        // One byte less is a language file.
        big.chop(1);
        QVERIFY(LoadLanguageFile(state, WriteLanguage(big)).ok);
        QCOMPARE(state.messages.at(1), QStringLiteral("Title"));

        QFile huge(path);
        // qint64(1) << 30 is 1,073,741,824 bytes, and the load must still report TooLarge for it.
        QVERIFY(huge.resize(qint64(1) << 30)); // sparse where the file system allows
        QCOMPARE(LoadLanguageFile(state, path).problem, LanguageProblem::TooLarge);
    }

    // After a good reload, the file is replaced by 120 numbered entries, which lack needed ones
    // such as 124. The reload fails, shows one error naming 124 and keeps the applied texts.
    void reloadRefusesAnIncompleteFile()
    {
        QTemporaryDir program;
        const QString path = LanguageFilePath(program.path(), QStringLiteral("en"));
        QVERIFY(WriteBytes(path, WholeFile("\"Title\"")));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("en");
        FakeView view;
        QVERIFY(ReloadLanguage(state, view));
        QVERIFY(WriteBytes(path, NumberedEntries(120, "x")));
        QVERIFY(!ReloadLanguage(state, view));
        QCOMPARE(view.languageApplied, 1);
        QCOMPARE(state.messages.at(1), QStringLiteral("Title"));
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Error);
        QVERIFY(view.messages[0].text.contains(QStringLiteral("124 (")));
    }

    // Entry 144 of the loaded file is the text shown while the user edits. After the file is
    // rewritten, EditLanguageFile opens it through the view and shows that text, loaded before the
    // edit, in an information box. It reloads once the box returns: entry 1 becomes the edited
    // text and the view applies the texts once.
    void editLanguageFile()
    {
        QTemporaryDir program;
        const QString path = LanguageFilePath(program.path(), QStringLiteral("fr"));
        QVERIFY(WriteBytes(path, NumberedEntries(143, "e") + "\"Press OK when done\"\r\n"));
        SharedState state;
        state.programFolder = program.path();
        state.languageCode = QStringLiteral("fr");
        QVERIFY(LoadLanguage(state).ok);
        // The user edits the file while the message box is open.
        QVERIFY(WriteBytes(path, WholeFile("\"Edited\"")));

        FakeView view;
        EditLanguageFile(state, view);
        QCOMPARE(view.opened, QStringList{path});
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Information);
        QCOMPARE(view.messages[0].title, QStringLiteral("KovraPage"));
        QCOMPARE(view.messages[0].text, QStringLiteral("Press OK when done"));
        QCOMPARE(view.languageApplied, 1);
        QCOMPARE(state.messages.at(1), QStringLiteral("Edited"));
        QCOMPARE(state.messages.at(2), QStringLiteral("e2"));
    }
};

// Runs the tests without a GUI application object, since no widget is created here.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_language_file.moc"
