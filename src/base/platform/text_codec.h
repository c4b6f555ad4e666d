#pragma once

#include <QByteArray>
#include <QString>

namespace kovra {

// Text files of earlier Windows versions are Windows-1252; everything the programs write, and
// most of what users have, is UTF-8. Read as UTF-8 (a leading byte-order mark dropped, each
// malformed sequence replaced by U+FFFD): a text that is valid UTF-8, one that starts with the
// UTF-8 byte-order mark, and one that is mostly UTF-8, with at least one valid multi-byte
// sequence and no more malformed sequences than valid multi-byte ones (a UTF-8 text with a few
// damaged bytes). Read as Windows-1252: a text with malformed sequences and fewer valid
// multi-byte ones, since in Windows-1252 text these occur only by the accident of an accented
// capital followed by a symbol.
QString DecodeLegacyText(const QByteArray& bytes);

// What a UTF-8 reader finds in the bytes: valid sequences of two to four bytes, and malformed
// sequences, each counted once as a reader replaces it (a lead byte with the continuation bytes
// that fit it, or a byte that cannot start a sequence).
struct Utf8Census
{
    qsizetype multiByte = 0;
    qsizetype malformed = 0;
};
Utf8Census CountUtf8(QByteArrayView bytes);

// Windows-1252 to Unicode, byte by byte (the five unassigned codes map to themselves).
QString DecodeWindows1252(const QByteArray& bytes);
char16_t Windows1252ToUnicode(unsigned char byte);

bool IsValidUtf8(const QByteArray& bytes);

// Every LF, lone CR or CR LF becomes CR LF: the document text always has CR LF line ends.
QString NormalizeLineEnds(const QString& text);

} // namespace kovra
