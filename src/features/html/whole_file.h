#pragma once

#include <QByteArray>
#include <QString>

namespace kovra {

// Creates (or overwrites) the file and writes all bytes with one write. On failure error
// receives a message that names the file.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace kovra
