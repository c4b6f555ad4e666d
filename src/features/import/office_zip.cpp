/*
 * Wraps libzip to read members of an in-memory archive under size limits. ZipArchive opens the
 * buffer with consistency checks and records any problem in opening it. Each Member either
 * inherits that problem or opens one entry, with a byte limit taken from the per-member cap, the
 * archive's remaining total and a cap on the compression ratio. ReadChunk decompresses in pieces,
 * counts bytes for the member and for the archive, and turns overruns and libzip errors into a
 * ZipProblem that stays. Members hold a reference to their archive, which must outlive them.
 */
#include "import/office_zip.h"

#include <zip.h>

#include <algorithm>

namespace kovra {

namespace {

// Codes not named here, unknown ones included, count as damage.
ZipProblem ProblemOfError(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return ZipProblem::NotZip;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return ZipProblem::Encrypted;
    case ZIP_ER_NOENT:
        return ZipProblem::Missing;
    default:
        return ZipProblem::Damaged;
    }
}

} // namespace

// The source reads the caller's buffer in place and, with a third argument of 0, never frees it,
// so bytes must stay valid for the archive's whole life.
ZipArchive::ZipArchive(QByteArrayView bytes, const ZipLimits& limits) : m_limits(limits)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer is still a source; libzip then says "not a zip archive".
    zip_source_t* source =
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        m_openProblem = ZipProblem::Damaged;
        zip_error_fini(&error);
        return;
    }
    // ZIP_CHECKCONS compares the central directory with every local header: a damaged archive
    // is found here rather than half-way through a member.
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        // zip_open_from_source does not take over the source when it fails, so it is freed here.
        zip_source_free(source);
        m_openProblem = ProblemOfError(zip_error_code_zip(&error));
        // Opening names no member, so a missing-entry code here is damage.
        if (m_openProblem == ZipProblem::Missing)
            m_openProblem = ZipProblem::Damaged;
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

qint64 ZipArchive::IndexOf(const QString& name) const
{
    if (!m_zip || name.isEmpty())
        return -1;
    const QByteArray utf8 = name.toUtf8();
    // zip_name_locate returns -1 when no member of that name exists.
    return zip_name_locate(m_zip, utf8.constData(), ZIP_FL_NOCASE);
}

bool ZipArchive::Contains(const QString& name) const
{
    return IndexOf(name) >= 0;
}

ZipProblem ZipArchive::Read(const QString& name, QByteArray* out)
{
    // out is left empty whenever a problem is returned.
    out->clear();
    Member member(*this, name);
    if (member.OpenProblem() != ZipProblem::None)
        return member.OpenProblem();
    QByteArray chunk;
    for (;;) {
        const ZipProblem problem = member.ReadChunk(&chunk);
        if (problem != ZipProblem::None) {
            out->clear();
            return problem;
        }
        if (chunk.isEmpty())
            return ZipProblem::None;
        out->append(chunk);
    }
}

ZipArchive::Member::Member(ZipArchive& archive, const QString& name) : m_archive(archive)
{
    if (archive.m_openProblem != ZipProblem::None) {
        m_problem = archive.m_openProblem;
        return;
    }
    const qint64 index = archive.IndexOf(name);
    if (index < 0) {
        m_problem = ZipProblem::Missing;
        return;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.m_zip, zip_uint64_t(index), 0, &stat) != 0) {
        m_problem = ZipProblem::Damaged;
        return;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        m_problem = ZipProblem::Encrypted;
        return;
    }
    const ZipLimits& limits = archive.m_limits;
    // Worked example: maxMemberBytes 100, 60 bytes left of the total, compressed size 2, ratio 10,
    // floor 5. The limit is min(100, 60) = 60, then min(60, max(5, 20)) = 20.
    m_limit = std::min(limits.maxMemberBytes, limits.maxTotalBytes - archive.m_totalRead);
    // The ratio cap applies only when the compressed size is known and below the limit so far.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size < zip_uint64_t(m_limit)) {
        const qint64 byRatio = qint64(stat.comp_size) * limits.maxRatio;
        m_limit = std::min(m_limit, std::max(limits.ratioFloorBytes, byRatio));
    }
    // A limit of zero or less means the archive total is used up. A declared size over the limit
    // is refused before anything is decompressed.
    if (m_limit <= 0 || ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(m_limit))) {
        m_problem = ZipProblem::TooBig;
        return;
    }
    // Only set here; when the size is unknown, the m_declared >= 0 test in ReadChunk skips the
    // check against it.
    if (stat.valid & ZIP_STAT_SIZE)
        m_declared = qint64(stat.size);
    m_file = zip_fopen_index(archive.m_zip, zip_uint64_t(index), 0);
    if (!m_file)
        m_problem = ProblemOfError(zip_error_code_zip(zip_get_error(archive.m_zip)));
}

ZipArchive::Member::~Member()
{
    if (m_file)
        zip_fclose(m_file);
}

ZipProblem ZipArchive::Member::ReadChunk(QByteArray* chunk, qsizetype maxBytes)
{
    chunk->clear();
    // A problem stays: after one, every call returns it with an empty chunk.
    if (m_problem != ZipProblem::None || m_atEnd)
        return m_problem;
    // One byte more than the limit allows shows a member that expands beyond it.
    const qint64 room = m_limit - m_produced + 1;
    const qsizetype want = qsizetype(std::min<qint64>(maxBytes, room));
    chunk->resize(want);
    const zip_int64_t got = zip_fread(m_file, chunk->data(), zip_uint64_t(want));
    if (got < 0) {
        chunk->clear();
        m_problem = ProblemOfError(zip_error_code_zip(zip_file_get_error(m_file)));
        if (m_problem == ZipProblem::Missing || m_problem == ZipProblem::NotZip)
            m_problem = ZipProblem::Damaged;
        return m_problem;
    }
    chunk->resize(qsizetype(got));
    m_produced += got;
    // Bytes count toward the archive total as they are read, so later members get less room.
    m_archive.m_totalRead += got;
    if (m_produced > m_limit) {
        chunk->clear();
        m_problem = ZipProblem::TooBig;
        return m_problem;
    }
    // More than the archive declares is damage (and the declared size passed the limits).
    if (m_declared >= 0 && m_produced > m_declared) {
        chunk->clear();
        m_problem = ZipProblem::Damaged;
        return m_problem;
    }
    // Only a read of zero bytes marks the end; the caller sees an empty chunk together with None.
    if (got == 0)
        m_atEnd = true;
    return ZipProblem::None;
}

} // namespace kovra
