#include "html/whole_file.h"

#include "platform/safe_files.h"

namespace kovra {

Status WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    // One write of a ready buffer into a new file: a link or another file standing at the
    // page's name is replaced, never written through.
    // The failure names the file and the system's reason; the command that publishes says
    // what could not be done, in the user's language.
    return WriteNewFile(path, bytes);
}

} // namespace kovra
