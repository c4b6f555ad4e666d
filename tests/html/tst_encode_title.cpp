/*
 * Checks EncodeTitle, which turns a title into text for the title element and the top frame.
 * Characters in a fixed table become numeric references, and the markup characters become
 * references too. Line ends and tab become references, while other controls and lone surrogates
 * are dropped. titles_data feeds single cases through titles. everyRowOfTheTable walks each pair
 * that References returns, and othersPassUnchanged checks that every other character from the
 * space up to 0x2FFF comes back as it was. References is built once and shared by those two tests,
 * so a row added there widens both checks.
 */
#include "html/encode_title.h"

#include <QSet>
#include <QTest>

using namespace kovra;

namespace {

// Every character that is written as a reference, with the number of its reference.
const QList<QPair<char16_t, int>>& References()
{
    // Built once, on the first call. For the four leading pairs the number differs from the
    // character's code point: a hyphen (0x2D) is written as &#8211;. Each entry of byCodePoint is
    // written under its own code point.
    static const QList<QPair<char16_t, int>> rows = [] {
        QList<QPair<char16_t, int>> list{{0x2D, 8211}, {0x2122, 153}, {0x2013, 150}, {0x2014, 151}};
        const char16_t byCodePoint[] = {
            0xA1, 0xBF, 0x22, 0x201C, 0x201D, 0x2018, 0x2019, 0xAB, 0xBB,  0xA0, 0xA2, 0xA9,
            0xF7, 0xB5, 0xB7, 0xB6,   0xB1,   0x20AC, 0xA3,   0xAE, 0xA7,  0xA5, 0xE1, 0xC1,
            0xE0, 0xC0, 0xE2, 0xC2,   0xE5,   0xC5,   0xE3,   0xC3, 0xE4,  0xC4, 0xE6, 0xC6,
            0xE7, 0xC7, 0xE9, 0xC9,   0xE8,   0xC8,   0xEA,   0xCA, 0xEB,  0xCB, 0xED, 0xCD,
            0xEC, 0xCC, 0xEE, 0xCE,   0xEF,   0xCF,   0xF1,   0xD1, 0xF3,  0xD3, 0xF2, 0xD2,
            0xF4, 0xD4, 0xF8, 0xD8,   0xF5,   0xD5,   0xF6,   0xD6, 0xDF,  0xFA, 0xDA, 0xF9,
            0xD9, 0xFB, 0xDB, 0xFC,   0xDC,   0xFF,   0xB4,   0x60, 0x152, 0x153};
        for (const char16_t c : byCodePoint)
            list.append({c, int(c)});
        return list;
    }();
    return rows;
}

} // namespace

class TestEncodeTitle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an input with the exact expected output. The rows cover the table, the markup
    // characters, and the characters that are dropped rather than referenced.
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ASCII word") << "Hello World 42"
                                    << "Hello World 42";
        QTest::newRow("hyphen between words and digits") << "A-B 1-2"
                                                         << "A&#8211;B 1&#8211;2";
        QTest::newRow("en dash, em dash, trade mark: Windows-1252 codes")
            << QStringLiteral("a\u2013b\u2014c\u2122") << "a&#150;b&#151;c&#153;";
        QTest::newRow("quotes") << QStringLiteral("\"\u201Cq\u201D\u2018s\u2019")
                                << "&#34;&#8220;q&#8221;&#8216;s&#8217;";
        QTest::newRow("no-break space and euro")
            << QStringLiteral("5\u00A0\u20AC") << "5&#160;&#8364;";
        QTest::newRow("e acute small and capital")
            << QStringLiteral("\u00E9t\u00C9") << "&#233;t&#201;";
        QTest::newRow("ligatures and grave accent")
            << QStringLiteral("\u0152\u0153`") << "&#338;&#339;&#96;";
        // The title is a value, not markup: it reaches the title element and the top frame as
        // text, whatever it holds.
        QTest::newRow("ampersand") << "Fish & Chips"
                                   << "Fish &amp; Chips";
        QTest::newRow("markup characters and apostrophe") << "Tom <b>'s"
                                                          << "Tom &lt;b&gt;&#39;s";
        QTest::newRow("a closing title tag and a script")
            << "</title><script>alert(1)</script>"
            << "&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;";
        QTest::newRow("a reference typed in stays text") << "&#233;"
                                                         << "&amp;#233;";
        // \r, \n and \t come out as &#13;, &#10; and &#9;, while U+0001, U+001F and U+FFFE vanish
        // without a trace, so c and d end up side by side.
        QTest::newRow("line ends and tab as references, other controls left out")
            << QStringLiteral("a\r\nb\tc\x01\x1F\uFFFEd") << "a&#13;&#10;b&#9;cd";
        // A high surrogate with no low half after it is removed, which leaves only x.
        QTest::newRow("a lone surrogate is left out")
            << QString(QChar(0xD800)) + QStringLiteral("x") << "x";
        // U+00FD sits among listed Latin letters but is not in the table itself, so it is expected
        // unchanged.
        QTest::newRow("letters outside the table pass")
            << QStringLiteral("\u0416\u03A9\u0178\u00FD")
            << QStringLiteral("\u0416\u03A9\u0178\u00FD");
        // A surrogate pair is kept whole, unlike the lone half in the row above.
        QTest::newRow("character outside the BMP passes")
            << QStringLiteral("a\U0001F600b") << QStringLiteral("a\U0001F600b");
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(QString, encoded);
        QCOMPARE(EncodeTitle(title), encoded);
    }

    void everyRowOfTheTable()
    {
        // 86 is the 4 leading pairs plus the 82 entries of byCodePoint. A row added to or removed
        // from References must change this count too.
        QCOMPARE(References().size(), 86);
        for (const auto& [character, code] : References()) {
            // A letter on each side shows that the reference replaces just the one character:
            // 0x2122 gives x&#153;y.
            const QString title = QStringLiteral("x") + QChar(character) + QStringLiteral("y");
            QCOMPARE(EncodeTitle(title), QStringLiteral("x&#%1;y").arg(code));
        }
    }

    // Nothing outside the table and the markup characters is touched.
    void othersPassUnchanged()
    {
        // The markup characters are left out of this scan because they are written as &amp;, &lt;,
        // &gt; and &#39;, not passed through.
        QSet<char16_t> listed{u'&', u'<', u'>', u'\''};
        for (const auto& row : References())
            listed.insert(row.first);
        // Characters below 0x20 are dropped or referenced, as titles_data checks, so the scan
        // starts at the space. The bound of 0x3000 keeps the char16_t counter from wrapping.
        for (char16_t c = 0x20; c < 0x3000; ++c) {
            if (listed.contains(c) || QChar::isSurrogate(c))
                continue;
            const QString title(QChar{c});
            QCOMPARE(EncodeTitle(title), title);
        }
    }
};

QTEST_GUILESS_MAIN(TestEncodeTitle)
#include "tst_encode_title.moc"
