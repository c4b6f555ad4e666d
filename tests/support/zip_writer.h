/*
 * Builds ZIP archives in memory for tests. MakeZip writes each ZipMember as a local header
 * followed by its data, collects matching central directory entries, and appends them with an end
 * record. ZipMember's extra fields let a test make the headers disagree with the data, while Crc32
 * and RawDeflate supply the checksum and the compressed bytes. MakeDocx and MakeOdt build on
 * MakeZip: they add the package members that word-processing documents need ahead of the caller's
 * own parts. Members are written in list order, so the first member in the list is the first in
 * the archive.
 */
#pragma once

// A small ZIP writer for tests and fuzz targets: packages made on the spot, including broken ones
// (sizes that lie, a wrong checksum, the encryption flag) that no archiver would write.

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>

namespace kovra::test {

// One archive entry with its uncompressed data; declaredSize, encryptedFlag and wrongCrc change
// only what MakeZip writes into the headers, never the bytes stored.
struct ZipMember
{
    ZipMember(QByteArray memberName, QByteArray memberData, bool deflated = true)
        : name(std::move(memberName)), data(std::move(memberData)), deflate(deflated)
    {
    }

    QByteArray name;
    QByteArray data;
    // True stores RawDeflate output under method 8; false stores data unchanged under method 0.
    bool deflate = true;
    std::optional<quint32> declaredSize; // the expanded size the headers claim
    bool encryptedFlag = false;          // general purpose bit 0 (no real encryption)
    // XORs the real checksum with a fixed nonzero mask, so the stored value differs from the
    // data's checksum whatever the data is.
    bool wrongCrc = false;
};

// A table-driven reflected CRC-32, the checksum ZIP headers carry; the table is built once, on the
// first call, and shared by later calls.
inline quint32 Crc32(QByteArrayView bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Raw deflate data: qCompress gives a 4-byte length and a zlib stream (2-byte header, 4-byte
// checksum) around it.
inline QByteArray RawDeflate(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    // Drops the six leading bytes and the four trailing ones: a 100-byte qCompress result yields
    // its bytes 6 to 95, which is 90 bytes of deflate data.
    return zlib.mid(6, zlib.size() - 10);
}

inline QByteArray MakeZip(const QList<ZipMember>& members)
{
    QByteArray out;
    QByteArray directory;
    auto put16 = [](QByteArray& to, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        to.append(b, 2);
    };
    auto put32 = [](QByteArray& to, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        to.append(b, 4);
    };
    for (const ZipMember& member : members) {
        const QByteArray stored = member.deflate ? RawDeflate(member.data) : member.data;
        // The checksum and the uncompressed size come from data, not from stored, so a deflated
        // member is checked against its expanded bytes.
        const quint32 crc = Crc32(member.data) ^ (member.wrongCrc ? 0x5A5A5A5Au : 0u);
        // declaredSize replaces only the uncompressed-size field, in both headers; the compressed
        // size is always the real length of stored, so a reader can still find the next header.
        const quint32 size = member.declaredSize.value_or(quint32(member.data.size()));
        const quint16 flags = member.encryptedFlag ? 1 : 0;
        const quint16 method = member.deflate ? 8 : 0;
        // Recorded before the local header is written; the central directory entry for this member
        // points here.
        const quint32 offset = quint32(out.size());

        // Local header: signature, version field, flags, method, time, date, checksum, compressed
        // size, uncompressed size, name length and extra length, followed by the name and the
        // stored bytes.
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flags);
        put16(out, method);
        put16(out, 0);      // time
        put16(out, 0x5021); // date: 2020-01-01
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint16(member.name.size()));
        put16(out, 0);
        out += member.name;
        out += stored;

        // The central directory entry repeats the local fields after one more version field, so
        // both headers always agree on flags, method, checksum and sizes.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, flags);
        put16(directory, method);
        put16(directory, 0);
        put16(directory, 0x5021);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, size);
        put16(directory, quint16(member.name.size()));
        // The extra-field length, comment length, disk number and internal and external attributes
        // are all zero.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += member.name;
    }
    // The directory goes after all member data; its offset and length feed the end record.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    // End record: two disk-number fields, the entry count on this disk and in total (both the
    // member count), the directory size, the directory offset and an empty comment.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(members.size()));
    put16(out, quint16(members.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

inline constexpr const char* WordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// A .docx whose document part is the given XML (whole, or wrapped as the children of w:body),
// with further members (numbering.xml, styles.xml, ...) added and named in the relationships.
inline QByteArray MakeDocx(const QByteArray& document, const QList<ZipMember>& wordParts = {},
                           bool wrapBody = true)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    QByteArray rels = declaration + "<Relationships "
                                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                    "relationships\">";
    // Ids count from rId1 in the order of wordParts; they live in document.xml.rels, apart from
    // the separate rId1 in _rels/.rels.
    int id = 1;
    QList<ZipMember> members;
    for (const ZipMember& part : wordParts) {
        // The relationship type is the part name up to its last dot: "numbering.xml" gives a type
        // ending in "numbering" and a target of numbering.xml.
        const QByteArray type = part.name.left(part.name.lastIndexOf('.'));
        rels += "<Relationship Id=\"rId" + QByteArray::number(id++) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                type + "\" Target=\"" + part.name + "\"/>";
        ZipMember member = part;
        // The relationship target is relative to word/, so the archive entry gets that prefix.
        member.name = "word/" + part.name;
        members.append(member);
    }
    rels += "</Relationships>";
    // With wrapBody false, document is written unchanged as the whole document part.
    const QByteArray body = wrapBody ? declaration + "<w:document " + WordNamespaces + "><w:body>" +
                                           document + "</w:body></w:document>"
                                     : document;
    // The fixed package members come first, then the caller's parts; each one is deflated unless
    // its ZipMember says otherwise.
    QList<ZipMember> all{
        {"[Content_Types].xml",
         declaration + "<Types "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/word/document.xml\" "
                       "ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                       "</Types>"},
        {"_rels/.rels",
         declaration + "<Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships/officeDocument\" Target=\"word/document.xml\"/>"
                       "</Relationships>"},
        {"word/_rels/document.xml.rels", rels},
        {"word/document.xml", body},
    };
    all += members;
    return MakeZip(all);
}

inline constexpr const char* OdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"";

// The content.xml of an .odt: the given XML as the children of office:text, after the given
// automatic styles.
inline QByteArray OdtContent(const QByteArray& body, const QByteArray& automaticStyles = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " +
           QByteArray(OdfNamespaces) + "><office:automatic-styles>" + automaticStyles +
           "</office:automatic-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document-content>";
}

// Stored uncompressed (deflate false); MakeOdt puts it first, the place where ODF packages keep
// the mimetype entry.
inline ZipMember OdtMimetype()
{
    return ZipMember("mimetype", "application/vnd.oasis.opendocument.text", false);
}

// An .odt with that content (see OdtContent) and further members.
inline QByteArray MakeOdt(const QByteArray& body, const QByteArray& automaticStyles = {},
                          const QList<ZipMember>& extra = {})
{
    // content.xml and the extra members are deflated unless a member says otherwise.
    QList<ZipMember> all{OdtMimetype(), {"content.xml", OdtContent(body, automaticStyles)}};
    all += extra;
    return MakeZip(all);
}

} // namespace kovra::test
