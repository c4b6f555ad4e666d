/*
 * Tests ReadRichText, which turns RTF bytes into text with CR LF line ends, from several sides.
 * Fixtures written by real word processors are compared with hand-checked text. A table of small
 * inline documents covers Unicode escapes, code pages, symbol fonts, destinations and tables, and
 * malformed or absurdly nested input must still give its readable part. Fuzz-style slots feed
 * every prefix and randomly damaged copies of fixtures only to prove the reader returns.
 * LooksLikeRtf is checked on sniffing input, and LoadRichTextFile on choosing between RTF and
 * plain-text reading of a file.
 */
#include "import/converters.h"
#include "import/editor_text.h"
#include "import/rtf_reader.h"
#include "platform/text_codec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

namespace {

QByteArray Fixture(const char* name)
{
    // Fixtures come from the import subfolder; a missing one aborts the run through qFatal rather
    // than feeding empty bytes to the reader.
    QFile file(QStringLiteral(KOVRA_FIXTURES_DIR "/import/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", name);
    return file.readAll();
}

// The source text of the fixtures as the editor holds it.
QString ReportText()
{
    // report.txt holds the text that report.rtf and report_cp1252.txt must both yield;
    // NormalizeLineEnds gives it the same line ends as ReadRichText's output.
    return NormalizeLineEnds(QString::fromUtf8(Fixture("report.txt")));
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The report fixture must read back exactly as report.txt.
    void libreOfficeDocument() { QCOMPARE(ReadRichText(Fixture("report.rtf")), ReportText()); }

    // Documents as the word processors write them (see fixtures/import/MAKING.md).
    void writers_data()
    {
        // Each row names a fixture file and the full text it must give; list items read as bullet,
        // tab, text.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("text");
        // Bullets written in symbol fonts must come out as Unicode bullets, circles and checks
        // rather than the fonts' raw letters.
        QTest::newRow("Word: list bullets in Symbol and Wingdings, inserted symbols")
            << QStringLiteral("word_bullets.rtf")
            << QString::fromUtf8("Packing list\r\n•\tTea\r\no\tGreen tea\r\n▪\tSencha\r\n"
                                 "✓\tPassport\r\nBudget ±10 €, α version\r\n");
        // Nested cells are joined by tabs, and every row, inner or outer, gets its own line.
        QTest::newRow("Word: a table in a table cell")
            << QStringLiteral("word_nested_table.rtf")
            << QString::fromUtf8("Timetable\r\nMonday\r\nMath\t9:00\r\nArt\t11:00\r\n"
                                 "Music\t14:00\r\n\tRoom 4\r\nTuesday\tRoom 5\r\nEnd\r\n");
        // The fixture's bytes are in code page 932, a two-byte encoding.
        QTest::newRow("Word: Japanese in code page 932")
            << QStringLiteral("word_japanese.rtf")
            << QString::fromUtf8("Tokyo 東京は日本の首都です。\r\n表示: 12 €（税込）\r\n");
        QTest::newRow("WordPad: Symbol bullets and letters")
            << QStringLiteral("wordpad_bullets.rtf")
            << QString::fromUtf8("Shopping\r\n•\tBread\r\n•\tMilk\r\n"
                                 "Circle: A = πr², α + β < 180°\r\n");
        QTest::newRow("TextEdit: a code page 936 run, list bullets")
            << QStringLiteral("textedit_chinese.rtf")
            << QString::fromUtf8("Menu 菜单\r\n\t•\t你好，世界!\r\n\t•\tCafé ☕\r\n");
        // LibreOffice ends the outer row with one cell more than it has.
        QTest::newRow("LibreOffice: a table in a table cell, OpenSymbol bullets")
            << QStringLiteral("libreoffice_nested_table.rtf")
            << QString::fromUtf8("Timetable\r\nMonday\r\nMath\t9:00\r\nArt\t11:00\r\n"
                                 "\tRoom 4\t\r\nTuesday\tRoom 5\r\n•\tTea\r\n•\t中文 日本語\r\n");
    }
    void writers()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, text);
        // qPrintable's temporary lives until the end of this full expression, long enough for
        // Fixture to open the file.
        QCOMPARE(ReadRichText(Fixture(qPrintable(fixture))), text);
    }

