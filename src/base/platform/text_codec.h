#pragma once

#include <QByteArray>
#include <QString>

namespace kovra {

// Text files of earlier Windows versions are Windows-1252; everything the programs write is
// UTF-8. Bytes that form valid UTF-8 are read as UTF-8 (a leading byte-order mark is dropped),
// anything else as Windows-1252.
QString DecodeLegacyText(const QByteArray& bytes);

// Windows-1252 to Unicode, byte by byte (the five unassigned codes map to themselves).
QString DecodeWindows1252(const QByteArray& bytes);
char16_t Windows1252ToUnicode(unsigned char byte);

bool IsValidUtf8(const QByteArray& bytes);

// Every LF, lone CR or CR LF becomes CR LF: the document text always has CR LF line ends.
QString NormalizeLineEnds(const QString& text);

} // namespace kovra
