/*
 * Data-driven Qt tests of MakeOutputStem and PublicationStem, which turn a title into the
 * lower-case stem that output file names are built from. Each *_data slot fills rows of input and
 * expected output, and its partner slot fetches one row at a time and compares.
 * oneCharacterPerCharacter then feeds one title holding a whole character range and checks that
 * the stem keeps the title's length and uses only digits, a to z, hyphen and underscore.
 */
#include "html/output_stem.h"

#include <QTest>

using namespace kovra;

class TestOutputStem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected stems show the rules. Letters go to lower case, and digits and hyphens stay.
    // Spaces and punctuation become underscores. Each accented vowel becomes its plain vowel,
    // while most other non-ASCII letters become an underscore. A few other characters map to a
    // letter instead, as the no-break space and look-alike rows show.
    void stems_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        QTest::newRow("plain title") << "HTML Title"
                                     << "html_title";
        QTest::newRow("Italian vowels")
            << QStringLiteral("Citt\u00E0 pi\u00F9 bella") << "citta_piu_bella";
        QTest::newRow("all six accented vowels, capitals too")
            << QStringLiteral("\u00E9\u00E8\u00E0\u00EC\u00F2\u00F9\u00C8\u00C0\u00D9")
            << "eeaioueau";
        QTest::newRow("other accented letters") << QStringLiteral("For\u00EAt") << "for_t";
        QTest::newRow("umlaut") << QStringLiteral("M\u00FCller") << "m_ller";
        // A no-break space is not treated as a space: it maps to a letter, so the stem is "aab"
        // and not "a_b".
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << "aab";
        QTest::newRow("trade mark, en dash, pound")
            << QStringLiteral("\u2122\u2013\u00A3") << "ouu";
        QTest::newRow("Windows-1252 look-alikes")
            << QStringLiteral(
                   "\u02C6\u2030\u0192\u201E\u2020\u00A6\u2039\u00A1\u201C\u201D\u00A2\u00A7\u0161")
            << "eeaaaaiioooou";
        QTest::newRow("capital S with caron folds through lower case")
            << QStringLiteral("\u0160") << "u";
        QTest::newRow("hyphen and digits stay") << "Part-2 of 10"
                                                << "part-2_of_10";
        QTest::newRow("punctuation") << "a/b\\c:d.e'f&g?h"
                                     << "a_b_c_d_e_f_g_h";
        // Outer spaces are not trimmed. Each space becomes its own underscore, so two leading
        // spaces give two underscores.
        QTest::newRow("outer spaces") << "  Title "
                                      << "__title_";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("Greek and Cyrillic") << QStringLiteral("\u03A9\u0416x") << "__x";
        // U+1F600 takes two UTF-16 units in a QString yet yields a single underscore, so the
        // mapping works on code points and not on units.
        QTest::newRow("character outside the BMP is one character")
            << QStringLiteral("a\U0001F600b") << "a_b";
        // An unpaired high surrogate counts as one character and becomes an underscore.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("b") << "_b";
    }
    void stems()
    {
        QFETCH(QString, title);
        QFETCH(QString, stem);
        QCOMPARE(MakeOutputStem(title), stem);
    }

    // The stem a publication is named by: the title's when it names something, else the
    // project's, else a fixed word.
    void publicationStem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("stem");
        QTest::newRow("Latin title") << "Annual Report"
                                     << "Other"
                                     << "annual_report";
        // One digit is enough for the title to name something. The CJK character becomes one
        // underscore and the space another, giving "__2024".
        QTest::newRow("a digit is enough") << QStringLiteral("\u5E74 2024") << "Other"
                                           << "__2024";
        // A title whose stem holds only underscores names nothing, so the project name's stem is
        // used instead.
        QTest::newRow("Chinese title")
            << QStringLiteral("\u5E74\u5EA6\u62A5\u544A") << "Quarterly_Notes"
            << "quarterly_notes";
        QTest::newRow("Russian title")
            << QStringLiteral("\u041E\u0442\u0447\u0451\u0442") << "Notes"
            << "notes";
        // Hyphens survive in a stem but do not count as naming something, so this title also falls
        // back to the project name.
        QTest::newRow("only punctuation and hyphens") << "-- ! --"
                                                      << "Notes"
                                                      << "notes";
        QTest::newRow("empty title") << ""
                                     << "Notes"
                                     << "notes";
        // When neither the title nor the project name names anything, the fixed word "document" is
        // used.
        QTest::newRow("neither names anything") << QStringLiteral("\u03A9") << ""
                                                << "document";
    }
    void publicationStem()
    {
        QFETCH(QString, title);
        QFETCH(QString, projectName);
        QFETCH(QString, stem);
        QCOMPARE(PublicationStem(title, projectName), stem);
    }

    void oneCharacterPerCharacter()
    {
        QString title;
        // Surrogate units are skipped so that no two of them join into one code point, which keeps
        // the title-to-stem length comparison one to one.
        for (char16_t c = 0x20; c < 0x2200; ++c) {
            if (!QChar::isSurrogate(c))
                title.append(QChar(c));
        }
        const QString stem = MakeOutputStem(title);
        // Equal lengths prove one stem character per title character; a character dropped or
        // expanded anywhere in the range fails here.
        QCOMPARE(stem.size(), title.size());
        // The offending output character is passed as the failure message, so a failing run shows
        // which character fell outside the allowed set.
        for (const QChar c : stem)
            QVERIFY2(c.isDigit() || (c >= u'a' && c <= u'z') || c == u'-' || c == u'_',
                     qPrintable(QString(c)));
    }
};

// Q_OBJECT in a .cpp file needs the moc output that the next line includes; the generated main
// runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestOutputStem)
#include "tst_output_stem.moc"
