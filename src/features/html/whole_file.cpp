#include "html/whole_file.h"

#include "platform/text_files.h"

#include <QDir>
#include <QFile>

namespace kovra {

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    const auto fail = [&] {
        if (error) {
            *error = QStringLiteral("Cannot write %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    };
    // One write of a ready buffer: Qt's own buffer would only add a copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail();
    if (!WriteAllBytes(file, bytes))
        return fail();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail();
    return true;
}

} // namespace kovra