    // Controls that reach the text, such as bytes Windows-1252 leaves unassigned, never reach
    // the editor.
    void controlCharactersDroppedAtImport()
    {
        const QByteArray rtf = R"({\rtf1\ansi a\'81b\'9dc\u133?d\u127?e\u159?f})";
        QCOMPARE(MakeEditorText(ReadRichText(rtf)), QStringLiteral("abcdef"));
    }

    void readRichText_data()
    {
        // Rows pair an inline RTF document with the exact text returned; a line end appears only
        // where the RTF asks for one.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        // Unicode and its fallbacks.
        QTest::newRow("\\u with one fallback")
            << QByteArray(R"({\rtf1\ansi caf\u233\'e9 \u8364?12 \u8212\'97 \u8220"x\u8221"})")
            << QString::fromUtf8("café €12 — “x”");
        QTest::newRow("\\uc2 skips two, \\uc0 none")
            << QByteArray(R"({\rtf1\uc2\u233 xxa\uc0\u233 b})") << QString::fromUtf8("éaéb");
        QTest::newRow("fallback counts \\'hh and control words as one")
            << QByteArray(R"({\rtf1\uc3\u233\'e9\tab x y})") << QString::fromUtf8("é y");
        QTest::newRow("\\uc is scoped by groups, skipping stops at a brace")
            << QByteArray(R"({\rtf1{\uc2\u233 a}\u233 bc{\u233}d})") << QString::fromUtf8("éécéd");
        // Negative values add 65536: -3913 becomes U+F0B7, shown as a bullet, and -10179 and -8704
        // become U+D83D and U+DE00, which combine into one emoji.
        QTest::newRow("negative \\u and a surrogate pair")
            << QByteArray(R"({\rtf1\u-3913?\u-10179?\u-8704?})") << QString::fromUtf8("•😀");
        // The same surrogate halves alone, each between letters, produce nothing.
        QTest::newRow("lone surrogates are dropped")
            << QByteArray(R"({\rtf1 a\u-10179?b\u-8704?c})") << QStringLiteral("abc");

        // \'hh in the document's or the font's code page.
        QTest::newRow("\\'e9 default Windows-1252")
            << QByteArray(R"({\rtf1 caf\'e9 \'80\'93})") << QString::fromUtf8("café €“");
        QTest::newRow("\\'e9 in code page 1251")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'e9\'c0})") << QString::fromUtf8("йА");
        QTest::newRow("code page 1250")
            << QByteArray(R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})") << QString::fromUtf8("šč");
        QTest::newRow("code page 1253")
            << QByteArray(R"({\rtf1\ansi\ansicpg1253 \'e1\'e2})") << QString::fromUtf8("αβ");
        // \pc selects code page 437 and \pca 850, so the same two bytes give different letters.
        QTest::newRow("\\pc is 437")
            << QByteArray(R"({\rtf1\pc \'82\'9b})") << QString::fromUtf8("é¢");
        QTest::newRow("\\pca is 850")
            << QByteArray(R"({\rtf1\pca \'82\'9b})") << QString::fromUtf8("éø");
        QTest::newRow("\\mac") << QByteArray(R"({\rtf1\mac \'8e})") << QString::fromUtf8("é");
        // 1361 is not among the recognised code pages, so the default stays.
        QTest::newRow("unknown \\ansicpg keeps Windows-1252")
            << QByteArray(R"({\rtf1\ansi\ansicpg1361 \'e9})") << QString::fromUtf8("é");
        // Trace: f0, the \deff0 default, gives é; \f1 with charset 204 gives й; the group's \f0
        // gives é; after the group f1 returns as й; \plain resets to the default font, giving é.
        QTest::newRow("font charset wins over the document's code page")
            << QByteArray(
                   R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fcharset204 Arial Cyr;}})"
                   R"(\'e9\f1 \'e9{\f0 \'e9}\'e9\plain\'e9})")
            << QString::fromUtf8("éйéйé");
        // A \cpg in a font table entry sets that font's code page as a charset would.
        QTest::newRow("\\cpg in the font table")
            << QByteArray(R"({\rtf1{\fonttbl{\f2\fcharset0\cpg1253 Greek;}}\f2\'e1})")
            << QString::fromUtf8("α");
        // \listtext is kept, and its \'b7 in the charset 2 font becomes a bullet.
        QTest::newRow("symbol font bullet")
            << QByteArray(
                   R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\listtext\f3\'b7\tab}Item\par})")
            << QString::fromUtf8("•\tItem\r\n");

        // Symbol fonts: letters and bytes stand for the font's pictures and signs.
        QTest::newRow("Symbol: Greek letters and signs")
            << QByteArray(R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\f3 abg \'b1\'a5 \'d6}x})")
            << QString::fromUtf8("αβγ ±∞ √x");
        // Adding 65536 to each value: U+F0B7 in the current font f3 is a bullet and U+F0FC there a
        // bracket piece, but in f10 the same U+F0FC is a check mark and U+F0A7 a small square;
        // under the text font f0, U+F061 is read with the Symbol font's table as α.
        QTest::newRow("U+F0xx in the current symbol font, Symbol's in a text font")
            << QByteArray(R"({\rtf1{\fonttbl{\f0 Times;}{\f3\fcharset2 Symbol;}{\f10\fcharset2 )"
                          R"(Wingdings;}}\f3\u-3913?\u-3844?\f10\u-3844?\u-3929?\f0\u-3999?})")
            << QString::fromUtf8("•⎫✓▪α");
        // This font table has no inner braces; fonts are recognised by name whether or not charset
        // 2 is given, and a "-Regular" suffix still matches.
        QTest::newRow("dingbat fonts known by name, charset or not")
            << QByteArray(
                   R"({\rtf1{\fonttbl\f1\fnil\fcharset0 Wingdings-Regular;\f2\fnil )"
                   R"(Wingdings 2;\f3\fnil\fcharset2 Wingdings 3;\f4\fnil\fcharset2 Webdings;})"
                   R"(\f1\'21 \f2\'50 \f3\'70 \f4\'61})")
            << QString::fromUtf8("🖉 🗸 ▲ ✔");
        // A charset 2 font with no known table drops letters, bytes and U+F0xx alike, so only "a"
        // and "b" remain.
        QTest::newRow("a symbol font without a table shows nothing")
            << QByteArray(R"({\rtf1{\fonttbl{\f5\fcharset2 Marlett;}}a{\f5 r\'b7\u-3982?}b})")
            << QStringLiteral("ab");
        QTest::newRow("OpenSymbol holds Unicode characters")
            << QByteArray(R"({\rtf1{\fonttbl{\f4\fnil\fprq0\fcharset2 OpenSymbol{\*\falt Arial )"
                          R"(Unicode MS};}}{\f4 \u8226\'95 x}})")
            << QString::fromUtf8("• x");
        // U+E000, U+F7FF and U+F01F are private use, and the pair U+DB80 U+DC00 forms a
        // supplementary private-use character; all are dropped outside a symbol font.
        QTest::newRow("other private-use characters are dropped")
            << QByteArray(R"({\rtf1 a\u57344?b\u-2049?c\u-9344?\u-9216?d\u-4065?e})")
            << QStringLiteral("abcde");

        // Two-byte code pages: a lead byte and the byte after it make one character.
        QTest::newRow("\\ansicpg932 Shift-JIS, one-byte katakana")
            << QByteArray(R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b\'8c\'ea \'b1})")
            << QString::fromUtf8("日本語 ｱ");
        QTest::newRow("\\ansicpg949 Korean")
            << QByteArray(R"({\rtf1\ansi\ansicpg949 \'c7\'d1\'b1\'b9\'be\'ee})")
            << QString::fromUtf8("한국어");
        QTest::newRow("\\fcharset134 GBK in a Latin document")
            << QByteArray(
                   R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset134 SimSun;}})"
                   R"(caf\'e9 {\f1 \'c4\'e3\'ba\'c3}\'e9})")
            << QString::fromUtf8("café 你好é");
        QTest::newRow("\\fcharset136 and \\cpg950 Big5")
            << QByteArray(R"({\rtf1{\fonttbl{\f1\fcharset136 MingLiU;}{\f2\cpg950 PMingLiU;}})"
                          R"(\f1\'a4\'a4\f2\'a4\'e5})")
            << QString::fromUtf8("中文");
        // Trail bytes may appear as \\, \{, an escaped \'5c or a plain letter; each still pairs
        // with the lead byte before it.
        QTest::newRow("second byte written as it is or escaped")
            << QByteArray(R"({\rtf1\ansicpg932 \'95\\\'83\{\'83\'5c\'83e})")
            << QString::fromUtf8("表ボソテ");
        // A lead byte followed by \par or by a group start is dropped, and the text after it reads
        // normally.
        QTest::newRow("a lead byte cut off stands for nothing")
            << QByteArray(R"({\rtf1\ansicpg932 a\'93\par b\'93{\b c}})")
            << QStringLiteral("a\r\nbc");
        QTest::newRow("\\uc2 skips a two-byte fallback")
            << QByteArray(R"({\rtf1\ansicpg932\uc2 \u8364\'81\'48\'93\'fa})")
            << QString::fromUtf8("€日");
        // Text under \v disappears, and footnote text is moved after the body, separated by an
        // empty line.
        QTest::newRow("two-byte text in hidden text and footnotes")
            << QByteArray(
                   R"({\rtf1\ansicpg932 \'93\'fa{\v \'96\'7b}{\*\footnote \'96\'7b}\'8c\'ea})")
            << QString::fromUtf8("日語\r\n\r\n本\r\n");

        // Destinations.
        QTest::newRow("nested destinations are skipped whole")
            << QByteArray(R"({\rtf1{\*\unknown {deep {deeper} text} more}A{\info{\title T}{\author)"
                          R"( Me}}B{\stylesheet{\s1 Heading;}}C{\colortbl;\red0;}D})")
            << QStringLiteral("ABCD");
        QTest::newRow("headers, footers and pictures")
            << QByteArray(R"({\rtf1{\header Page}{\footerr X}{\pict\wmetafile8 0a0b0c}Body})")
            << QStringLiteral("Body");
        // Only the field result reaches the text; the instruction, here a hyperlink, is dropped.
        QTest::newRow("field result kept, instruction dropped")
            << QByteArray(R"({\rtf1 See {\field{\*\fldinst {HYPERLINK "http://x.org/"}}{\fldrslt )"
                          R"({\ul our site}}} now.})")
            << QStringLiteral("See our site now.");
        QTest::newRow("old field without \\*")
            << QByteArray(R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 3}}})") << QStringLiteral("3");
        // \bin6 makes the next six bytes raw data, so its braces and backslash neither open groups
        // nor escape anything.
        QTest::newRow("\\bin data may hold braces and backslashes")
            << QByteArray("{\\rtf1 a{\\pict\\bin6 {}\\{x}}b}") << QStringLiteral("ab");
        // {\v ...} hides one group, while \v ... \v0 hides up to the switch, so "c" is lost;
        // \deleted text is dropped as well.
        QTest::newRow("hidden and deleted text left out")
            << QByteArray(R"({\rtf1 a{\v secret}b\v c\v0 d{\deleted gone}e})")
            << QStringLiteral("abde");
        // \chftn gives the number 1 in both body and note; the note follows the body after a blank
        // line.
        QTest::newRow("footnotes follow the body")
            << QByteArray(R"({\rtf1 Text{\super\chftn}{\*\footnote\pard\plain {\super\chftn} )"
                          R"(Note.} more.\par})")
            << QStringLiteral("Text1 more.\r\n\r\n1 Note.\r\n");

        // Characters and breaks.
        QTest::newRow("line ends, tab, special characters")
            << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\~e\\_f\\-g\\emdash\\endash\\lquote"
                          "\\rquote\\ldblquote\\rdblquote\\bullet\\\\\\{\\}\r\n\\\nh}")
            << QString::fromUtf8("a\r\nb\r\nc\td\u00a0e-fg—–‘’“”•\\{}\r\nh");
        // Raw CR and LF bytes join the surrounding text without a break; only \par makes a line.
        QTest::newRow("line ends of the file are not text")
            << QByteArray("{\\rtf1 one\r\ntwo\ntwo\\par\r\nthree}")
            << QStringLiteral("onetwotwo\r\nthree");
        // \cell becomes a tab between cells and \row a line end; the last cell of a row adds no
        // tab.
        QTest::newRow("table: cells by tab, rows by line end")
            << QByteArray(R"({\rtf1\trowd\cellx2000\cellx4000\pard\intbl Name\cell Price\cell\row)"
                          R"(\trowd\cellx2000\cellx4000\pard\intbl Tea\cell \u8364?3\cell\row )"
                          R"(\pard After\par})")
            << QString::fromUtf8("Name\tPrice\r\nTea\t€3\r\nAfter\r\n");
        // Each inner row closed by \nestrow takes its own line; the outer row's remaining cell
        // text then continues on a line starting with a tab.
        QTest::newRow("nested table: every row its own line")
            << QByteArray(
                   R"({\rtf1\trowd\cellx3000\cellx6000\pard\intbl Outer\par\pard\intbl\itap2 )"
                   R"(a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
                   R"({\nonesttables\par}\pard\intbl\itap2 c\nestcell d\nestcell{\*\nesttableprops)"
                   R"(\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par}\pard\intbl\itap1\cell )"
                   R"(x\cell\row})")
            << QStringLiteral("Outer\r\na\tb\r\nc\td\r\n\tx\r\n");
    }
    void readRichText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(ReadRichText(rtf), text);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Input that stops before its closing braces loses no text.
        QTest::newRow("missing closing braces")
            << QByteArray("{\\rtf1 abc{\\b def") << QStringLiteral("abcdef");
        // The brace closing the outermost group ends the document, so the "b" after it is ignored.
        QTest::newRow("extra closing braces end the document")
            << QByteArray("{\\rtf1 a}}}b") << QStringLiteral("a");
        // Input ending inside a control word, a \'hh escape or right after a backslash keeps the
        // text before it.
        QTest::newRow("truncated in a control word")
            << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc");
        QTest::newRow("truncated in \\'hh")
            << QByteArray("{\\rtf1 abc\\'e") << QStringLiteral("abc");
        QTest::newRow("truncated after a backslash")
            << QByteArray("{\\rtf1 abc\\") << QStringLiteral("abc");
        QTest::newRow("huge \\u") << QByteArray(
                                         "{\\rtf1 a\\u99999999999999999999 ?b\\u-99999999999 ?c}")
                                  << QStringLiteral("abc");
        QTest::newRow("huge \\uc stops at the group's end")
            << QByteArray("{\\rtf1{\\uc99999999999\\u233 abc}d}") << QString::fromUtf8("éd");
        // An unusable font number is ignored; \'zz without hex digits leaves "zz" as text, and the
        // incomplete \'9 before the brace gives nothing.
        QTest::newRow("huge font number, bad \\'")
            << QByteArray("{\\rtf1 a\\f123456789012 b\\'zz c\\'9}") << QStringLiteral("abzz c");
        // A \bin length past the end consumes the rest of the input.
        QTest::newRow("\\bin beyond the end")
            << QByteArray("{\\rtf1 a\\bin99999999999 xyz}") << QStringLiteral("a");
        // A negative \bin length reads no data, so "b" stays text.
        QTest::newRow("negative \\bin")
            << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
        // A 100-letter control word is skipped whole.
        QTest::newRow("overlong control word")
            << QByteArray("{\\rtf1 a\\") + QByteArray(100, 'x') + QByteArray(" b}")
            << QStringLiteral("ab");
        // The explicit length 15 keeps the NUL in the array; NUL and \x01 vanish while the tab is
        // kept.
        QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0b\x01"
                                                             "c\td}",
                                                             15)
                                               << QStringLiteral("abc\td");
        // Unescaped bytes above 0x7F are decoded in the document's code page, one-byte or
        // two-byte.
        QTest::newRow("raw 8-bit text in the code page")
            << QByteArray("{\\rtf1\\ansicpg1251 \xe9}") << QString::fromUtf8("й");
        QTest::newRow("raw 8-bit text in a two-byte code page")
            << QByteArray("{\\rtf1\\ansicpg936 \xc4\xe3}") << QString::fromUtf8("你");
        // The final lead byte without its trail at end of input is dropped.
        QTest::newRow("truncated after a lead byte")
            << QByteArray("{\\rtf1\\ansicpg936 x\\'c4\\'e3\\'c4") << QString::fromUtf8("x你");
        // \'80 and the pair \'fd\'fe form no character in code page 932 and are dropped.
        QTest::newRow("bytes no two-byte character has")
            << QByteArray("{\\rtf1\\ansicpg932 a\\'80b\\'fd\\'fec}") << QStringLiteral("abc");
    }
    void malformed()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(ReadRichText(rtf), text);
    }

    // Nesting far beyond what any writer produces: the deep text is lost, the rest is read, and
    // nothing overflows.
    void absurdNesting()
    {
        // 200000 levels lie far beyond any real document; the innermost "lost" is dropped while
        // "start" and " end" survive, and the run must not crash.
        const int depth = 200000;
        const QByteArray rtf =
            "{\\rtf1 start" + QByteArray(depth, '{') + "lost" + QByteArray(depth, '}') + " end}";
        QCOMPARE(ReadRichText(rtf), QStringLiteral("start end"));
        // With groups never closed, only the text before the deep nesting, "x", is returned.
        const QByteArray unbalanced = "{\\rtf1 x" + QByteArray(depth, '{') + "deep";
        QCOMPARE(ReadRichText(unbalanced), QStringLiteral("x"));
    }

    // Every prefix of a real document and random damage to it read without a crash.
    void damagedDocuments_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("LibreOffice report") << QStringLiteral("report.rtf");
        QTest::newRow("Word, symbol fonts") << QStringLiteral("word_bullets.rtf");
        QTest::newRow("Word, nested table") << QStringLiteral("word_nested_table.rtf");
        QTest::newRow("Word, code page 932") << QStringLiteral("word_japanese.rtf");
        QTest::newRow("TextEdit, code page 936") << QStringLiteral("textedit_chinese.rtf");
    }
    void damagedDocuments()
    {
        QFETCH(QString, fixture);
        const QByteArray rtf = Fixture(qPrintable(fixture));
        // n runs to rtf.size() inclusive, so the empty prefix and the whole file are both read;
        // the results are discarded because only returning matters.
        for (qsizetype n = 0; n <= rtf.size(); ++n)
            (void)ReadRichText(QByteArrayView(rtf).first(n));
        // A fixed seed makes the damage the same on every run, so a failure can be reproduced.
        QRandomGenerator random(20091028);
        for (int round = 0; round < 2000; ++round) {
            QByteArray damaged = rtf;
            // Each of the 2000 rounds overwrites eight random positions of a fresh copy with
            // random bytes.
            for (int k = 0; k < 8; ++k)
                damaged[random.bounded(damaged.size())] = char(random.bounded(256));
            (void)ReadRichText(damaged);
        }
    }

    void looksLikeRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf") << QByteArray("{\\rtf1 x}") << true;
        // A UTF-8 byte order mark and whitespace before "{\rtf" are allowed.
        QTest::newRow("bom and blanks") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1}") << true;
        // Text before the brace means the bytes are not RTF, even though "{\rtf1" appears later.
        QTest::newRow("text") << QByteArray("Hello {\\rtf1}") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // "{\rt" is too short to hold the whole "{\rtf" marker.
        QTest::newRow("brace only") << QByteArray("{\\rt") << false;
    }
    void looksLikeRtf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rtf);
        QCOMPARE(LooksLikeRtf(bytes), rtf);
    }

    // The reload's "load as rich text": RTF is read as RTF, anything else as plain text.
    void loadRichTextFile()
    {
        // The RTF fixture is read as RTF and gives the report text.
        QCOMPARE(LoadRichTextFile(QStringLiteral(KOVRA_FIXTURES_DIR "/import/report.rtf")),
                 std::optional<QString>(ReportText()));
        // The Windows-1252 plain-text copy is read as plain text and must give the same text.
        QCOMPARE(LoadRichTextFile(QStringLiteral(KOVRA_FIXTURES_DIR "/import/report_cp1252.txt")),
                 std::optional<QString>(ReportText()));

        // The project file is written raw into a temporary folder that is removed along with dir.
        QTemporaryDir dir;
        QFile project(dir.filePath(QStringLiteral("p.prj")));
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.write("<b>Bold</b>\r\nPage\f<newpage>\n");
        project.close();
        // Read as plain text, the tags stay literal, the form feed becomes a line end and the bare
        // LF becomes CR LF.
        QCOMPARE(LoadRichTextFile(project.fileName()),
                 std::optional<QString>(QStringLiteral("<b>Bold</b>\r\nPage\r\n<newpage>\r\n")));

        // A missing file and an empty path give no value rather than empty text.
        QCOMPARE(LoadRichTextFile(dir.filePath(QStringLiteral("missing.prj"))), std::nullopt);
        QCOMPARE(LoadRichTextFile(QString()), std::nullopt);
    }
};

// As in the office tests, builds a GUI-free main and pulls in the meta-object code for the class
// above.
QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
