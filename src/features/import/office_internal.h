#pragma once

// Pieces shared by the .docx and .odt readers: the decline that ends a reading, XML parts
// streamed out of the archive, and list labels and note marks written as LibreOffice writes them.

#include "import/office_reader.h"
#include "import/office_zip.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace kovra::office {

// Thrown anywhere inside a reading; ReadOfficeDocument turns it into the declined result.
struct DeclineError
{
    OfficeDecline reason;
    QString detail;
};

[[noreturn]] void Decline(OfficeDecline reason, const QString& detail);

// The decline for a problem of the archive with a member.
[[noreturn]] void DeclineZip(ZipProblem problem, const QString& member);

// Elements nested deeper than this end the reading (TooDeep); the readers descend recursively,
// so this also bounds their stack.
constexpr int MaxXmlDepth = 256;

// One XML member of the archive, parsed while it is decompressed. Every problem - of the
// archive, of the XML, too deep a nesting, a document type declaration - ends in a Decline.
class XmlPart
{
public:
    XmlPart(ZipArchive& zip, const QString& member);

    // The next token, never Invalid; EndDocument at the end.
    QXmlStreamReader::TokenType Next();
    // Skips the rest of the element whose StartElement was the last token.
    void SkipElement();
    // Reads the text of the element whose StartElement was the last token, up to its end
    // (the text of child elements included).
    QString ElementText();

    QXmlStreamReader& xml() { return m_xml; }
    QStringView Name() const { return m_xml.name(); }
    QStringView Namespace() const { return m_xml.namespaceUri(); }
    QStringView Attribute(QLatin1StringView ns, QLatin1StringView name) const
    {
        return m_xml.attributes().value(ns, name);
    }
    bool HasAttribute(QLatin1StringView ns, QLatin1StringView name) const
    {
        return m_xml.attributes().hasAttribute(ns, name);
    }
    int Depth() const { return m_depth; }

private:
    void Feed();
    QXmlStreamReader::TokenType EndOfDocument();

    QString m_member;
    ZipArchive::Member m_source;
    QXmlStreamReader m_xml;
    QByteArray m_chunk;
    int m_depth = 0;
    bool m_sourceDone = false;
    bool m_sawRoot = false;
};

// How the numbers of a list level or of notes are written.
enum class NumberStyle {
    None,
    Bullet,
    Decimal,
    DecimalZero, // 01, 02, ... 09, 10
    LowerRoman,
    UpperRoman,
    LowerLetter, // a ... z, aa, ab, ...
    UpperLetter,
    LowerLetterSync, // a ... z, aa, bb, ...
    UpperLetterSync,
    Chicago, // *, †, ‡, §, **, ...
    Circled, // ①, ② ... ⑳
};

// The number written in that style; Decline(Unsupported) for numbers the style cannot write the
// way LibreOffice writes them.
QString FormatNumber(int value, NumberStyle style);

// The bullet LibreOffice's text export writes for a bulleted level, whatever the document's
// bullet character: U+2022, U+25E6, U+25AA by level.
QChar BulletForLevel(int level);

// A list paragraph's label as LibreOffice's text export writes it at the start of the line.
struct ListLabel
{
    bool outline = false; // the outline (chapter) numbering: no indentation
    int level = 0;        // 0-based
    bool bullet = false;
    bool counted = true; // false for a list item's further paragraphs and list headers
    bool visible = true; // a counted number or its following tab or space shows
    QString number;      // the formatted label of a counted numbered paragraph
};
QString LabelText(const ListLabel& label);

// Namespaces.
inline constexpr QLatin1StringView NsOfficeOdf("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline constexpr QLatin1StringView NsStyle("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
inline constexpr QLatin1StringView NsText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline constexpr QLatin1StringView NsTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline constexpr QLatin1StringView
    NsFo("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
inline constexpr QLatin1StringView NsManifest("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
inline constexpr QLatin1StringView NsXml("http://www.w3.org/XML/1998/namespace");
inline constexpr QLatin1StringView
    NsLibreOfficeExtension("urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0");

inline constexpr QLatin1StringView
    NsWordMain("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline constexpr QLatin1StringView NsWordStrict("http://purl.oclc.org/ooxml/wordprocessingml/main");
inline constexpr QLatin1StringView
    NsMarkupCompatibility("http://schemas.openxmlformats.org/markup-compatibility/2006");
inline constexpr QLatin1StringView
    NsPackageRelationships("http://schemas.openxmlformats.org/package/2006/relationships");
inline constexpr QLatin1StringView
    NsContentTypes("http://schemas.openxmlformats.org/package/2006/content-types");

// The two readers, after the package has been recognised.
QString ReadOdfText(ZipArchive& zip);
QString ReadWordText(ZipArchive& zip, const QString& mainPart);

} // namespace kovra::office
