// Values that are not the user's markup, escaped for where they go: first each escape on its own,
// then hostile values written into real pages and frames (the shipped templates) and read back
// with an XML parser. A hostile value may change what a page says, never its structure: the same
// elements and attributes as with harmless values, no construct ended early, and the value read
// back as the text it was.

#include "html/encode_title.h"
#include "html/escape.h"
#include "html/framed_site.h"
#include "html/page_set.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace kovra;

namespace {

// One parsed element: its name and attributes as read, plus the text that Parse gathers into it.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text; // all character data inside, CDATA included
};

// Holds what Parse makes of one page: the elements in document order, the structure list that
// hostileValuesKeepThePagesWhole compares with the harmless run, and a count of CDATA sections.
struct ParsedPage
{
    QString error; // empty when the file is well-formed
    QList<Element> elements;
    QStringList structure; // element names with their attribute names, in document order

    // The first element of that name, with the attribute when one is named (of that value when
    // one is given).
    const Element* Find(const QString& name, const QString& attribute = {},
                        const QString& value = {}) const
    {
        // Returns a pointer into elements, which stays valid only while this ParsedPage is alive
        // and its list is not changed.
        for (const Element& element : elements) {
            if (element.name != name)
                continue;
            if (attribute.isEmpty())
                return &element;
            if (element.attributes.hasAttribute(attribute) &&
                (value.isEmpty() || element.attributes.value(attribute) == value))
                return &element;
        }
        return nullptr;
    }
    // Counts each character-data chunk that the reader reports as CDATA. Two runs therefore agree
    // only if neither value opened nor closed a CDATA section.
    int cdataSections = 0;
};

// The bottom frame's line in the entry page is the one bare attribute of the format; written as
// XML it lets the rest of the entry page be read like the others.
QByteArray RepairedFrameset(QByteArray bytes)
{
    // Only this exact byte sequence is replaced. If the line is written any other way, its bare
    // attribute stays and the frameset does not parse as XML.
    return bytes.replace("noresize title='bottomFrame'>",
                         "noresize='noresize' title='bottomFrame' />");
}

// Reads with QXmlStreamReader until the end of the document or the first error; after an error,
// atEnd is true and the loop stops.
ParsedPage Parse(const QByteArray& bytes)
{
    ParsedPage page;
    QXmlStreamReader xml(bytes);
    // Indices of the elements still open, innermost last. Character data goes to each of them, so
    // an element's text includes its descendants' text: a caption inside an anchor inside a div is
    // added to the div's text as well.
    QList<qsizetype> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString entry = xml.name().toString();
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                entry += u' ' + attribute.name().toString();
            page.structure.append(entry);
            page.elements.append({xml.name().toString(), xml.attributes(), {}});
            // An index rather than a pointer is stored, because appending to elements may
            // reallocate the list.
            open.append(page.elements.size() - 1);
            break;
        }
        case QXmlStreamReader::EndElement:
            // On a mismatched end tag the reader reports an error instead of an EndElement, so
            // this is reached only with a matching open element.
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (xml.isCDATA())
                ++page.cdataSections;
            for (const qsizetype index : open)
                page.elements[index].text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty byte array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two inputs one publication needs: site goes to WriteFramedSite for the entry page and the
// top and bottom frames, and options goes to PageHtml for a text page.
struct Publication
{
    FramedSiteInput site;
    PageOptions options;
};

// Ordinary values, used as the baseline that each hostile row is compared with. The colours are
// copied into options so the text page and the frames get the same ones.
Publication Harmless()
{
    Publication p;
    p.site.outputStem = QStringLiteral("story");
    p.site.encodedTitle = EncodeTitle(QStringLiteral("Story"));
    p.site.foreColorHex = QStringLiteral("#102030");
    p.site.backColorHex = QStringLiteral("#F0E0D0");
    p.site.bottomLink = QStringLiteral("https://example.org/");
    p.site.bottomText = QStringLiteral("by <b>us</b>");
    p.site.soundPath = QStringLiteral("tune.wav");
    // With lastPage 2, the page links are expected at story_0.html and story_2.html, which the
    // link search in hostileValuesKeepThePagesWhole skips, and the counter is expected to show 3
    // pages.
    p.site.lastPage = 2;
    p.site.topLeftCaption = QStringLiteral("Previous");
    p.site.topRightCaption = QStringLiteral("Next");
    p.site.bottomLeftCaption = QStringLiteral("First");
    p.site.bottomRightCaption = QStringLiteral("Last");
    p.site.pageWord = QStringLiteral("Page");
    p.site.ofWord = QStringLiteral("of");
    p.options.fontSize = QStringLiteral("12");
    p.options.pageWidth = QStringLiteral("80%");
    p.options.alignment = QStringLiteral("Center");
    p.options.foreColorHex = p.site.foreColorHex;
    p.options.backColorHex = p.site.backColorHex;
    return p;
}

