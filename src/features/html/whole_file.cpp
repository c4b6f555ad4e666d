#include "html/whole_file.h"

#include "platform/safe_files.h"

namespace kovra {

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // One write of a ready buffer into a new file: a link or another file standing at the
    // page's name is replaced, never written through.
    const Status written = WriteNewFile(path, bytes);
    if (written.ok())
        return true;
    if (error)
        *error = QStringLiteral("Cannot write ") + written.error();
    return false;
}

} // namespace kovra
