#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace kovra {

// Creates the file anew (a file or link standing at path is removed first, never written
// through) and writes all bytes with one write. A failure names the file and the cause, and no
// partial file is left.
Status WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace kovra