// The one field a table row makes hostile.
void Set(Publication& p, const QString& field, const QString& value)
{
    // The title goes through EncodeTitle, as in Harmless. A field held by both site and options is
    // set in both, so the frames and the text page see the same value. mail clears bottomLink, so
    // the mail address is the bottom link under test.
    if (field == QLatin1String("title"))
        p.site.encodedTitle = EncodeTitle(value);
    else if (field == QLatin1String("mail"))
        p.site.bottomMail = value, p.site.bottomLink.clear();
    else if (field == QLatin1String("link"))
        p.site.bottomLink = value;
    else if (field == QLatin1String("picture"))
        p.site.backImagePath = p.options.backImagePath = value;
    else if (field == QLatin1String("sound"))
        p.site.soundPath = value;
    else if (field == QLatin1String("text colour"))
        p.site.foreColorHex = p.options.foreColorHex = value;
    else if (field == QLatin1String("page colour"))
        p.site.backColorHex = p.options.backColorHex = value;
    else if (field == QLatin1String("font size"))
        p.options.fontSize = value;
    else if (field == QLatin1String("page width"))
        p.options.pageWidth = value;
    else if (field == QLatin1String("alignment"))
        p.options.alignment = value;
    else if (field == QLatin1String("captions"))
        p.site.topLeftCaption = p.site.topRightCaption = p.site.bottomLeftCaption =
            p.site.bottomRightCaption = value;
    else if (field == QLatin1String("counter words"))
        p.site.pageWord = p.site.ofWord = value;
    else
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
}

// Both maps are keyed by kind, and QMap keeps the keys sorted, so the keys() lists of two runs
// compare directly.
struct Written
{
    QMap<QString, QByteArray> raw; // by kind: frameset, top, bottom, page
    QMap<QString, ParsedPage> parsed;
};

// The frame files are read back before the temporary folder is removed at the end of this
// function. The text page comes from PageHtml in memory, with fixed body markup that holds a
// reference.
Written Write(const Publication& p)
{
    Written written;
    QTemporaryDir output;
    const FramedSiteResult result =
        WriteFramedSite(QStringLiteral(KOVRA_SOURCE_DIR "/templates"), output.path(), p.site);
    // On failure nothing is recorded, so comparing keys with a baseline that was written fails for
    // that row.
    if (!result.ok)
        return written;
    const QString stem = p.site.outputStem;
    // raw keeps the repaired bytes, so the ender counts for both runs are taken on the same
    // repaired text.
    written.raw[QStringLiteral("frameset")] =
        RepairedFrameset(ReadAll(output.filePath(stem + QStringLiteral(".html"))));
    written.raw[QStringLiteral("top")] =
        ReadAll(output.filePath(stem + QStringLiteral("Top.html")));
    written.raw[QStringLiteral("bottom")] =
        ReadAll(output.filePath(stem + QStringLiteral("Bottom.html")));
    written.raw[QStringLiteral("page")] =
        PageHtml(stem, QStringLiteral("The <i>text</i> &amp; more"), p.options).toUtf8();
    for (auto it = written.raw.cbegin(); it != written.raw.cend(); ++it)
        written.parsed[it.key()] = Parse(it.value());
    return written;
}

// Constructs an HTML parser ends by text, which an XML parser does not see inside CDATA or
// comments: they must occur as often as with harmless values.
const char* const Enders[] = {"</script", "<script", "</style", "<!--", "-->", "]]>", "</title"};

