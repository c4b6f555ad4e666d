/*
 * Recognises the package behind a byte buffer and hands it to the OpenDocument or the Office Open
 * XML reader, turning every decline into an OfficeReading. Read first turns away Compound Files,
 * then opens the buffer as a ZIP and decides by its members: a mimetype or content.xml member
 * means OpenDocument text, and a [Content_Types].xml or _rels/.rels member means Office Open XML,
 * whose main part WordMainPart finds and checks. Every DeclineError and allocation failure thrown
 * below is caught in Read, which clears the text. ReadOfficeFile first applies the file-size limit
 * and reports I/O errors, then takes the same path.
 */
#include "import/office_reader.h"

#include "import/office_internal.h"

#include <QFile>

#include <new>

namespace kovra {

namespace {

using namespace office;

// 512 shifted left by 20 bits is 536870912 bytes, the 512 MiB named in ReadOfficeFile's detail.
constexpr qint64 MaxFileBytes = qint64(512) << 20;

// A Compound File (the container of .doc files, and of password-protected Office Open XML).
bool IsCompoundFile(QByteArrayView bytes)
{
    // Only the first eight bytes are compared; a shorter buffer never matches.
    return bytes.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

// A password-protected Office Open XML file is a Compound File with an EncryptionInfo stream.
bool NamesEncryptionInfo(QByteArrayView bytes)
{
    // The stream name is stored as UTF-16 little-endian, with a zero byte after each ASCII letter,
    // so its 14 characters take 28 bytes. The whole buffer is searched; the container's directory
    // is not parsed.
    static const QByteArray name =
        QByteArrayView("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28).toByteArray();
    return bytes.indexOf(name) >= 0;
}

QString ReadSmallMember(ZipArchive& zip, const QString& name)
{
    // A one-line member: a large one is not what it claims to be.
    QByteArray bytes;
    ZipArchive::Member member(zip, name);
    if (member.OpenProblem() != ZipProblem::None)
        DeclineZip(member.OpenProblem(), name);
    QByteArray chunk;
    for (;;) {
        // Chunks of 4096 bytes, and a decline once the total passes 1024, so no more than one
        // chunk past the limit is ever held.
        const ZipProblem problem = member.ReadChunk(&chunk, 4096);
        if (problem != ZipProblem::None)
            DeclineZip(problem, name);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > 1024)
            Decline(OfficeDecline::NotADocument, name + QStringLiteral(" is too long"));
    }
    // Trimming drops the line end and surrounding spaces before Read compares the value.
    return QString::fromUtf8(bytes).trimmed();
}

// The main document part of an Office Open XML package, from its relationships; also checks
// that its content type is a word-processing document.
QString WordMainPart(ZipArchive& zip)
{
    const QString relsName = QStringLiteral("_rels/.rels");
    if (!zip.Contains(relsName))
        Decline(OfficeDecline::NotADocument, QStringLiteral("no package relationships"));
    QString main;
    {
        // The block destroys this XmlPart, and with it its open member, before the content types
        // part is opened.
        XmlPart rels(zip, relsName);
        for (;;) {
            const auto token = rels.Next();
            if (token == QXmlStreamReader::EndDocument)
                break;
            if (token != QXmlStreamReader::StartElement || rels.Name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = rels.xml().attributes();
            const QStringView type = attributes.value(QLatin1StringView("Type"));
            // A Strict package names its main part with this relationship type; it declines at
            // once as StrictOoxml.
            if (type == u"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument")
                Decline(OfficeDecline::StrictOoxml, QStringLiteral("Strict Office Open XML"));
            if (type == u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                        u"officeDocument") {
                QString target = attributes.value(QLatin1StringView("Target")).toString();
                // Targets are taken from the package root: leading slashes are stripped, so
                // "/word/document.xml" and "word/document.xml" name the same member. The first
                // officeDocument relationship is kept.
                while (target.startsWith(u'/'))
                    target.remove(0, 1);
                if (main.isEmpty())
                    main = target;
            }
        }
    }
    // Contains matches names in any letter case, because IndexOf passes ZIP_FL_NOCASE.
    if (main.isEmpty() || !zip.Contains(main))
        Decline(OfficeDecline::NotADocument, QStringLiteral("no main document part"));

    // Its content type: an Override for the part, else the Default for its extension.
    const QString typesName = QStringLiteral("[Content_Types].xml");
    QString type;
    if (zip.Contains(typesName)) {
        XmlPart types(zip, typesName);
        // Override part names begin with a slash, so one is put back for the comparison. The
        // extension is the text after the last dot, or the whole name when there is no dot.
        const QString partName = u'/' + main;
        const QString extension = main.mid(main.lastIndexOf(u'.') + 1);
        QString byDefault;
        for (;;) {
            const auto token = types.Next();
            if (token == QXmlStreamReader::EndDocument)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = types.xml().attributes();
            // An Override wins over a Default whatever their order in the file; of each kind, the
            // last match counts.
            if (types.Name() == u"Override" &&
                attributes.value(QLatin1StringView("PartName"))
                        .compare(partName, Qt::CaseInsensitive) == 0) {
                type = attributes.value(QLatin1StringView("ContentType")).toString();
            } else if (types.Name() == u"Default" &&
                       attributes.value(QLatin1StringView("Extension"))
                               .compare(extension, Qt::CaseInsensitive) == 0) {
                byDefault = attributes.value(QLatin1StringView("ContentType")).toString();
            }
        }
        if (type.isEmpty())
            type = byDefault;
    }
    static const char* const wordTypes[] = {
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
        "application/vnd.ms-word.document.macroEnabled.main+xml",
        "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
    };
    // A missing content types part leaves the type empty, which matches none of these and
    // declines.
    for (const char* wordType : wordTypes) {
        if (type == QLatin1StringView(wordType))
            return main;
    }
    Decline(OfficeDecline::NotADocument,
            QStringLiteral("not a word-processing document (") +
                (type.isEmpty() ? QStringLiteral("no content type") : type) + u')');
}

OfficeReading Read(QByteArrayView bytes)
{
    OfficeReading reading;
    try {
        // Checked before the ZIP is opened: these files are no archives, and an encrypted .docx is
        // such a container, so the reason is known without libzip.
        if (IsCompoundFile(bytes)) {
            if (NamesEncryptionInfo(bytes))
                Decline(OfficeDecline::Encrypted, QStringLiteral("password-protected document"));
            Decline(OfficeDecline::NotADocument,
                    QStringLiteral("an older binary document, not a ZIP package"));
        }
        ZipArchive zip(bytes);
        // A buffer that begins with a local file header but that libzip rejects as no ZIP is
        // reported as damage, not as another format.
        if (zip.OpenProblem() == ZipProblem::NotZip && bytes.startsWith("PK\x03\x04"))
            Decline(OfficeDecline::Damaged, QStringLiteral("a truncated or damaged ZIP archive"));
        if (zip.OpenProblem() != ZipProblem::None)
            DeclineZip(zip.OpenProblem(), QStringLiteral("archive"));

        const QString mimetypeName = QStringLiteral("mimetype");
        const bool hasMimetype = zip.Contains(mimetypeName);
        // OpenDocument is tried first; a content.xml without a mimetype member is taken as
        // OpenDocument text with no type check.
        if (hasMimetype || zip.Contains(QStringLiteral("content.xml"))) {
            if (hasMimetype) {
                const QString mimetype = ReadSmallMember(zip, mimetypeName);
                if (mimetype != QLatin1StringView("application/vnd.oasis.opendocument.text") &&
                    mimetype !=
                        QLatin1StringView("application/vnd.oasis.opendocument.text-template"))
                    Decline(OfficeDecline::NotADocument,
                            QStringLiteral("not an OpenDocument text (") + mimetype + u')');
            }
            // Set before the text is read, so a reading declined later still reports the
            // recognised format.
            reading.format = OfficeFormat::OpenDocumentText;
            reading.text = ReadOdfText(zip);
        } else if (zip.Contains(QStringLiteral("[Content_Types].xml")) ||
                   zip.Contains(QStringLiteral("_rels/.rels"))) {
            const QString main = WordMainPart(zip);
            reading.format = OfficeFormat::WordprocessingMl;
            reading.text = ReadWordText(zip, main);
        } else {
            Decline(OfficeDecline::NotADocument,
                    QStringLiteral("a ZIP archive without a word-processing document"));
        }
    } catch (const DeclineError& error) {
        reading.declined = error.reason;
        reading.detail = error.detail;
        // Only a reading without a decline carries text.
        reading.text.clear();
    } catch (const std::bad_alloc&) {
        reading.declined = OfficeDecline::TooBig;
        reading.detail = QStringLiteral("out of memory");
        reading.text.clear();
    }
    return reading;
}

} // namespace

OfficeReading ReadOfficeDocument(QByteArrayView bytes)
{
    return Read(bytes);
}

OfficeReading ReadOfficeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        OfficeReading reading;
        reading.declined = OfficeDecline::Damaged;
        reading.detail = file.errorString();
        return reading;
    }
    // The size is checked before readAll, so a file over the limit is never loaded.
    if (file.size() > MaxFileBytes) {
        OfficeReading reading;
        reading.declined = OfficeDecline::TooBig;
        reading.detail = QStringLiteral("file beyond 512 MiB");
        return reading;
    }
    const QByteArray bytes = file.readAll();
    // A read error after a successful open is found through the file's error state, not through
    // the returned bytes.
    if (file.error() != QFileDevice::NoError) {
        OfficeReading reading;
        reading.declined = OfficeDecline::Damaged;
        reading.detail = file.errorString();
        return reading;
    }
    return Read(bytes);
}

// Decides by name alone; the contents are recognised later by Read.
bool IsNativeOfficePath(const QString& path)
{
    static const char* const endings[] = {".docx", ".docm", ".dotx", ".dotm", ".odt", ".ott"};
    for (const char* ending : endings) {
        if (path.endsWith(QLatin1StringView(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace kovra
