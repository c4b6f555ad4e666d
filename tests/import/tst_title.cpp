/*
 * Tests, through Qt Test data tables, how imported text and file names become a document title and
 * how text is made ready for the editor. Each pair of slots is a data function that fills named
 * columns and a test that fetches one row and compares the result of one call.
 * KeepTitleCharacters, TitleFromText and TitleFromFileName are checked on their own.
 * TakeTitleFromText is checked end to end: a scratch file is written into a temporary program
 * folder, then the title is read back from a fake view and the shared state.
 */
#include "commands/document_commands.h"
#include "core/shared_state.h"
#include "import/editor_text.h"
#include "import/title.h"
#include "platform/program_folder.h"
#include "support/fake_view.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

class TestTitle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepTitleCharacters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kept");
        // Only ASCII letters, digits and plain blanks survive. The colon, the apostrophe and both
        // accented letters go, so "L'été" shrinks to "Lt", and the blanks, outer ones included,
        // stay as they were.
        QTest::newRow("punctuation, accents, outer spaces")
            << QString::fromUtf8("  Chapter 1: L'été  ") << QStringLiteral("  Chapter 1 Lt  ");
        // The leading tab is dropped like the dash, the euro sign and the curly quotes, so the
        // blank is the only white space kept.
        QTest::newRow("tabs and symbols")
            << QString::fromUtf8("\tA–B €5 “x”") << QStringLiteral("AB 5 x");
        // When nothing is kept the result is empty; QCOMPARE treats a null string and an empty one
        // as equal.
        QTest::newRow("nothing left") << QString::fromUtf8("—…") << QString();
    }
    void keepTitleCharacters()
    {
        QFETCH(QString, line);
        QFETCH(QString, kept);
        QCOMPARE(KeepTitleCharacters(line), kept);
    }

    void titleFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Only the first non-blank line counts, here ended by CRLF; each word gets an upper-case
        // first letter and a lower-case rest.
        QTest::newRow("upper case words")
            << QStringLiteral("ANNUAL REPORT 2009\r\nbody") << QStringLiteral("Annual Report 2009");
        QTest::newRow("mixed case, several spaces")
            << QStringLiteral("the  qUICK fox") << QStringLiteral("The  Quick Fox");
        // Lines holding only blanks or a tab are skipped, but the chosen line keeps its own
        // leading blanks.
        QTest::newRow("blank lines first") << QStringLiteral("\r\n   \r\n\t\r\n  hello world\r\nx")
                                           << QStringLiteral("  Hello World");
        // LF and a lone CR also end lines: the text splits into two empty lines, a line of two
        // blanks, then "second".
        QTest::newRow("LF and lone CR")
            << QStringLiteral("\n\r  \rsecond") << QStringLiteral("Second");
        QTest::newRow("no line with text") << QStringLiteral("\r\n  \r\n") << QString();
        QTest::newRow("empty") << QString() << QString();
        // The digit is the word's first character, so the letters after it are lowered and
        // "2009ER" becomes "2009er".
        QTest::newRow("digits start a word")
            << QStringLiteral("2009ER report") << QStringLiteral("2009er Report");
    }
    void titleFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(TitleFromText(text), title);
    }

    // A document whose text gives no title is named after its file, and after a fixed word when
    // the file's name has no title characters either: every document can be saved and published.
    void titleFromFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The folder and the ".txt" suffix go, the underscore and hyphen become blanks, and each
        // word is capitalised.
        QTest::newRow("separators become word breaks") << "/docs/my_report-2.txt"
                                                       << "My Report 2";
        // Only ".pdf" is removed; the inner dot then breaks "notes" from "v2".
        QTest::newRow("only the last suffix goes") << "notes.v2.pdf"
                                                   << "Notes V2";
        // Each accented letter is dropped and splits its word, so "Città" gives "Citt" and "più"
        // gives "Pi".
        QTest::newRow("letters outside ASCII break words")
            << QStringLiteral("/d/Città_più.rtf") << "Citt Pi";
        // Only the digits survive, so a name written without Latin letters still gives a title
        // when it holds digits.
        QTest::newRow("Chinese name with a number") << QStringLiteral("报告2024.docx") << "2024";
        // With no title characters left, the fixed word "Document" is used, as for the empty path
        // below.
        QTest::newRow("Russian name") << QStringLiteral("/home/u/Отчёт.txt") << "Document";
        QTest::newRow("Greek name") << QStringLiteral("Έκθεση.doc") << "Document";
        QTest::newRow("no name") << ""
                                 << "Document";
        // Forty "word_" pieces make a 200-character stem; the title keeps 24 words, 119
        // characters, with no trailing blank.
        QTest::newRow("a very long name is cut")
            << QStringLiteral("word_").repeated(40) + QStringLiteral(".txt")
            << QStringLiteral("Word ").repeated(23) + QStringLiteral("Word");
    }
    void titleFromFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromFileName(path), title);
    }

    void takeTitleFromText_data()
    {
        QTest::addColumn<QByteArray>("scratch");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("projectName");
        const QString doc = QStringLiteral("/in/quarterly_notes.txt");
        // The leading blank line is skipped, and the project name is the title with each blank
        // turned into an underscore.
        QTest::newRow("report") << QByteArray("\r\nANNUAL REPORT 2009\r\n") << doc
                                << QStringLiteral("Annual Report 2009")
                                << QStringLiteral("Annual_Report_2009");
        // Outer blanks survive in the title and become underscores in the project name.
        QTest::newRow("outer spaces stay")
            << QByteArray("  Chapter 1: L'\xc3\xa9t\xc3\xa9  \r\n") << doc
            << QStringLiteral("  Chapter 1 Lt  ") << QStringLiteral("__Chapter_1_Lt__");
        // The byte after "caf" leaves no title character, so only "Caf" is kept before the
        // capitalised "Noir".
        QTest::newRow("Windows-1252 scratch file")
            << QByteArray("caf\xe9 NOIR\n") << doc << QStringLiteral("Caf Noir")
            << QStringLiteral("Caf_Noir");
        // The form feeds before the title do not reach it: the text still yields "Title".
        QTest::newRow("page break of a PDF") << QByteArray("\f\r\n\x0cTITLE\r\n") << doc
                                             << QStringLiteral("Title") << QStringLiteral("Title");
        QTest::newRow("only blank lines: the file's name")
            << QByteArray("\r\n \r\n") << doc << QStringLiteral("Quarterly Notes")
            << QStringLiteral("Quarterly_Notes");
        // A first line with no title characters is not passed over for the next one ("Text"); the
        // file's name is used instead.
        QTest::newRow("no title characters in the first line: the file's name")
            << QByteArray("\xe2\x80\x94\r\nText\r\n") << doc << QStringLiteral("Quarterly Notes")
            << QStringLiteral("Quarterly_Notes");
        QTest::newRow("Chinese text, Latin file name")
            << QByteArray("\xe5\xb9\xb4\xe5\xba\xa6\xe6\x8a\xa5\xe5\x91\x8a\r\n") << doc
            << QStringLiteral("Quarterly Notes") << QStringLiteral("Quarterly_Notes");
        // A line that keeps only a blank counts as having no title, unlike the leading blanks kept
        // in a line that has words.
        QTest::newRow("Greek words: only the blank between them is left")
            << QByteArray("\xce\x95\xcf\x84\xce\xbf\xcf\x82 \xce\xad\xce\xba\r\n") << doc
            << QStringLiteral("Quarterly Notes") << QStringLiteral("Quarterly_Notes");
        QTest::newRow("Russian text, Russian file name: a fixed word")
            << QByteArray("\xd0\x9e\xd1\x82\xd1\x87\xd1\x91\xd1\x82\r\n")
            << QStringLiteral("/in/Отчёт.docx") << QStringLiteral("Document")
            << QStringLiteral("Document");
    }
    void takeTitleFromText()
    {
        QFETCH(QByteArray, scratch);
        QFETCH(QString, document);
        QFETCH(QString, title);
        QFETCH(QString, projectName);
        // The temporary directory serves as the program folder, so the scratch file lands where
        // TakeTitleFromText reads it and is removed when the test ends.
        QTemporaryDir dir;
        SharedState state;
        state.programFolder = dir.path();
        // A known old name shows that the project name is replaced, not kept.
        state.projectName = QStringLiteral("old");
        QFile file(ScratchFilePath(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scratch);
        file.close();

        test::FakeView view;
        TakeTitleFromText(state, view, document);
        QCOMPARE(view.OptionText(OptionField::Title), title);
        QCOMPARE(state.projectName, projectName);
        const QString prj = projectName + QStringLiteral(".prj");
        // The path and the file name are both just the project name plus ".prj", with no folder.
        QCOMPARE(state.projectPath, prj);
        QCOMPARE(state.projectFileName, prj);
    }

    void makeEditorText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editor");
        QTest::newRow("clean") << QStringLiteral("a\r\nb\tc") << QStringLiteral("a\r\nb\tc");
        // LF and a lone CR both become CRLF; a CRLF already present stays one line end and is not
        // doubled.
        QTest::newRow("LF and lone CR")
            << QStringLiteral("a\nb\rc\r\n") << QStringLiteral("a\r\nb\r\nc\r\n");
        // Each form feed becomes a line end of its own, so "\r\n\f" gives two CRLFs.
        QTest::newRow("form feed is a line end")
            << QStringLiteral("p1\r\n\fp2\r\n\f") << QStringLiteral("p1\r\n\r\np2\r\n\r\n");
        // The length 10 is given because the text holds a NUL that must not end it: a, 01, b, 00,
        // c, 0b, d, 1b, e and 7f are ten units. The vertical tab and the escape are dropped like
        // the other controls.
        QTest::newRow("other controls dropped")
            << QStringView(u"a\u0001b\u0000c\u000bd\u001be\u007f", 10).toString()
            << QString::fromUtf16(u"abcde");
        // DEL and the C1 range, NEL included, are dropped; U+00A0 is a printable blank and stays.
        QTest::newRow("DEL and C1 controls dropped, no-break space kept")
            << QString::fromUtf16(u"a\u007fb\u0080c\u0085d\u009fe\u00a0f")
            << QString::fromUtf16(u"abcde\u00a0f");
        // The emoji's surrogate pair stays, while the lone high surrogate, the lone low surrogate
        // and U+FFFE and U+FFFF are dropped.
        QTest::newRow("surrogates: pairs kept, lone ones dropped")
            << QString::fromUtf16(u"\U0001F600x\xD83Dy\xDE00z\uFFFE\uFFFF")
            << QString::fromUtf16(u"\U0001F600xyz");
    }
    void makeEditorText()
    {
        QFETCH(QString, text);
        QFETCH(QString, editor);
        QCOMPARE(MakeEditorText(text), editor);
    }
};

// Runs the slots under a core application with no GUI; the moc include builds the meta-object for
// the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestTitle)
#include "tst_title.moc"