// Undoes only percent escapes: the XML reader has already turned &amp; back into &. So an href of
// a%23b%3Fc%25d.png decodes to a#b?c%d.png.
QString PercentDecoded(const QString& url)
{
    return QUrl::fromPercentEncoding(url.toUtf8());
}

} // namespace

class TestEscape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Here a double quote comes out as &quot;, while EncodeTitle writes it as &#34;.
    void htmlEscaped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain text stays") << QStringLiteral("Café 12 – x") << "Café 12 – x";
        QTest::newRow("markup characters and both quotes")
            << "<a href=\"x\">&'"
            << "&lt;a href=&quot;x&quot;&gt;&amp;&#39;";
        QTest::newRow("a reference typed in stays text") << "&amp;"
                                                         << "&amp;amp;";
        QTest::newRow("tab and line ends as references") << "a\r\nb\tc"
                                                         << "a&#13;&#10;b&#9;c";
        QTest::newRow("characters XML cannot hold are left out")
            << QStringLiteral("a\x01\x1F\uFFFE\uFFFFb") << "ab";
        // A low half followed by a high half forms no pair, so both are dropped, while the valid
        // pair before them is kept.
        QTest::newRow("surrogate pair kept, lone halves left out")
            << QStringLiteral("\U0001F600") + QChar(0xDC00) + QChar(0xD800) + QStringLiteral("z")
            << QStringLiteral("\U0001F600z");
    }
    void htmlEscaped()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(HtmlEscaped(value), escaped);
    }

    // A name becomes a relative URL inside an attribute. Characters with a meaning in URLs,
    // quotes, blanks and controls are percent-encoded as UTF-8 bytes, non-ASCII letters stay as
    // they are, and & becomes &amp; for the attribute.
    void fileNameUrl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain name") << "sky-1_b.gif"
                                    << "sky-1_b.gif";
        QTest::newRow("quotes and blanks") << "it's a \"pic\".png"
                                           << "it%27s%20a%20%22pic%22.png";
        QTest::newRow("characters with a meaning in URLs") << "a#b?c%d.png"
                                                           << "a%23b%3Fc%25d.png";
        QTest::newRow("backslash and angle brackets") << "a\\b<c>.png"
                                                      << "a%5Cb%3Cc%3E.png";
        QTest::newRow("ampersand escaped for the attribute") << "a&b.png"
                                                             << "a&amp;b.png";
        // A colon before any slash would read as a scheme, so ./ is put in front. After a folder
        // slash the colon stays, as the next row shows.
        QTest::newRow("no scheme at the start") << "javascript:alert(1)"
                                                << "./javascript:alert(1)";
        QTest::newRow("a colon after a folder is no scheme") << "dir/a:b.png"
                                                             << "dir/a:b.png";
        QTest::newRow("letters stay readable")
            << QStringLiteral("café €.png") << QStringLiteral("café%20€.png");
        // U+2028 becomes its three UTF-8 bytes E2 80 A8, and U+0085 its two bytes C2 85.
        QTest::newRow("line separator and C1 control")
            << QStringLiteral("a\u2028b\u0085.png") << "a%E2%80%A8b%C2%85.png";
        QTest::newRow("control characters") << QStringLiteral("a\r\n\x01.png") << "a%0D%0A%01.png";
    }
    void fileNameUrl()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QCOMPARE(FileNameUrl(name), url);
    }

    // A character that could end a declaration, rule, string or style element becomes a backslash,
    // its lower-case hex code and one space. The space ends the escape, so a hex digit that
    // follows is not read into it: ; gives \3b followed by a space.
    void cssValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("colour") << "#1A2B3C"
                                << "#1A2B3C";
        QTest::newRow("size, percent, word") << "12.5 80% center"
                                             << "12.5 80% center";
        QTest::newRow("end of the declaration, rule and style element")
            << "red;}</style><script>"
            << "red\\3b \\7d \\3c \\2f style\\3e \\3c script\\3e ";
        QTest::newRow("quotes and backslash") << "a\"b'c\\"
                                              << "a\\22 b\\27 c\\5c ";
        // Only a hyphen that follows another hyphen is escaped, and that is enough to break -->:
        // the first stays and the second becomes \2d. The single hyphens in the next row stay.
        QTest::newRow("end of the comment around the rules") << "-->"
                                                             << "-\\2d \\3e ";
        QTest::newRow("one hyphen stays") << "-5 a-b"
                                          << "-5 a-b";
        // The pair is written as one escape of its full code point, 1f600, not as two halves.
        QTest::newRow("character outside the BMP, lone surrogate left out")
            << QStringLiteral("\U0001F600") + QChar(0xD800) << "\\1f600 ";
    }
    void cssValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(CssValue(value), escaped);
    }

    void scriptString_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain word") << "Seite"
                                    << "Seite";
        QTest::newRow("quotes and backslash") << "it's \"x\" \\"
                                              << "it\\'s \\\"x\\\" \\\\";
        // ]] stays as it is, because the > that would close CDATA is escaped.
        QTest::newRow("end of the script and of CDATA") << "</script>]]>"
                                                        << "\\u003C/script\\u003E]]\\u003E";
        QTest::newRow("ampersand") << "&amp;"
                                   << "\\u0026amp;";
        QTest::newRow("line ends, controls, DEL and separators")
            << QStringLiteral("a\nb\r\x01\u2028\u2029\x7F")
            << "a\\u000Ab\\u000D\\u0001\\u2028\\u2029\\u007F";
        QTest::newRow("pair kept, lone surrogate escaped")
            << QStringLiteral("\U0001F600") + QChar(0xDC00) << QStringLiteral("\U0001F600\\uDC00");
    }
    void scriptString()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(ScriptString(value), escaped);
    }

    // Each row names one field known to Set and a value made to end the construct it lands in.
    void hostileValuesKeepThePagesWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const QString script = QStringLiteral("</script><script>alert(1)</script>");
        const QString attribute = QStringLiteral("x' onmouseover='alert(1)' y=\"");
        QTest::newRow("title with an ampersand") << "title"
                                                 << "Fish & Chips";
        QTest::newRow("title ending its element") << "title"
                                                  << "</title><script>alert(1)</script>";
        // EncodeTitle drops the controls and U+FFFF, so only a]]> can be read back, as xmlText
        // below shows.
        QTest::newRow("title with controls") << "title" << QStringLiteral("a\x01\x0B]]>\uFFFF");
        QTest::newRow("mail address leaving the attribute") << "mail"
                                                            << "x@y.z' onmouseover='alert(4)";
        QTest::newRow("web link with & and quotes") << "link"
                                                    << "https://e.org/?a=1&b='2'\"";
        QTest::newRow("picture name with quotes") << "picture"
                                                  << "it's a \"pic\".png";
        QTest::newRow("picture name as an attribute") << "picture" << attribute;
        QTest::newRow("sound name leaving the embed") << "sound"
                                                      << "a'></embed><script>x.wav";
        QTest::newRow("sound name as a scheme") << "sound"
                                                << "javascript:alert(1)";
        QTest::newRow("text colour ending the style") << "text colour"
                                                      << "red;}</style><script>";
        QTest::newRow("page colour as an attribute") << "page colour" << attribute;
        QTest::newRow("font size ending the comment") << "font size"
                                                      << "12--></style>";
        QTest::newRow("page width as an attribute") << "page width" << attribute;
        QTest::newRow("alignment ending the rule") << "alignment"
                                                   << "left;}body{x:y";
        QTest::newRow("captions as markup") << "captions"
                                            << "<img src=x onerror=alert(1)>&";
        QTest::newRow("counter words ending the script") << "counter words" << script;
        QTest::newRow("counter words ending CDATA and the string")
            << "counter words" << QStringLiteral("']]>\"\\\u2028\n&");
    }
    // Writes a baseline and a hostile publication that differ in one field. For every kind it
    // checks that the page parses and keeps the same element and attribute names, the same CDATA
    // count and the same count of each ender. Last, it checks that the value reads back as it was.
    void hostileValuesKeepThePagesWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // A mail address and a picture change the markup around them: the harmless publication
        // to compare with has one as well.
        Publication harmless = Harmless();
        if (field == QLatin1String("mail"))
            Set(harmless, field, QStringLiteral("me@example.org"));
        if (field == QLatin1String("picture"))
            Set(harmless, field, QStringLiteral("sky.gif"));
        const Written baseline = Write(harmless);
        // Copied from the baseline, so any difference in the output comes from this one field.
        Publication hostile = harmless;
        Set(hostile, field, value);
        const Written written = Write(hostile);
        QCOMPARE(written.raw.keys(), baseline.raw.keys());

        for (const QString& kind : written.raw.keys()) {
            const ParsedPage& page = written.parsed[kind];
            QVERIFY2(page.error.isEmpty(), qPrintable(kind + u' ' + page.error));
            QVERIFY2(baseline.parsed[kind].error.isEmpty(), qPrintable(kind));
            // Names are compared, not attribute values, since a hostile value may change what a
            // page says but not its shape.
            QCOMPARE(page.structure, baseline.parsed[kind].structure);
            QCOMPARE(page.cdataSections, baseline.parsed[kind].cdataSections);
            for (const char* ender : Enders) {
                // Counted case-insensitively on the raw bytes, since an HTML parser matches these
                // tags in any case, and the XML parser does not see them inside CDATA or comments.
                const QByteArray lower = written.raw[kind].toLower();
                QVERIFY2(lower.count(ender) == baseline.raw[kind].toLower().count(ender),
                         qPrintable(kind + u' ' + QLatin1String(ender)));
            }
        }

        // The value reads back as itself where it is shown as text or used as an address.
        const ParsedPage& top = written.parsed[QStringLiteral("top")];
        const ParsedPage& bottom = written.parsed[QStringLiteral("bottom")];
        const ParsedPage& page = written.parsed[QStringLiteral("page")];
        QString xmlText = value; // what XML can carry of it
        xmlText.remove(
            QRegularExpression(QStringLiteral("[\\x01-\\x08\\x0B\\x0C\\x0E-\\x1F\\x{FFFE}"
                                              "\\x{FFFF}]")));
        if (field == QLatin1String("title")) {
            // Text in the top frame's title div is trimmed, so blanks around the value in the
            // written page do not count.
            QCOMPARE(written.parsed[QStringLiteral("frameset")].Find("title")->text, xmlText);
            QCOMPARE(top.Find("div", "class", "title")->text.trimmed(), xmlText);
        } else if (field == QLatin1String("mail") || field == QLatin1String("link")) {
            // The one link that is not the first- or last-page control.
            const Element* link = nullptr;
            // Keeps the last anchor whose href is neither page link. With mail or link set, that
            // anchor carries the address.
            for (const Element& element : bottom.elements) {
                const QString href = element.attributes.value("href").toString();
                if (element.name == QLatin1String("a") && href != QLatin1String("story_0.html") &&
                    href != QLatin1String("story_2.html"))
                    link = &element;
            }
            QVERIFY(link);
            // Compared with the value as typed: the reader has undone the attribute escapes, so
            // the href must hold exactly that value, with mailto: in front for a mail address.
            QCOMPARE(link->attributes.value("href"),
                     field == QLatin1String("mail") ? "mailto:" + value : value);
        } else if (field == QLatin1String("picture")) {
            // The picture ends up in the text page's body background attribute as a
            // percent-encoded URL.
            QString url = page.Find("body")->attributes.value("background").toString();
            QCOMPARE(PercentDecoded(url), value);
        } else if (field == QLatin1String("sound")) {
            const QString url = top.Find("embed")->attributes.value("src").toString();
            // A leading ./ is removed before comparing, because FileNameUrl adds it to a name that
            // starts like a scheme, such as javascript:alert(1).
            QCOMPARE(PercentDecoded(url).remove(QRegularExpression("^\\./")), value);
        } else if (field == QLatin1String("captions")) {
            // All four captions hold the value. Two are read back: the top frame's prev anchor and
            // the bottom frame's last anchor.
            QCOMPARE(top.Find("a", "id", "prev")->text.trimmed(), value);
            QCOMPARE(bottom.Find("a", "id", "last")->text.trimmed(), value);
        } else if (field == QLatin1String("counter words")) {
            // Both words are set to the value, so w is expected to give (w 1 w 3), with 3 pages
            // for lastPage 2.
            QCOMPARE(top.Find("span", "id", "counter")->text.trimmed(),
                     QStringLiteral("(%1 1 %1 3)").arg(value));
        }
    }
};

QTEST_GUILESS_MAIN(TestEscape)
#include "tst_escape.moc"
