#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace kovra {

// Why an archive or one of its members could not be read.
enum class ZipProblem {
    None,
    NotZip,    // no ZIP structure at all
    Damaged,   // truncated, inconsistent, bad checksum or unknown compression
    Encrypted, // the member (or the archive) needs a password
    Missing,   // no member of that name
    TooBig,    // the member expands beyond the limits: a decompression bomb, or simply too much
};

// Limits against decompression bombs. A member may expand to at most maxMemberBytes; all members
// read through one archive together to at most maxTotalBytes; and a member that expands beyond
// ratioFloorBytes may expand to at most maxRatio times its compressed size. The sizes an archive
// declares are checked before reading and the bytes actually produced while reading, so a member
// that lies about its size stops at the limit.
struct ZipLimits
{
    qint64 maxMemberBytes = qint64(256) << 20;
    qint64 maxTotalBytes = qint64(512) << 20;
    qint64 ratioFloorBytes = qint64(4) << 20;
    qint64 maxRatio = 250;
};

// A ZIP archive held in memory, read with libzip. Not copyable; the bytes must outlive it.
class ZipArchive
{
public:
    explicit ZipArchive(QByteArrayView bytes, const ZipLimits& limits = ZipLimits());
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // None when the archive opened; NotZip or Damaged otherwise.
    ZipProblem OpenProblem() const { return m_openProblem; }

    // Whether a member of that name exists (ASCII letters compared without case, as package
    // part names are).
    bool Contains(const QString& name) const;

    // The whole member, within the limits.
    ZipProblem Read(const QString& name, QByteArray* out);

    // A member read piece by piece, so that its XML is parsed while it is decompressed.
    class Member
    {
    public:
        Member(ZipArchive& archive, const QString& name);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        // None when the member can be read.
        ZipProblem OpenProblem() const { return m_problem; }
        // The next piece of at most maxBytes into chunk (empty at the end); a problem ends it.
        ZipProblem ReadChunk(QByteArray* chunk, qsizetype maxBytes = 256 * 1024);

    private:
        ZipArchive& m_archive;
        zip_file_t* m_file = nullptr;
        ZipProblem m_problem = ZipProblem::None;
        qint64 m_limit = 0;
        qint64 m_declared = -1;
        qint64 m_produced = 0;
        bool m_atEnd = false;
    };

private:
    qint64 IndexOf(const QString& name) const;

    ZipLimits m_limits;
    zip_t* m_zip = nullptr;
    ZipProblem m_openProblem = ZipProblem::None;
    qint64 m_totalRead = 0;
};

} // namespace kovra
