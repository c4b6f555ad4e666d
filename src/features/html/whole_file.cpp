#include "html/whole_file.h"

#include "platform/safe_files.h"

namespace kovra {

Status WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    // One write of a ready buffer into a new file: a link or another file standing at the
    // page's name is replaced, never written through.
    const Status written = WriteNewFile(path, bytes);
    if (written.ok())
        return {};
    return Failure(QStringLiteral("Cannot write ") + written.error());
}

} // namespace kovra
