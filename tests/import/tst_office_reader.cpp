/*
 * Checks the native office reader against three kinds of input: a corpus of .odt and .docx
 * fixtures whose plain-text exports sit beside them, small packages built in memory that each
 * exercise one construct, and files it must decline with a given OfficeDecline reason. Documents
 * come either from disk through ReadBytes or from the MakeZip, MakeOdt and MakeDocx builders. They
 * pass through ReadOfficeDocument or ReadOfficeFile to an OfficeReading. Text is compared after
 * MakeEditorText so both sides use the editor's CR LF line ends, and FirstDifference names the
 * first line that differs. Further slots cover size and truncation limits and the extension check
 * IsNativeOfficePath.
 */
#include "import/editor_text.h"
#include "import/office_reader.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kovra;
using kovra::test::MakeDocx;
using kovra::test::MakeOdt;
using kovra::test::MakeZip;
using kovra::test::ZipMember;

// Registers the decline enum with Qt's meta-type system; without it
// QTest::addColumn<OfficeDecline> and QFETCH in the declines test could not store or fetch the
// reason column.
Q_DECLARE_METATYPE(kovra::OfficeDecline)

namespace {

QString OfficeFixtures()
{
    // KOVRA_FIXTURES_DIR is a string-literal macro, so the path is joined at compile time; the
    // corpus and several decline rows read from this folder.
    return QStringLiteral(KOVRA_FIXTURES_DIR "/office");
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A missing fixture stops the whole run here instead of yielding empty bytes, which would
    // otherwise surface as a misleading decline or text mismatch.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QStringList Lines(const QString& editorText)
{
    // Splits on CR LF only, the editor's line end; "a\r\nb\r\n" gives "a", "b" and a trailing
    // empty string.
    QStringList lines = editorText.split(QStringLiteral("\r\n"));
    // Drops only the one empty entry left by a final line end, so "a\r\nb\r\n" and "a\r\nb"
    // compare equal, and an empty text becomes an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Empty when the texts are the same line for line, else which line differs and how.
QString FirstDifference(const QString& expected, const QString& actual)
{
    const QStringList want = Lines(expected);
    const QStringList got = Lines(actual);
    // Runs to the longer of the two lists so extra or missing trailing lines are reported too,
    // with the absent side shown as "<no line>".
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<no line>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<no line>");
        if (w != g)
            return QStringLiteral("line %1 differs\n   expected: «%2»\n   native:   «%3»")
                .arg(i + 1)
                .arg(w, g);
    }
    return QString();
}

// The native reading as the editor would hold it; empty with a failure when declined.
QString NativeText(const QByteArray& bytes)
{
    const OfficeReading reading = ReadOfficeDocument(bytes);
    if (!reading.Read())
        return QStringLiteral("<declined: ") + reading.detail + u'>';
    // Successful readings are converted the same way as the expected strings, which end every line
    // in CR LF.
    return MakeEditorText(reading.text);
}

QByteArray Paragraphs(const QByteArray& runs)
{
    // Wraps the given runs in a single w:p element; callers concatenate several results to build
    // more than one paragraph.
    return "<w:p>" + runs + "</w:p>";
}

} // namespace

class TestOfficeReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every document of the corpus (made with LibreOffice from tests/fixtures/office/sources,
    // see regenerate.sh there) gives LibreOffice's own plain-text export line for line, or the
    // hand-checked text where the reader leaves hidden and deleted text out on purpose.
    void corpus_data()
    {
        QTest::addColumn<QString>("document");
        // Lists both extensions sorted by name so the rows keep a stable order; each row carries
        // the full path.
        const QStringList documents =
            QDir(OfficeFixtures())
                .entryList({QStringLiteral("*.odt"), QStringLiteral("*.docx")}, QDir::Files,
                           QDir::Name);
        // Guards against an empty or misplaced fixtures folder, which would otherwise let the
        // corpus test pass with no rows at all.
        QVERIFY2(documents.size() >= 20, "the office corpus is missing");
        for (const QString& name : documents)
            QTest::newRow(qPrintable(name)) << OfficeFixtures() + u'/' + name;
    }

    void corpus()
    {
        QFETCH(QString, document);
        // Takes a path, unlike the byte-based ReadOfficeDocument used in the other slots, and must
        // also report which format it found.
        const OfficeReading reading = ReadOfficeFile(document);
        QVERIFY2(reading.Read(), qPrintable(reading.detail));
        // The format must follow the extension: .odt is OpenDocument text, every other listed file
        // (.docx) WordprocessingML.
        QCOMPARE(reading.format, document.endsWith(QLatin1String(".odt"))
                                     ? OfficeFormat::OpenDocumentText
                                     : OfficeFormat::WordprocessingMl);

        // Each document's plain-text export lies beside it under the same name plus ".txt";
        // EditorTextFromBytes brings it into the editor's form.
        const QString libreOffice = EditorTextFromBytes(ReadBytes(document + ".txt"));
        const QString expectedPath = document + ".expected.txt";
        QString expected = libreOffice;
        // An optional ".expected.txt" replaces the export for documents where the reader
        // deliberately leaves out hidden or deleted text.
        if (QFileInfo::exists(expectedPath)) {
            expected = EditorTextFromBytes(ReadBytes(expectedPath));
            // Kept only where LibreOffice really writes what the reader leaves out.
            QVERIFY2(!FirstDifference(libreOffice, expected).isEmpty(),
                     "the expected text is LibreOffice's: drop the .expected.txt");
        }
        // reading.text ends lines with bare line feeds, so it goes through MakeEditorText before
        // the line-by-line comparison.
        const QString difference = FirstDifference(expected, MakeEditorText(reading.text));
        // The message starts with the file name alone, which keeps it short while naming the
        // failing row.
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QFileInfo(document).fileName() + QStringLiteral(": ") + difference));
    }

    // Constructs LibreOffice does not write into the documents it makes, read as it reads them.
    void constructs_data()
    {
        // Each row holds a complete package as bytes and the editor text expected from it, with CR
        // LF after every line.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("text");

        // Fields whose is-hidden is true drop their content, and a hidden-paragraph drops its
        // whole paragraph, while is-hidden false keeps them: hence "abc" and "kept" but no
        // "secret" or "gone".
        QTest::newRow("odt: hidden-text and hidden-paragraph fields hide, shown ones stay")
            << MakeOdt("<text:p>a<text:hidden-text text:is-hidden=\"true\" "
                       "text:string-value=\"x\">secret</text:hidden-text>b<text:hidden-text "
                       "text:is-hidden=\"false\">c</text:hidden-text></text:p>"
                       "<text:p>gone<text:hidden-paragraph text:is-hidden=\"true\"/></text:p>"
                       "<text:p>kept<text:hidden-paragraph text:is-hidden=\"false\"/></text:p>")
            << QStringLiteral("abc\r\nkept\r\n");
        // The saved contents of page, count, date and file-name fields are taken as they stand,
        // not recomputed.
        QTest::newRow("odt: fields LibreOffice recomputes give their saved value")
            << MakeOdt("<text:p>Page <text:page-number>4</text:page-number> of "
                       "<text:page-count>9</text:page-count>, <text:date "
                       "text:date-value=\"2001-02-03\">3 Feb 2001</text:date>, "
                       "<text:file-name>old.odt</text:file-name></text:p>")
            << QStringLiteral("Page 4 of 9, 3 Feb 2001, old.odt\r\n");
        // T2 sets nothing itself but inherits display none from its parent T1, so the span's "x"
        // is hidden and only "ab" remains.
        QTest::newRow("odt: a hidden character style, by its parent")
            << MakeOdt(
                   "<text:p>a<text:span text:style-name=\"T2\">x</text:span>b</text:p>",
                   "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
                   "text:display=\"none\"/></style:style><style:style style:name=\"T2\" "
                   "style:family=\"text\" style:parent-style-name=\"T1\"/>")
            << QStringLiteral("ab\r\n");
        // In both expected texts the saved citation 9 does not appear: a recomputed number stands
        // in its place, and the note body is not part of the text.
        const QByteArray note = "<text:note text:note-class=\"footnote\"><text:note-citation>9"
                                "</text:note-citation><text:note-body><text:p>body</text:p>"
                                "</text:note-body></text:note>";
        // Builds the same outline of two first-level headings, one second-level heading and four
        // notes, varying only the styles.xml setting start-numbering-at that decides when note
        // numbers restart.
        auto notesNumbered = [&](const char* where) {
            return MakeOdt(
                "<text:h text:outline-level=\"1\">One</text:h><text:p>a" + note + "b" + note +
                    "</text:p><text:h text:outline-level=\"2\">Sub</text:h>"
                    "<text:p>c" +
                    note +
                    "</text:p><text:h text:outline-level=\"1\">"
                    "Two</text:h><text:p>d" +
                    note + "</text:p>",
                {},
                {{"styles.xml", QByteArray("<office:document-styles ") + test::OdfNamespaces +
                                    "><office:styles><text:notes-configuration "
                                    "text:note-class=\"footnote\" style:num-format=\"1\" "
                                    "text:start-value=\"0\" text:start-numbering-at=\"" +
                                    where + "\"/></office:styles></office:document-styles>"}});
        };
        // With "chapter", numbering restarts at each outline-level 1 heading but not at level 2:
        // One gives 1 and 2, Sub continues with 3, Two starts again at 1.
        QTest::newRow("odt: notes numbered by chapter start again at a first-level heading")
            << notesNumbered("chapter")
            << QStringLiteral("One\r\na1b2\r\nSub\r\nc3\r\nTwo\r\nd1\r\n");
        // With "page", the expected numbers run straight through 1 to 4 without restarting.
        QTest::newRow("odt: notes numbered by page count through the document, saved marks aside")
            << notesNumbered("page") << QStringLiteral("One\r\na1b2\r\nSub\r\nc3\r\nTwo\r\nd4\r\n");
        // The first item's start value is the largest signed 32-bit integer, yet the expected
        // numbers are 1000000000 and 1000000001: the start is held at that value and the next item
        // adds one without wrapping; a first-level item is indented four spaces.
        QTest::newRow("odt: a start value near the largest number counts on without overflow")
            << MakeOdt("<text:list text:style-name=\"L\"><text:list-item "
                       "text:start-value=\"2147483647\"><text:p>a</text:p></text:list-item>"
                       "<text:list-item><text:p>b</text:p></text:list-item></text:list>",
                       "<text:list-style style:name=\"L\"><text:list-level-style-number "
                       "text:level=\"1\" style:num-format=\"1\"/></text:list-style>")
            << QStringLiteral("    1000000000 a\r\n    1000000001 b\r\n");
        // The count asks for two billion spaces; the expected text holds 4096, the most one text:s
        // element gives.
        QTest::newRow("odt: repeated spaces are capped")
            << MakeOdt("<text:p>a<text:s text:c=\"2000000000\"/>b</text:p>")
            << QStringLiteral("a") + QString(4096, u' ') + QStringLiteral("b\r\n");
        // A numbered-paragraph at level 2 takes the list style's level-2 format "a" with suffix
        // ")", indented eight spaces, four per level.
        QTest::newRow("odt: a list paragraph outside text:list")
            << MakeOdt("<text:numbered-paragraph text:level=\"2\" text:style-name=\"L\">"
                       "<text:p>deep</text:p></text:numbered-paragraph>",
                       "<text:list-style style:name=\"L\"><text:list-level-style-number "
                       "text:level=\"1\" style:num-format=\"1\" style:num-suffix=\".\"/>"
                       "<text:list-level-style-number text:level=\"2\" style:num-format=\"a\" "
                       "style:num-suffix=\")\"/></text:list-style>")
            << QStringLiteral("        a) deep\r\n");
        // number-columns-repeated 2 writes the cell twice and the cell without a paragraph gives
        // an empty line; the row marked number-rows-repeated 3 still appears only once in the
        // expected text.
        QTest::newRow("odt: a repeated cell repeats, a cell without paragraph is an empty line")
            << MakeOdt("<table:table><table:table-row><table:table-cell "
                       "table:number-columns-repeated=\"2\"><text:p>twice</text:p>"
                       "</table:table-cell><table:table-cell/></table:table-row>"
                       "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell>"
                       "<text:p>once</text:p></table:table-cell></table:table-row></table:table>")
            << QStringLiteral("twice\r\ntwice\r\n\r\nonce\r\n");
        // Unlike the OpenDocument case above, a WordprocessingML cell holding only cell properties
        // produces no line at all.
        QTest::newRow("docx: a cell without paragraph gives no line")
            << MakeDocx("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc>"
                        "<w:tcPr/></w:tc></w:tr></w:tbl>")
            << QStringLiteral("a\r\n");
        // gridBefore 2 yields two empty lines before "x" and gridAfter 1 one empty line after it.
        QTest::newRow("docx: grid columns left out of a row are empty cells")
            << MakeDocx("<w:tbl><w:tr><w:trPr><w:gridBefore w:val=\"2\"/><w:gridAfter "
                        "w:val=\"1\"/></w:trPr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>"
                        "</w:tr></w:tbl>")
            << QStringLiteral("\r\n\r\nx\r\n\r\n");
        // The level has only lvlText "%1)", so the number starts at 0 and is written in decimal:
        // "0)" after four spaces of indent.
        QTest::newRow("docx: a level without start or format counts from 0 in decimal")
            << MakeDocx(Paragraphs("<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                                   "</w:numPr></w:pPr><w:r><w:t>first</w:t></w:r>"),
                        {{"numbering.xml",
                          QByteArray("<w:numbering ") + test::WordNamespaces +
                              "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\">"
                              "<w:lvlText w:val=\"%1)\"/></w:lvl></w:abstractNum><w:num "
                              "w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                              "</w:numbering>"}})
            << QStringLiteral("    0) first\r\n");
        // Style H hides runs; vanish off in the paragraph's own run properties does not show the
        // first run, but the second run's own vanish false does, leaving only "shown".
        QTest::newRow("docx: a run hidden by the paragraph style, shown by its own")
            << MakeDocx(Paragraphs("<w:pPr><w:pStyle w:val=\"H\"/><w:rPr><w:vanish "
                                   "w:val=\"0\"/></w:rPr></w:pPr><w:r><w:t>hidden</w:t></w:r>"
                                   "<w:r><w:rPr><w:vanish w:val=\"false\"/></w:rPr><w:t>shown"
                                   "</w:t></w:r>"),
                        {{"styles.xml",
                          QByteArray("<w:styles ") + test::WordNamespaces +
                              "><w:style w:type=\"paragraph\" w:styleId=\"H\"><w:rPr><w:vanish/>"
                              "</w:rPr></w:style></w:styles>"}})
            << QStringLiteral("shown\r\n");
        // The field opens in the first paragraph and ends in the second; the instruction TOC is
        // dropped and the result text after separate appears in both paragraphs.
        QTest::newRow("docx: a field spanning paragraphs shows its result in both")
            << MakeDocx(Paragraphs("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>"
                                   "<w:instrText>TOC</w:instrText></w:r><w:r><w:fldChar "
                                   "w:fldCharType=\"separate\"/></w:r><w:r><w:t>one</w:t></w:r>") +
                        Paragraphs("<w:r><w:t>two</w:t></w:r><w:r><w:fldChar "
                                   "w:fldCharType=\"end\"/></w:r>"))
            << QStringLiteral("one\r\ntwo\r\n");
        // An end before any begin and a stray separate must be ignored rather than leaving the
        // reader inside a field instruction that would swallow "text".
        QTest::newRow("docx: unbalanced field characters do not hide the rest")
            << MakeDocx(Paragraphs("<w:r><w:fldChar w:fldCharType=\"end\"/><w:fldChar "
                                   "w:fldCharType=\"separate\"/><w:t>text</w:t></w:r>"))
            << QStringLiteral("text\r\n");
        // w:sym values above FFFF, in the surrogate range, or not hexadecimal give no character,
        // so only "a" and "b" remain.
        QTest::newRow("docx: a symbol beyond the basic plane or a surrogate gives nothing")
            << MakeDocx(Paragraphs("<w:r><w:t>a</w:t><w:sym w:char=\"1F600\"/><w:sym "
                                   "w:char=\"D800\"/><w:sym w:char=\"zz\"/><w:t>b</w:t></w:r>"))
            << QStringLiteral("ab\r\n");
        // The Choice requires a prefix the reader does not know, so the Fallback's content is read
        // instead.
        QTest::newRow("docx: markup compatibility falls back for unknown requirements")
            << MakeDocx(Paragraphs("<mc:AlternateContent><mc:Choice Requires=\"future\"><w:r>"
                                   "<w:t>choice</w:t></w:r></mc:Choice><mc:Fallback><w:r><w:t>"
                                   "fallback</w:t></w:r></mc:Fallback></mc:AlternateContent>"))
            << QStringLiteral("fallback\r\n");
        // The package has no word/document.xml; the main part is found by following the
        // officeDocument relationship to /doc/main.xml, and the macro-enabled content type is
        // accepted as a text document.
        QTest::newRow("docx: a main part named in the relationships, not word/document.xml")
            << MakeZip({{"[Content_Types].xml",
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "content-types\"><Override PartName=\"/doc/main.xml\" ContentType="
                         "\"application/vnd.ms-word.document.macroEnabled.main+xml\"/></Types>"},
                        {"_rels/.rels",
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "relationships\"><Relationship Id=\"r\" Type=\"http://schemas."
                         "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                         "Target=\"/doc/main.xml\"/></Relationships>"},
                        {"doc/main.xml", QByteArray("<w:document ") + test::WordNamespaces +
                                             "><w:body><w:p><w:r><w:t>macro</w:t></w:r></w:p>"
                                             "</w:body></w:document>"}})
            << QStringLiteral("macro\r\n");
    }

    void constructs()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, text);
        // NativeText reads the bytes with ReadOfficeDocument, so a decline shows up as the first
        // differing line.
        const QString difference = FirstDifference(text, NativeText(document));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Files the reader must not read: each ends in a decline with its reason, for LibreOffice
    // to try, never in a crash or a wait.
    void declines_data()
    {
        // Each row pairs raw bytes with the one decline reason expected; declines() also requires
        // a detail message and no text.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<OfficeDecline>("reason");

        // report.docx serves as a real package to cut short at several lengths.
        const QByteArray report =
            ReadBytes(QStringLiteral(KOVRA_FIXTURES_DIR "/import/report.docx"));
        const QByteArray odt = ReadBytes(OfficeFixtures() + QStringLiteral("/basics.odt"));
        // Empty and plain-text input are not packages at all and must be refused as NotADocument
        // rather than Damaged.
        QTest::newRow("empty file") << QByteArray() << OfficeDecline::NotADocument;
        QTest::newRow("plain text") << QByteArray("Dear Sir,\r\n") << OfficeDecline::NotADocument;
        QTest::newRow("an old binary .doc")
            << ReadBytes(QStringLiteral(KOVRA_FIXTURES_DIR "/import/report.doc"))
            << OfficeDecline::NotADocument;
        // The bytes hold only a header, 500 zeros and the stream name EncryptionInfo in two-byte
        // characters, and must be classed Encrypted, unlike the binary .doc above.
        QTest::newRow("a password-protected Office file (compound file, EncryptionInfo)")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(500, '\0') +
                   QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28)
            << OfficeDecline::Encrypted;
        // Prefixes of 30, 1500 and 4000 bytes must all count as a damaged package, not as
        // something that is no document.
        for (const int length : {30, 1500, 4000}) {
            QTest::newRow(qPrintable(QStringLiteral("a .docx cut after %1 bytes").arg(length)))
                << report.left(length) << OfficeDecline::Damaged;
        }
        // Removing only the last ten bytes must already be Damaged.
        QTest::newRow("an .odt cut short") << odt.left(odt.size() - 10) << OfficeDecline::Damaged;
        // A valid ZIP with no document part is NotADocument, as are the two spreadsheet packages
        // below.
        QTest::newRow("a ZIP without a document")
            << MakeZip({{"readme.txt", "hello"}}) << OfficeDecline::NotADocument;
        // The mimetype names a spreadsheet, so the package is refused although a content.xml
        // exists.
        QTest::newRow("an OpenDocument spreadsheet")
            << MakeZip(
                   {ZipMember("mimetype", "application/vnd.oasis.opendocument.spreadsheet", false),
                    {"content.xml", "<x/>"}})
            << OfficeDecline::NotADocument;
        // The officeDocument relationship and content type point to a workbook, so this package is
        // not a text document.
        QTest::newRow("a spreadsheet in Office Open XML")
            << MakeZip({{"[Content_Types].xml",
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "content-types\"><Override PartName=\"/xl/workbook.xml\" ContentType="
                         "\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet."
                         "main+xml\"/></Types>"},
                        {"_rels/.rels",
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "relationships\"><Relationship Id=\"r\" Type=\"http://schemas."
                         "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                         "Target=\"xl/workbook.xml\"/></Relationships>"},
                        {"xl/workbook.xml", "<workbook/>"}})
            << OfficeDecline::NotADocument;
        // The manifest marks content.xml with encryption-data, which must give Encrypted even
        // though the content itself is plain.
        QTest::newRow("an encrypted OpenDocument (manifest)")
            << MakeOdt("<text:p>x</text:p>", {},
                       {{"META-INF/manifest.xml",
                         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:"
                         "xmlns:manifest:1.0\"><manifest:file-entry manifest:full-path="
                         "\"content.xml\"><manifest:encryption-data/></manifest:file-entry>"
                         "</manifest:manifest>"}})
            << OfficeDecline::Encrypted;
        // Members whose headers say something untrue.
        auto odtWith = [](auto change) {
            // Builds a small valid .odt and lets the caller's lambda falsify one field of the
            // content.xml member before zipping.
            ZipMember content("content.xml", test::OdtContent("<text:p>text</text:p>"));
            change(content);
            return MakeZip({test::OdtMimetype(), content});
        };
        // The member's encrypted flag alone gives Encrypted.
        QTest::newRow("a ZIP-encrypted member")
            << odtWith([](ZipMember& m) { m.encryptedFlag = true; }) << OfficeDecline::Encrypted;
        // A checksum that does not match the data is Damaged.
        QTest::newRow("a member with a wrong checksum")
            << odtWith([](ZipMember& m) { m.wrongCrc = true; }) << OfficeDecline::Damaged;
        // declaredSize 100 is below the real content size, so the data runs past what the header
        // declares and must end in Damaged.
        QTest::newRow("a member larger than it declares")
            << odtWith([](ZipMember& m) { m.declaredSize = 100; }) << OfficeDecline::Damaged;
        // The relationship type uses the Strict namespace, so the package is refused as
        // StrictOoxml although word/document.xml holds only a placeholder.
        QTest::newRow("Strict Office Open XML relationships")
            << MakeZip({{"[Content_Types].xml", "<Types/>"},
                        {"_rels/.rels",
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "relationships\"><Relationship Id=\"r\" Type=\"http://purl.oclc.org/"
                         "ooxml/officeDocument/relationships/officeDocument\" "
                         "Target=\"word/document.xml\"/></Relationships>"},
                        {"word/document.xml", "<x/>"}})
            << OfficeDecline::StrictOoxml;
        // A Strict namespace on the w:document element alone also gives StrictOoxml; as in the
        // other rows passing false, the XML supplies its own w:document element.
        QTest::newRow("a Strict WordprocessingML document part")
            << MakeDocx("<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\">"
                        "<w:body/></w:document>",
                        {}, false)
            << OfficeDecline::StrictOoxml;
        // 16 MiB of blanks deflate to a few kilobytes: far beyond the ratio allowed.
        const QByteArray blanks(16 << 20, ' ');
        // The member claims 1000 bytes but inflates to over 16 MiB; running past the declared size
        // is expected as Damaged rather than TooBig.
        QTest::newRow("a decompression bomb that declares a small size")
            << odtWith([&](ZipMember& m) {
                   m.data = test::OdtContent("<text:p>" + blanks + "</text:p>");
                   m.declaredSize = 1000;
               })
            << OfficeDecline::Damaged;
        // Here the package is built without false sizes, so the 16 MiB of blanks inside w:document
        // are refused as TooBig.
        QTest::newRow("a decompression bomb")
            << MakeDocx("<w:document " + QByteArray(test::WordNamespaces) + ">" + blanks +
                            "<w:body/></w:document>",
                        {}, false)
            << OfficeDecline::TooBig;
        QByteArray deep;
        // 5000 repetitions of two opening elements nest 10000 deep and are never closed, yet the
        // expected reason is TooDeep, not Damaged: the depth limit is reached before the missing
        // ends.
        for (int i = 0; i < 5000; ++i)
            deep += "<w:sdt><w:sdtContent>";
        QTest::newRow("XML nested 10000 deep (docx)") << MakeDocx(deep) << OfficeDecline::TooDeep;
        QByteArray spans;
        // 300 open spans inside one text:p are TooDeep for OpenDocument too, though also unclosed.
        for (int i = 0; i < 300; ++i)
            spans += "<text:span>";
        QTest::newRow("XML nested 300 deep (odt)")
            << MakeOdt("<text:p>" + spans + "</text:p>") << OfficeDecline::TooDeep;
        // Entity b expands to ten copies of a; a DOCTYPE declaring entities is expected to be
        // Damaged, not expanded.
        QTest::newRow("a document type declaration with entities")
            << MakeDocx("<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">"
                        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><w:document " +
                            QByteArray(test::WordNamespaces) +
                            "><w:body><w:p><w:r><w:t>&b;"
                            "</w:t></w:r></w:p></w:body>"
                            "</w:document>",
                        {}, false)
            << OfficeDecline::Damaged;
        // w:r closes before w:t, so the XML is not well-formed.
        QTest::newRow("malformed XML")
            << MakeDocx("<w:p><w:r><w:t>unclosed</w:r></w:p>") << OfficeDecline::Damaged;
        // cardinalText writes numbers in words; the reader declines it as Unsupported so the file
        // can be read another way.
        QTest::newRow("a numbering format LibreOffice writes in words")
            << MakeDocx(Paragraphs("<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                                   "</w:numPr></w:pPr><w:r><w:t>x</w:t></w:r>"),
                        {{"numbering.xml",
                          QByteArray("<w:numbering ") + test::WordNamespaces +
                              "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\">"
                              "<w:numFmt w:val=\"cardinalText\"/><w:lvlText w:val=\"%1\"/>"
                              "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                              "w:val=\"0\"/></w:num></w:numbering>"}})
            << OfficeDecline::Unsupported;
        // altChunk pulls in another document part, which the reader declines as Unsupported.
        QTest::newRow("an embedded document part")
            << MakeDocx("<w:altChunk/>") << OfficeDecline::Unsupported;
    }

    void declines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(OfficeDecline, reason);
        const OfficeReading reading = ReadOfficeDocument(bytes);
        // The reason must match exactly; any other decline fails the row.
        QCOMPARE(reading.declined, reason);
        // Every decline carries a readable detail, and no partial text comes out with it.
        QVERIFY(!reading.detail.isEmpty());
        QVERIFY(reading.text.isEmpty());
    }

    // Large but honest content stays readable: a 4 MiB attribute, many paragraphs.
    void largeButHonest()
    {
        // Not one repeated letter: that would be refused for its compression ratio.
        QByteArray huge;
        // Grows the value until it reaches 4 MiB (4 << 20 bytes); each step appends the counter
        // times a fixed odd constant in base 36, so the text keeps varying.
        for (quint32 i = 0; huge.size() < (4 << 20); ++i)
            huge += QByteArray::number(i * 2654435761u, 36);
        const QByteArray document =
            MakeDocx(Paragraphs("<w:pPr><w:pStyle w:val=\"" + huge +
                                "\"/></w:pPr><w:r><w:t>styled</w:t>"
                                "</w:r>") +
                     Paragraphs("<w:r><w:t>next</w:t></w:r>").repeated(20000));
        // The huge style id and the 20000 paragraphs must both stay within the reader's limits.
        const OfficeReading reading = ReadOfficeDocument(document);
        QVERIFY2(reading.Read(), qPrintable(reading.detail));
        // "styled" with its line feed is 7 characters and each "next\n" 5, so 7 + 20000 × 5 =
        // 100007; the 4 MiB attribute adds nothing to the text.
        QCOMPARE(reading.text.size(), qsizetype(7 + 20000 * 5));
        // The reading itself ends each paragraph with a bare line feed, not CR LF.
        QVERIFY(reading.text.startsWith(QLatin1String("styled\nnext\n")));
    }

    // Every prefix of a small document either reads or declines.
    void everyTruncation()
    {
        // short.docx keeps the number of prefixes small enough to try one every 7 bytes.
        const QByteArray document = ReadBytes(OfficeFixtures() + QStringLiteral("/short.docx"));
        // Lengths 0, 7, 14 and so on stay below the full size, so every prefix tried is truncated
        // and must not read; the decline reason is not checked here.
        for (qsizetype length = 0; length < document.size(); length += 7) {
            const OfficeReading reading = ReadOfficeDocument(document.left(length));
            QVERIFY(!reading.Read());
        }
        // The complete file does read, so the failures above come from truncation alone.
        QVERIFY(ReadOfficeDocument(document).Read());
    }

    void isNativeOfficePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("native");
        // Matching ignores case and looks at the extension of the last path component.
        QTest::newRow(".docx") << QStringLiteral("/a/report.docx") << true;
        QTest::newRow(".DOCX") << QStringLiteral("REPORT.DOCX") << true;
        QTest::newRow(".odt") << QStringLiteral("notes.odt") << true;
        // Template and macro-enabled variants count as native as well.
        QTest::newRow("templates and macros") << QStringLiteral("t.dotx") << true;
        QTest::newRow(".ott") << QStringLiteral("t.ott") << true;
        QTest::newRow(".docm") << QStringLiteral("m.docm") << true;
        QTest::newRow(".doc") << QStringLiteral("old.doc") << false;
        QTest::newRow(".rtf") << QStringLiteral("x.rtf") << false;
        // The extension must follow a dot.
        QTest::newRow("docx without the dot") << QStringLiteral("mydocx") << false;
        // ".odt" in a folder name does not count; only the final component matters.
        QTest::newRow(".odt in a folder name") << QStringLiteral("a.odt/readme") << false;
    }

    void isNativeOfficePath()
    {
        QFETCH(QString, path);
        QFETCH(bool, native);
        // None of these paths exist, so the answer must come from the name alone.
        QCOMPARE(IsNativeOfficePath(path), native);
    }
};

QTEST_GUILESS_MAIN(TestOfficeReader)
#include "tst_office_reader.moc"
