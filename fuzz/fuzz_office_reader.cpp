// The .docx/.odt reader takes any bytes: it gives text or declines with a reason, in bounded time
// and memory, and never crashes (libFuzzer's -timeout and -rss_limit_mb catch the rest).
//
// The first byte chooses what the rest is, so that the fuzzer reaches the XML readers and not
// only the ZIP layer: a byte that is 0 modulo 4 (as 'P' of "PK" is) gives the whole input as the
// package; 1, 2 and 3 wrap the rest as the document part of a .docx, the content of an .odt, or
// the numbering part of a .docx whose document numbers paragraphs at several levels.

#include "../tests/support/zip_writer.h"
#include "fuzz_support.h"
#include "import/office_reader.h"

#include <cstddef>
#include <cstdint>

using kovra::test::ZipMember;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

// Stored, not deflated: the fuzzer's time goes to the readers.
ZipMember Stored(const char* name, const QByteArray& data)
{
    return ZipMember(name, data, false);
}

const QByteArray TypesXml =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
const QByteArray PackageRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
const QByteArray DocumentRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"n\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/numbering\" Target=\"numbering.xml\"/></Relationships>";

QByteArray NumberedDocument()
{
    QByteArray body;
    for (int i = 0; i < 12; ++i) {
        body += "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + QByteArray::number(i % 4) +
                "\"/><w:numId w:val=\"" + QByteArray::number(1 + i % 3) +
                "\"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
    }
    return QByteArray("<w:document ") + kovra::test::WordNamespaces + "><w:body>" + body +
           "</w:body></w:document>";
}

QByteArray Package(std::uint8_t mode, const QByteArray& rest)
{
    switch (mode) {
    case 1:
        return kovra::test::MakeZip({Stored("[Content_Types].xml", TypesXml),
                                     Stored("_rels/.rels", PackageRels),
                                     Stored("word/document.xml", rest)});
    case 2:
        return kovra::test::MakeZip({kovra::test::OdtMimetype(), Stored("content.xml", rest)});
    default:
        return kovra::test::MakeZip(
            {Stored("[Content_Types].xml", TypesXml), Stored("_rels/.rels", PackageRels),
             Stored("word/_rels/document.xml.rels", DocumentRels),
             Stored("word/document.xml", NumberedDocument()), Stored("word/numbering.xml", rest)});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::uint8_t mode = data[0] % 4;
    const QByteArray bytes = mode == 0 ? input : Package(mode, input.mid(1));
    const kovra::OfficeReading reading = kovra::ReadOfficeDocument(bytes);
    if (reading.Read()) {
        kovra::fuzz::Check(reading.format != kovra::OfficeFormat::Unknown,
                           "a text read has its format");
    } else {
        kovra::fuzz::Check(reading.text.isEmpty(), "a declined document gives no text");
        kovra::fuzz::Check(!reading.detail.isEmpty(), "a decline says why");
    }
    return 0;
}
