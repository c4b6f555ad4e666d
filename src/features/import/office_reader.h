#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovra {

enum class OfficeFormat {
    Unknown,
    WordprocessingMl, // .docx, .docm, .dotx: Office Open XML (transitional)
    OpenDocumentText, // .odt, .ott
};

// Why the reader leaves a document to LibreOffice.
enum class OfficeDecline {
    None,
    NotADocument, // not a ZIP, or a ZIP without a word-processor document (a spreadsheet, ...)
    Damaged,      // truncated or inconsistent archive, malformed XML
    Encrypted,    // password-protected (an encrypted .docx is not even a ZIP)
    StrictOoxml,  // the Strict variant of Office Open XML
    TooBig,       // file or expanded members beyond the limits: decompression bombs end here
    TooDeep,      // XML nested beyond the limit
    Unsupported,  // content whose text this reader does not give as LibreOffice would
};

struct OfficeReading
{
    OfficeFormat format = OfficeFormat::Unknown; // known as soon as the package is recognised
    OfficeDecline declined = OfficeDecline::None;
    QString text;   // the text when not declined; lines end with LF, the last one too
    QString detail; // when declined: what exactly, in English, for logs and messages

    bool Read() const { return declined == OfficeDecline::None; }
};

// The text of a .docx or .odt as LibreOffice 7.4's plain-text export gives it (without its
// byte-order mark), from the document's own XML:
// - every paragraph is a line, a line break in a paragraph starts a new line, a tab stays a tab;
//   a page or column break inside a .docx paragraph splits it, as LibreOffice imports it;
// - list paragraphs begin with their label as text, indented four spaces per level and followed
//   by a space ("    1. Entry", "        a) Sub"); bullets are written as LibreOffice writes
//   them, by level (U+2022, U+25E6, U+25AA); further paragraphs of a list item are indented
//   without a label; headings numbered by the outline numbering get their number unindented;
// - tables give every cell paragraph its own line, row by row, so an empty cell is an empty line;
// - footnotes and endnotes give only their citation mark (numbered as LibreOffice numbers
//   them), fields their cached result, ruby annotations their base text;
// - headers, footers, comments, text boxes, frames, drawings and formulas give nothing;
// - no-break spaces, soft hyphens and no-break hyphens are kept; a .docx symbol character
//   (w:sym) is its code as given, a private-use code point for symbol fonts;
// - unlike LibreOffice, text of tracked deletions and hidden text (hidden character or paragraph
//   formatting, hidden sections, hidden-text fields) are left out.
// Known differences for fields LibreOffice recomputes are listed in the README.
//
// Any bytes are accepted and end, in time and memory linear in the expanded XML, either in the
// text or in a decline with a reason: not a document, damaged, encrypted, Strict OOXML, beyond
// the size limits (each member at most 256 MiB expanded, and at most 250 times its compressed
// size once beyond 4 MiB), XML nested deeper than 256 elements or carrying a document type
// declaration, or content this reader does not render (some numbering formats, embedded
// documents). A declined document is meant for LibreOffice.
OfficeReading ReadOfficeDocument(QByteArrayView bytes);

// The same for a file; files beyond 512 MiB are declined unread (TooBig), an unreadable file is
// Damaged with the system's reason as detail.
OfficeReading ReadOfficeFile(const QString& path);

// Whether the native reader is meant for the path, by its ending (.docx, .docm, .dotx, .odt,
// .ott, in any case).
bool IsNativeOfficePath(const QString& path);

} // namespace kovra
