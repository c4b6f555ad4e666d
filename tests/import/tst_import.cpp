/*
 * Drives ImportDocument against a FakeView and a temporary program folder, for .txt files in two
 * encodings and two line ends and for .rtf, .pdf, .doc, .docx and .odt files. Each test queues the
 * path the open dialog answers with, runs the import, then checks the editor text, the status
 * fields, the title and project names taken from the first line, the messages shown and whether
 * the scratch file exists. init resets the shared state and its messages and removes the scratch
 * file before each test; cleanup removes a pdftotext script and the converter environment
 * variables afterwards. Shell scripts written into the folder run as converters to check their
 * arguments, a converter that hangs, and a nested Open refused while the window keeps handling
 * events.
 */
#include "commands/document_commands.h"
#include "core/message_entries.h"
#include "core/shared_state.h"
#include "import/converters.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "support/fake_view.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kovra;

namespace {

// Joins the compile-time fixtures folder with name; nothing checks that the file exists.
QString FixturePath(const QString& name)
{
    return QStringLiteral(KOVRA_FIXTURES_DIR "/import/") + name;
}

// The source text of every fixture as the editor must hold it.
QString ReportText()
{
    // A missing report.txt aborts the whole run with qFatal rather than failing one test, as most
    // import comparisons depend on it.
    QFile file(FixturePath(QStringLiteral("report.txt")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("report.txt missing");
    // Passed through NormalizeLineEnds so the expected text has the line ends the editor is
    // compared against, whichever line ends the file itself has.
    return NormalizeLineEnds(QString::fromUtf8(file.readAll()));
}

// Sets only the entries the import shows, in English, so status and message texts can be compared
// literally.
void SetMessages(SharedState& state)
{
    state.messages.set(36, QStringLiteral("Ready"));
    state.messages.set(37, QStringLiteral("Document opened"));
    state.messages.set(42, QStringLiteral("Document Length :"));
    state.messages.set(88, QStringLiteral("Open a document"));
    state.messages.set(89, QStringLiteral("Documents"));
    state.messages.set(120, QStringLiteral("The word processor could not convert the document."));
    state.messages.set(146, QStringLiteral("The PDF document could not be converted."));
    state.messages.set(147, QStringLiteral("Converting..."));
    state.messages.set(Msg::ReadByBuiltInReader, QStringLiteral("Built-in reader"));
    state.messages.set(Msg::ReadByLibreOffice, QStringLiteral("LibreOffice"));
    state.messages.set(Msg::BuiltInReaderDeclined, QStringLiteral("LibreOffice, declined:"));
    state.messages.set(Msg::DeclinedNotADocument, QStringLiteral("not a document"));
    state.messages.set(Msg::DeclinedDamaged, QStringLiteral("damaged"));
    state.messages.set(Msg::DeclinedEncrypted, QStringLiteral("password-protected"));
    state.messages.set(Msg::DeclinedUnsupported, QStringLiteral("unsupported"));
    // %1 and %2 take the file name and the reason: with DeclinedNotADocument this gives "Cannot
    // read broken.docx: not a document.", as brokenWordDocument expects.
    state.messages.set(KeptWorkEntry::DocumentUnreadable, QStringLiteral("Cannot read %1: %2."));
    state.messages.set(KeptWorkEntry::ReaderAlsoDeclined, QStringLiteral("Nor the reader:"));
}

// Prepends a shebang line and adds the owner's execute permission; returns false if the file
// cannot be created or the permission cannot be set.
bool WriteScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// A process has ended when /proc no longer lists it or lists it as a zombie.
bool ProcessGone(qint64 pid)
{
    // Polls every 50 ms for up to five seconds, as a stopped process can take a moment to
    // disappear; false means it was still running.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A stat file that cannot be opened counts as the process having ended.
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        // The command name in stat sits in parentheses and may contain spaces or ")", so the state
        // letter is found after the last ")": in "123 (sleep) Z 1", close + 2 lands on "Z".
        const qsizetype close = line.lastIndexOf(')');
        if (close > 0 && line.mid(close + 2, 1) == "Z")
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Records what the window showed while the converter ran, and tries to open a second document
// from inside the wait as an impatient user would.
class WaitingView : public test::FakeView
{
public:
    // Left null the view only records blinking; set, the first event pass starts a nested import
    // on this state.
    SharedState* state = nullptr;
    // Latches true once blinking was seen in any event pass.
    bool blinkedWhileWaiting = false;
    // Counts nested imports started, so only the first event pass starts one.
    int nestedImports = 0;
    // Starts true so that a refused nested import shows up as false.
    bool nestedResult = true;

    void ProcessEvents() override
    {
        FakeView::ProcessEvents();
        blinkedWhileWaiting = blinkedWhileWaiting || blinking;
        // The count goes up before the call, so event passes inside the nested import cannot start
        // a third one.
        if (state && nestedImports == 0) {
            ++nestedImports;
            nestedResult = ImportDocument(*state, *this);
        }
    }
};

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder; // the program folder of each test
    // Replaced by a fresh value in init, so nothing a test sets carries over to the next.
    SharedState m_state;

    // Derived from programFolder, so it is only meaningful after init has set the folder.
    QString Scratch() const { return ScratchFilePath(m_state.programFolder); }

    // A copy of a fixture under another name, in a folder that is cleaned up with the test.
    QString CopyFixture(const QString& fixture, const QString& name)
    {
        // Copies go under docs/ in the temporary folder; mkpath also creates folders that name
        // holds, such as "my docs".
        const QString path = m_folder.filePath(QStringLiteral("docs/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QFile::copy does not overwrite an existing file, and several rows reuse a name such as
        // report.txt, so the old copy is removed first.
        QFile::remove(path);
        if (!QFile::copy(FixturePath(fixture), path))
            qFatal("cannot copy %s", qPrintable(fixture));
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // Clears project names and any other field a previous test set.
        m_state = SharedState();
        m_state.programFolder = m_folder.path();
        SetMessages(m_state);
        // Starting without a scratch file lets tests tell whether the import created or kept one.
        QFile::remove(Scratch());
    }

    void cleanup()
    {
        // pdfConverterArguments writes a pdftotext script into the program folder, which comes
        // first; left there it would run for later PDF imports.
        QFile::remove(m_folder.filePath(QStringLiteral("pdftotext")));
        // converterFromEnvironment sets KOVRA_PDFTOTEXT; unsetting both variables keeps the
        // defaults for the next test.
        qunsetenv("KOVRA_PDFTOTEXT");
        qunsetenv("KOVRA_SOFFICE");
    }

    // Every kind of document reaches the editor as the same text, with the title and project
    // names taken from its first line.
    void importsDocument_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trailer"); // what the converter adds at the end
        QTest::addColumn<QString>("status");  // the progress status afterwards
        // A null QString, so the expected text is exactly ReportText with nothing added.
        const QString none;
        QTest::newRow("txt UTF-8 LF") << "report.txt"
                                      << "report.txt" << none << "Ready";
        QTest::newRow("txt UTF-8 CR LF") << "report_crlf.txt"
                                         << "report.txt" << none << "Ready";
        QTest::newRow("txt Windows-1252 LF") << "report_cp1252.txt"
                                             << "report.txt" << none << "Ready";
        QTest::newRow("txt Windows-1252 CR LF") << "report_cp1252_crlf.txt"
                                                << "report.txt" << none << "Ready";
        // The upper-case ending still reads as text; the title comes from the first line, not the
        // file name.
        QTest::newRow("ending compared in lower case") << "report.txt"
                                                       << "NOTES.TXT" << none << "Ready";
        QTest::newRow("rtf by LibreOffice") << "report.rtf"
                                            << "report.rtf" << none << "Ready";
        // A .rtf ending with plain text inside still arrives as the same text.
        QTest::newRow("rtf ending, plain text inside") << "report.txt"
                                                       << "plain.rtf" << none << "Ready";
        // pdftotext ends every page with a form feed, which becomes a line end.
        QTest::newRow("pdf by LibreOffice") << "report.pdf"
                                            << "report.pdf"
                                            << "\r\n"
                                            << "Ready";
        // The status names the reader that produced the text; the .txt, .rtf and .pdf rows end
        // with the Ready entry instead.
        QTest::newRow("doc by LibreOffice") << "report.doc"
                                            << "report.doc" << none << "LibreOffice";
        // The file name holds a blank and an upper-case ending; the title and project names still
        // come from the text.
        QTest::newRow("docx by the built-in reader")
            << "report.docx"
            << "Report 2009.DOCX" << none << "Built-in reader";
        QTest::newRow("odt by the built-in reader") << "report.odt"
                                                    << "report.odt" << none << "Built-in reader";
    }
    void importsDocument()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, trailer);
        QFETCH(QString, status);
        test::FakeView view;
        view.text = QStringLiteral("previous document");
        view.openFileAnswers.enqueue(CopyFixture(fixture, name));

        QVERIFY(ImportDocument(m_state, view));

        const QString expected = ReportText() + trailer;
        QCOMPARE(view.EditorText(), expected);
        // The Totals status is entry 42 followed by the length of the editor text, trailer
        // included: a 100-character text gives "Document Length : 100".
        QCOMPARE(view.StatusText(StatusField::Totals),
                 QStringLiteral("Document Length : %1").arg(expected.size()));
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("Annual Report 2009"));
        // From the title "Annual Report 2009" blanks become underscores, and ".prj" is added for
        // the project path and file name.
        QCOMPARE(m_state.projectName, QStringLiteral("Annual_Report_2009"));
        QCOMPARE(m_state.projectPath, QStringLiteral("Annual_Report_2009.prj"));
        QCOMPARE(m_state.projectFileName, QStringLiteral("Annual_Report_2009.prj"));
        QCOMPARE(view.StatusText(StatusField::Progress), status);
        QVERIFY(!view.blinking);
        QVERIFY(view.messages.isEmpty());
        QVERIFY(QFile::exists(Scratch())); // left for the next step
    }

    // A .docx or .odt needs no LibreOffice.
    void officeDocumentWithoutLibreOffice()
    {
        test::FakeView view;
        view.openFileAnswers.enqueue(
            CopyFixture(QStringLiteral("report.odt"), QStringLiteral("report.odt")));
        ConverterSettings settings;
        // An office program that cannot be found shows the .odt is read without it.
        settings.office = QStringLiteral("no-such-office-program");

        QVERIFY(ImportDocument(m_state, view, settings));

        QCOMPARE(view.EditorText(), ReportText());
        QCOMPARE(view.StatusText(StatusField::Progress), QStringLiteral("Built-in reader"));
        QVERIFY(view.messages.isEmpty());
    }

    // What the built-in reader declines goes to LibreOffice; the status, or the message when
    // LibreOffice fails as well, says why.
    void declinedOfficeDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("said"); // in the status when imported, else in the message
        // A list numbered in words is declined by the built-in reader here, so LibreOffice reads
        // it and the status adds the reason "unsupported".
        QTest::newRow("a numbering in words, read by LibreOffice")
            << test::MakeDocx(
                   "<w:p><w:r><w:t>ANNUAL REPORT 2009</w:t></w:r></w:p><w:p><w:pPr><w:numPr>"
                   "<w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>item"
                   "</w:t></w:r></w:p>",
                   {{"numbering.xml",
                     QByteArray("<w:numbering ") + test::WordNamespaces +
                         "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
                         "w:val=\"1\"/><w:numFmt w:val=\"cardinalText\"/><w:lvlText "
                         "w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\">"
                         "<w:abstractNumId w:val=\"0\"/></w:num></w:numbering>"}})
            << true << "LibreOffice, declined: unsupported";
        // The bytes built here make the built-in reader answer password-protected and LibreOffice
        // fail as well, so the message carries the ReaderAlsoDeclined entry and that reason.
        QTest::newRow("password-protected, LibreOffice fails as well")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(2000, '\0') +
                   QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28)
            << false << "Nor the reader: password-protected";
    }
    void declinedOfficeDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, imported);
        QFETCH(QString, said);
        // Written with a .docx ending whatever the bytes are, so the built-in reader is tried
        // first.
        const QString path = m_folder.filePath(QStringLiteral("declined.docx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        test::FakeView view;
        view.openFileAnswers.enqueue(path);

        QCOMPARE(ImportDocument(m_state, view), imported);

        if (imported) {
            QVERIFY(view.messages.isEmpty());
            // Only the start is compared, as the text LibreOffice makes of the numbered item is
            // not checked.
            QVERIFY(view.EditorText().startsWith(QLatin1String("ANNUAL REPORT 2009\r\n")));
            QCOMPARE(view.StatusText(StatusField::Progress), said);
        } else {
            QCOMPARE(view.messages.size(), 1);
            QVERIFY(
                view.messages[0].text.startsWith(m_state.messages.at(Msg::OfficeConversionFailed)));
            QVERIFY2(view.messages[0].text.contains(said), qPrintable(view.messages[0].text));
            // Progress returns to the Ready entry after the failure.
            QCOMPARE(view.StatusText(StatusField::Progress), QStringLiteral("Ready"));
        }
    }

    // Nothing is queued, so the dialog returns no file, as in cancelChangesOnlyTheStatus; only the
    // request it received is checked.
    void asksForADocument()
    {
        test::FakeView view;
        ImportDocument(m_state, view);
        QCOMPARE(view.fileRequests.size(), 1);
        const FileDialogRequest& request = view.fileRequests.first();
        QCOMPARE(request.title, QStringLiteral("Open a document"));
        // The filter text is entry 89 followed by the six endings in parentheses; patterns lists
        // the same six.
        QCOMPARE(request.filterDescription, QStringLiteral("Documents (doc;docx;odt;txt;pdf;rtf)"));
        QCOMPARE(request.patterns,
                 QStringList({"*.doc", "*.docx", "*.odt", "*.txt", "*.pdf", "*.rtf"}));
        QCOMPARE(request.initialFolder, m_state.programFolder);
        QVERIFY(request.presetName.isEmpty());
        QVERIFY(request.existingOnly);
    }

    void cancelChangesOnlyTheStatus()
    {
        test::FakeView view;
        view.text = QStringLiteral("kept text");
        view.SetOptionText(OptionField::Title, QStringLiteral("Kept Title"));
        m_state.projectName = QStringLiteral("Kept_Title");
        // An existing scratch file must survive a cancelled Open.
        QFile scratch(Scratch());
        QVERIFY(scratch.open(QIODevice::WriteOnly));
        scratch.close();

        QVERIFY(!ImportDocument(m_state, view));

        QCOMPARE(view.EditorText(), QStringLiteral("kept text"));
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("Kept Title"));
        QCOMPARE(m_state.projectName, QStringLiteral("Kept_Title"));
        QCOMPARE(view.StatusText(StatusField::Progress), QStringLiteral("Ready"));
        QVERIFY(view.messages.isEmpty());
        QVERIFY(QFile::exists(Scratch()));
    }

    // The dialog opens in the program folder, next to temp.txt: choosing it loads it rather
    // than deleting it first.
    void choosingTheScratchFileLoadsIt()
    {
        QFile scratch(Scratch());
        QVERIFY(scratch.open(QIODevice::WriteOnly));
        // The lines already end in CR LF and the editor gets them unchanged; the title is the
        // first line in title case.
        scratch.write("ANNUAL REPORT 2009\r\nSecond line\r\n");
        scratch.close();
        test::FakeView view;
        view.openFileAnswers.enqueue(Scratch());

        QVERIFY(ImportDocument(m_state, view));

        QCOMPARE(view.EditorText(), QStringLiteral("ANNUAL REPORT 2009\r\nSecond line\r\n"));
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("Annual Report 2009"));
        QVERIFY(view.messages.isEmpty());
    }

    // A failed conversion shows its message, leaves the editor empty and the title and project
    // names as they were.
    void failedConversion_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pdfToText");
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("detail");
        // Empty converter names leave the defaults in place, so this row runs the real pdftotext
        // on a damaged file.
        QTest::newRow("corrupt pdf") << "corrupt.pdf"
                                     << "corrupt.pdf"
                                     << ""
                                     << "" << 146 << "";
        // The detail checked is the converter's name, which the message must contain.
        QTest::newRow("pdftotext missing") << "report.pdf"
                                           << "report.pdf"
                                           << "/nonexistent/pdftotext"
                                           << "" << 146 << "pdftotext";
        QTest::newRow("soffice missing")
            << "report.doc"
            << "report.doc"
            << ""
            << "no-such-office-program" << 120 << "no-such-office-program";
        // No fixture: the path names a file never created; entry -1 skips the opening check and
        // only the file name must appear.
        QTest::newRow("missing source file") << ""
                                             << "gone.txt"
                                             << ""
                                             << "" << -1 << "gone.txt";
    }
    void failedConversion()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, pdfToText);
        QFETCH(QString, office);
        QFETCH(int, entry);
        QFETCH(QString, detail);
        test::FakeView view;
        view.text = QStringLiteral("previous document");
        view.SetOptionText(OptionField::Title, QStringLiteral("Previous"));
        m_state.projectName = QStringLiteral("Previous");
        // With no fixture the path points into the folder at a name nothing wrote.
        view.openFileAnswers.enqueue(fixture.isEmpty() ? m_folder.filePath(name)
                                                       : CopyFixture(fixture, name));
        ConverterSettings settings;
        settings.pdfToText = pdfToText;
        settings.office = office;

        QVERIFY(!ImportDocument(m_state, view, settings));

        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Error);
        QCOMPARE(view.messages[0].title, QStringLiteral("KovraPage"));
        // entry is -1 for the missing file, whose message has no fixed opening to compare.
        if (entry >= 0)
            QVERIFY2(view.messages[0].text.startsWith(m_state.messages.at(entry)),
                     qPrintable(view.messages[0].text));
        QVERIFY2(view.messages[0].text.contains(detail), qPrintable(view.messages[0].text));
        QCOMPARE(view.EditorText(), QString());
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("Previous"));
        QCOMPARE(m_state.projectName, QStringLiteral("Previous"));
        QCOMPARE(view.StatusText(StatusField::Progress), QStringLiteral("Ready"));
        QVERIFY(!view.blinking);
        // Unlike a successful import, a failed one leaves no scratch file behind.
        QVERIFY(!QFile::exists(Scratch()));
    }

    // The editor holds HTML source. The text of a document that is not a .txt file is plain
    // text: its "&", "<" and ">" enter as character references, so it publishes as written. A
    // .txt file is HTML source as the user wrote it. The title is the document's own words.
    void plainTextIsEscaped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // Each "&" becomes "&amp;", "<" becomes "&lt;" and ">" becomes "&gt;", so "a < b && b > c"
        // becomes "a &lt; b &amp;&amp; b &gt; c".
        const QString escaped =
            QStringLiteral("Tom &amp; Jerry &lt;angle&gt;\r\nIf a &lt; b &amp;&amp; b &gt; c");
        QTest::newRow("rtf") << "story.rtf"
                             << QByteArray("{\\rtf1\\ansi Tom & Jerry <angle>\\par If a < b && "
                                           "b > c}")
                             << escaped;
        // The .docx and .odt texts end each paragraph with CR LF, so they have one more line end
        // than the .rtf.
        QTest::newRow("docx") << "story.docx"
                              << test::MakeDocx("<w:p><w:r><w:t>Tom &amp; Jerry &lt;angle&gt;"
                                                "</w:t></w:r></w:p><w:p><w:r><w:t>If a &lt; b "
                                                "&amp;&amp; b &gt; c</w:t></w:r></w:p>")
                              << escaped + QStringLiteral("\r\n");
        QTest::newRow("odt") << "story.odt"
                             << test::MakeOdt("<text:p>Tom &amp; Jerry &lt;angle&gt;</text:p>"
                                              "<text:p>If a &lt; b &amp;&amp; b &gt; c</text:p>")
                             << escaped + QStringLiteral("\r\n");
        // A .txt file keeps its raw characters, as it is HTML source already.
        QTest::newRow("txt stays markup")
            << "story.txt" << QByteArray("Tom & Jerry <angle>\r\nIf a < b && b > c")
            << "Tom & Jerry <angle>\r\nIf a < b && b > c";
    }
    void plainTextIsEscaped()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString path = m_folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        test::FakeView view;
        view.openFileAnswers.enqueue(path);

        QVERIFY(ImportDocument(m_state, view));

        QCOMPARE(view.EditorText(), expected);
        // The title uses the document's words, not the escaped text: "Tom & Jerry <angle>" gives
        // "Tom  Jerry Angle", with the "&" dropped between two blanks and the angle brackets gone.
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("Tom  Jerry Angle"));
    }

    // A .docx that is no word-processor document, or a damaged one, is said to be so in one
    // message, whether LibreOffice is there or not: LibreOffice is not what is missing.
    void brokenWordDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: the fixture broken.docx
        QTest::addColumn<QString>("office");   // empty: the one on PATH
        QTest::addColumn<QString>("said");
        const QByteArray text = "This is plain text, saved with a .docx ending.\n";
        const QByteArray zip = test::MakeZip({{"notes.txt", "not a document"}});
        const QByteArray sheet =
            test::MakeZip({{"[Content_Types].xml",
                            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                            "content-types\"/>"},
                           {"xl/workbook.xml", "<workbook/>"}});
        // Each broken form runs once with the office program on PATH and once with a name that
        // cannot be found; the message must be the same both times.
        for (const char* office : {"", "no-such-office-program"}) {
            const char* with = *office ? "no LibreOffice" : "LibreOffice there";
            QTest::addRow("not a ZIP, %s", with)
                << text << office << "Cannot read broken.docx: not a document.";
            QTest::addRow("ZIP without a document, %s", with)
                << zip << office << "Cannot read broken.docx: not a document.";
            QTest::addRow("ZIP without word/document.xml, %s", with)
                << sheet << office << "Cannot read broken.docx: not a document.";
            // An empty byte array selects the fixture broken.docx, which the expected message
            // calls damaged.
            QTest::addRow("truncated ZIP, %s", with)
                << QByteArray() << office << "Cannot read broken.docx: damaged.";
        }
    }
    void brokenWordDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, office);
        QFETCH(QString, said);
        // For the fixture nothing is written; otherwise the bytes replace the file's contents.
        const QString path = bytes.isEmpty() ? CopyFixture(QStringLiteral("broken.docx"),
                                                           QStringLiteral("broken.docx"))
                                             : m_folder.filePath(QStringLiteral("broken.docx"));
        // The QFile closes when this block ends, so the bytes are on disk before the import reads
        // them.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        test::FakeView view;
        view.openFileAnswers.enqueue(path);
        ConverterSettings settings;
        settings.office = office;

        QVERIFY(!ImportDocument(m_state, view, settings));

        QCOMPARE(view.messages.size(), 1);
        // The message is compared whole: DocumentUnreadable filled with the file name and the
        // reason, with nothing about LibreOffice.
        QCOMPARE(view.messages[0].text, said);
        QCOMPARE(view.EditorText(), QString());
        QCOMPARE(view.StatusText(StatusField::Progress), QStringLiteral("Ready"));
    }

    // The converters can be named in the environment, as kovrapage-publish and the window use it.
    void converterFromEnvironment()
    {
        // No settings are passed, so ImportDocument takes pdftotext from this variable; the
        // missing program's name must appear in the message.
        qputenv("KOVRA_PDFTOTEXT", "/nonexistent/pdftotext-from-env");
        test::FakeView view;
        view.openFileAnswers.enqueue(
            CopyFixture(QStringLiteral("report.pdf"), QStringLiteral("report.pdf")));
        QVERIFY(!ImportDocument(m_state, view));
        QCOMPARE(view.messages.size(), 1);
        QVERIFY(view.messages[0].text.contains(QStringLiteral("pdftotext-from-env")));
    }

    // A converter that never finishes is stopped with everything it started; the window kept
    // handling events and blinking meanwhile, and a second Open during the wait was refused.
    void hangingConverter_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("entry");
        QTest::newRow("pdftotext") << "report.pdf" << 146;
        QTest::newRow("soffice") << "report.doc" << 120;
    }
    void hangingConverter()
    {
        QFETCH(QString, fixture);
        QFETCH(int, entry);
        // The script writes its own pid and its background sleep's pid here, so the test can check
        // both were stopped.
        const QString pids = m_folder.filePath(QStringLiteral("pids"));
        QFile::remove(pids);
        // The script's name contains a blank, so the converter path is run with a blank in it.
        const QString program = m_folder.filePath(QStringLiteral("hanging converter"));
        // sleep 60 runs in the background and the shell waits on it, so the converter outlasts the
        // 1.5 s limit; "$$ $!" records the shell's pid and the sleep's.
        QVERIFY(WriteScript(program, "sleep 60 &\necho $$ $! > '" + pids.toUtf8() + "'\nwait\n"));

        WaitingView view;
        // With state set, the view's first event pass tries a second import during the wait.
        view.state = &m_state;
        view.text = QStringLiteral("previous document");
        view.openFileAnswers.enqueue(CopyFixture(fixture, fixture));
        ConverterSettings settings;
        settings.pdfToText = program;
        settings.office = program;
        // Both limits are set because the .pdf row runs the script as pdftotext and the .doc row
        // runs it as the office program.
        settings.pdfTimeLimitMs = 1500;
        settings.officeTimeLimitMs = 1500;

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ImportDocument(m_state, view, settings));
        // Ten seconds allows the 1.5 s limit plus stopping both processes, well below the 60 s
        // sleep.
        QVERIFY(clock.elapsed() < 10000);

        QCOMPARE(view.messages.size(), 1);
        QVERIFY(view.messages[0].text.startsWith(m_state.messages.at(entry)));
        QCOMPARE(view.EditorText(), QString());
        // More than ten event passes show the wait kept handling events rather than blocking.
        QVERIFY(view.processEventsCalls > 10);
        QVERIFY(view.blinkedWhileWaiting);
        QVERIFY(!view.blinking);
        // The nested import was tried once and returned false; fileRequests holds only the outer
        // request, so it opened no dialog.
        QCOMPARE(view.nestedImports, 1);
        QVERIFY(!view.nestedResult);
        QCOMPARE(view.fileRequests.size(), 1); // the nested Open asked nothing
        // importRunning must be false again once the outer import returns.
        QVERIFY(!m_state.importRunning);

        QFile pidFile(pids);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        // simplified drops the trailing newline, leaving "shellpid sleeppid" to split into two.
        const QList<QByteArray> started = pidFile.readAll().simplified().split(' ');
        QCOMPARE(started.size(), 2);
        // ProcessGone waits up to five seconds for each pid, so a process stopped a little late
        // still passes.
        for (const QByteArray& pid : started)
            QVERIFY2(ProcessGone(pid.toLongLong()), pid.constData());
    }

    // The program folder's pdftotext comes first; it gets its arguments one by one, so paths
    // with blanks and quotes arrive as they are.
    void pdfConverterArguments()
    {
        const QString arguments = m_folder.filePath(QStringLiteral("arguments"));
        // The script prints each argument on its own line and writes two pages, each ended by a
        // form feed, into its sixth argument, the output path.
        QVERIFY(WriteScript(m_folder.filePath(QStringLiteral("pdftotext")),
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                arguments.toUtf8() +
                                "'\nprintf 'FIRST PAGE\\r\\n\\fSECOND\\r\\n\\f' > \"$6\"\n"));
        // The name holds a blank, quotes, a dollar sign and a semicolon, which arrive unchanged
        // only if the path is passed as one argument.
        const QString pdf = CopyFixture(QStringLiteral("report.pdf"),
                                        QStringLiteral("my docs/it's \"quoted\" $HOME;.pdf"));
        test::FakeView view;
        view.openFileAnswers.enqueue(pdf);

        QVERIFY(ImportDocument(m_state, view, ConverterSettings()));

        QFile file(arguments);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList received = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // It writes into a folder of the conversion's own in the program's work folder, never
        // into the scratch file's place; that folder goes when the conversion ends.
        QCOMPARE(received.size(), 6);
        // After the output path is taken, the rest must be the four options followed by the PDF
        // path.
        const QString output = received.takeLast();
        QCOMPARE(received, QStringList({"-eol", "dos", "-layout", "-q", pdf}));
        QVERIFY2(output.startsWith(WorkFolderPath(m_state.programFolder) + u'/'),
                 qPrintable(output));
        // The output's folder no longer exists once ImportDocument returns.
        QVERIFY(!QFileInfo::exists(QFileInfo(output).path()));
        // Each form feed becomes a line end: "FIRST PAGE\r\n\f" gives "FIRST PAGE\r\n\r\n".
        QCOMPARE(view.EditorText(), QStringLiteral("FIRST PAGE\r\n\r\nSECOND\r\n\r\n"));
        // The title is the first line in title case: "FIRST PAGE" gives "First Page".
        QCOMPARE(view.OptionText(OptionField::Title), QStringLiteral("First Page"));
    }

    void formatOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        // Endings are compared without regard to case: ".Rtf" and ".DOCX" map like their
        // lower-case forms.
        QTest::newRow("NOTES.TXT") << "/a/NOTES.TXT" << int(SourceFormat::Text);
        QTest::newRow("rtf") << "x.Rtf" << int(SourceFormat::RichText);
        QTest::newRow("pdf") << "x.pdf" << int(SourceFormat::Pdf);
        // .docx and .odt share OfficeXml, the built-in reader's format, while .doc is
        // WordProcessor.
        QTest::newRow("docx") << "report.docx" << int(SourceFormat::OfficeXml);
        QTest::newRow("DOCX") << "REPORT.DOCX" << int(SourceFormat::OfficeXml);
        QTest::newRow("doc") << "report.doc" << int(SourceFormat::WordProcessor);
        QTest::newRow("odt") << "x.odt" << int(SourceFormat::OfficeXml);
        // A path with no dot falls to WordProcessor, even when it reads "txt".
        QTest::newRow("no ending") << "txt" << int(SourceFormat::WordProcessor);
    }
    void formatOfPath()
    {
        QFETCH(QString, path);
        QFETCH(int, format);
        QCOMPARE(int(FormatOfPath(path)), format);
    }
};

// Runs the tests with a QCoreApplication and no GUI; the FakeView stands for the window.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
