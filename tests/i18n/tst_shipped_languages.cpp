/*
 * Checks the shipped language files for English, Italian, French and Spanish. The source copy must
 * be valid UTF-8, and the copy in the program folder must load through LoadLanguage with exactly
 * HighestEntry entries, none blank and none holding a replacement character. Each translation must
 * fill in the same "%1".."%9" placeholders as the English file, and the built-in English texts of
 * the program messages must match Lang_en.txt. A few fixed entries are then compared with known
 * words, and two pairs of prompts must differ.
 */
#include "core/message_entries.h"
#include "core/message_texts.h"
#include "core/shared_state.h"
#include "html/publish_check.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <array>

using namespace kovra;

namespace {

// Every entry the programs show, and the words of the published pages' navigation.
constexpr std::array UsedEntries{
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  13,  14,  15,  17,  19,  20,  23,  24,
    25,  26,  28,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  42,  43,  44,  45,  49,  50,
    51,  53,  55,  63,  64,  65,  66,  67,  68,  69,  71,  72,  74,  77,  78,  79,  80,  81,  82,
    83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  94,  95,  96,  97,  98,  99,  101, 102, 103,
    104, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 124,
    125, 126, 127, 130, 132, 133, 134, 135, 136, 137, 139, 140, 141, 142, 143, 144, 146, 147, 148,
    149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167,
    168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186,
    187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205,
    206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224,
    225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243,
    244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262,
    263, 264, 265, 266, 267, 268, 269, 270,
};

// Entries are numbered from 1 to this value inclusive; the loops below index messages with these
// bounds, and a full load must report exactly this many entries read.
constexpr int HighestEntry = KeptWorkEntry::Last;

// The "%1" .. "%9" a text fills in.
QSet<QChar> Placeholders(const QString& text)
{
    QSet<QChar> found;
    // Stops one short of the end so text[i + 1] stays in range, and a trailing "%" adds nothing.
    // Only the digit is kept, so order and repeats do not matter: "%2 of %1" and "%1 of %2 (%1)"
    // both give {1, 2}, and "%10" counts as "1".
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9')
            found.insert(text[i + 1]);
    return found;
}

} // namespace

// Qt Test runs everyEntryHasText once for each row that everyEntryHasText_data adds, four times in
// all.
class TestShippedLanguages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEntryHasText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("readyText"); // entry 36, with its accents
        QTest::newRow("English") << "en"
                                 << "Ready";
        QTest::newRow("Italian") << "it"
                                 << "Pronto";
        QTest::newRow("French") << "fr" << QStringLiteral("Prêt");
        QTest::newRow("Spanish") << "es"
                                 << "Listo";
    }
    void everyEntryHasText()
    {
        QFETCH(QString, code);
        QFETCH(QString, readyText);

        // The file in the source tree is checked as raw bytes; the texts checked below come from
        // the copy in the program folder instead.
        const QString source = QStringLiteral(KOVRA_SOURCE_DIR "/languages/Lang_") + code + ".txt";
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(IsValidUtf8(file.readAll()), "shipped language files are UTF-8");

        // The copy in the program folder is what the programs read.
        SharedState state;
        state.programFolder = QStringLiteral(KOVRA_PROGRAM_DIR);
        state.languageCode = code;
        const LanguageLoadResult result = LoadLanguage(state);
        QVERIFY2(result.ok, qPrintable(result.error));
        // A load that stops early or reads extra entries fails here before any entry is looked at.
        QCOMPARE(result.entriesRead, HighestEntry);
        for (int entry = 1; entry <= HighestEntry; ++entry)
            QVERIFY2(!state.messages.at(entry).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("entry %1 is empty").arg(entry)));
        // Repeats the blank check over the listed entries with its own failure text, so a blank
        // entry the programs show is reported as such.
        for (int entry : UsedEntries)
            QVERIFY2(!state.messages.at(entry).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("used entry %1 is empty").arg(entry)));
        // A replacement character shows that some bytes in the file did not decode to text.
        for (int entry = 1; entry <= HighestEntry; ++entry)
            QVERIFY2(!state.messages.at(entry).contains(QChar::ReplacementCharacter),
                     qPrintable(QStringLiteral("entry %1 is not clean text").arg(entry)));

        // A translation fills in the same values as the English text, or a message would lose
        // its file name or line count.
        SharedState english;
        english.programFolder = state.programFolder;
        english.languageCode = QStringLiteral("en");
        // English is the reference for the placeholder check; on the English row it is compared
        // with itself and passes trivially.
        QVERIFY(LoadLanguage(english).ok);
        for (int entry = 1; entry <= HighestEntry; ++entry)
            QVERIFY2(Placeholders(state.messages.at(entry)) ==
                         Placeholders(english.messages.at(entry)),
                     qPrintable(QStringLiteral("entry %1 fills in other values than the English "
                                               "one")
                                    .arg(entry)));

        // The words a language file made before the programs' messages existed falls back to
        // are the shipped English ones.
        for (int entry = ProgramMessage::First; entry <= ProgramMessage::Last; ++entry)
            QVERIFY2(EnglishTextOf(entry) == english.messages.at(entry),
                     qPrintable(QStringLiteral("entry %1: the built-in English text differs from "
                                               "Lang_en.txt")
                                    .arg(entry)));

        // readyText holds entry 36 in this language, for example "Prêt" on the French row.
        QCOMPARE(state.messages.at(36), readyText);
        QCOMPARE(state.serviceName, QStringLiteral("MySite"));
        // The address prompts are told apart by their captions, so they must differ.
        QVERIFY(state.messages.at(43) != state.messages.at(44));
        // Entries 84 and 85 are a second pair of prompts held to the same rule.
        QVERIFY(state.messages.at(84) != state.messages.at(85));
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestShippedLanguages)
#include "tst_shipped_languages.moc"
