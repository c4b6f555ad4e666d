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
//   a page or column break inside a .docx paragraph splits it, as LibreOffice imports it; an
//   empty .docx paragraph that only ends a section is dropped unless it is the body's last;
// - list paragraphs begin with their label as text, indented four spaces per level and followed
//   by a space ("    1. Entry", "        a) Sub"); bullets are written as LibreOffice writes
//   them, by level (U+2022, U+25E6, U+25AA), a bullet without character and without a tab or
//   space after it as a blank; further paragraphs of a list item are indented without a label;
//   headings numbered by the outline numbering get their number unindented; lists count as
//   LibreOffice counts them (.docx lists sharing an abstract numbering count on together);
// - tables give every cell paragraph its own line, row by row, so an empty cell is an empty line
//   (also a cell below one spanning rows, a .odt cell without paragraph and the grid columns a
//   .docx row leaves out);
// - footnotes and endnotes give only their citation mark (numbered through the document, or by
//   chapter, as LibreOffice numbers them; a custom mark as it is), fields their saved result,
//   ruby annotations their base text, a drop capital the start of its paragraph's line;
// - headers, footers, comments, text boxes, frames (also .docx paragraphs in frames), drawings
//   and formulas give nothing;
// - no-break spaces, soft hyphens and no-break hyphens are kept; a .docx symbol character
//   (w:sym) is its code as given, a private-use code point for symbol fonts;
// - unlike LibreOffice, text of tracked deletions and moves away and hidden text (hidden
//   character or paragraph formatting, hidden sections, hidden-text and hidden-paragraph fields)
//   are left out; a paragraph whose mark is deleted or hidden joins the next one.
// The README lists where LibreOffice writes something else (fields it recomputes, ...).
//
// Any bytes are accepted and end, in time and memory linear in the expanded XML, either in the
// text or in a decline with a reason: not a document, damaged, encrypted, Strict OOXML, beyond
// the size limits (each member at most 256 MiB expanded and no more than it declares, at most
// 250 times its compressed size once beyond 4 MiB, a text of at most 64 Mi characters), XML
// nested deeper than 256 elements or carrying a document type declaration, or content this
// reader does not render as LibreOffice does (numbering in words or in other scripts, embedded
// documents). A declined document is meant for LibreOffice.
OfficeReading ReadOfficeDocument(QByteArrayView bytes);

// The same for a file; files beyond 512 MiB are declined unread (TooBig), an unreadable file is
// Damaged with the system's reason as detail.
OfficeReading ReadOfficeFile(const QString& path);

// Whether the native reader is meant for the path, by its ending (.docx, .docm, .dotx, .dotm,
// .odt, .ott, in any case).
bool IsNativeOfficePath(const QString& path);

} // namespace kovra
