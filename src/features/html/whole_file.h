#pragma once

#include <QByteArray>
#include <QString>

namespace kovra {

// Creates the file anew (a file or link standing at path is removed first, never written
// through) and writes all bytes with one write. On failure error receives a message that names
// the file and the cause, and no partial file is left.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace kovra
