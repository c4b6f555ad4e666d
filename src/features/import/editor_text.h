#pragma once

#include <QByteArray>
#include <QString>

namespace kovra {

// Text as the editor holds it: every line end is CR LF. Characters a web page cannot carry never
// reach the document: a form feed (pdftotext writes one after every page) becomes a line end,
// the other C0 controls except tab are dropped, and so are DEL, the C1 controls (U+0080 to
// U+009F, which bytes of a legacy code page read with the wrong one leave behind), U+FFFE,
// U+FFFF and halves of surrogate pairs that stand alone.
QString MakeEditorText(const QString& text);

// Plain text as the editor's HTML source that shows it as written: "&", "<" and ">" become the
// character references "&amp;", "&lt;" and "&gt;"; every other character (quotes, line ends)
// stays. For the text of documents that hold no markup of the user's (.rtf, .pdf, .doc, .docx,
// .odt), so "a < b & c" publishes as "a < b & c" and "<angle>" does not vanish as a tag.
QString PlainTextAsMarkup(const QString& text);

// A converted file's bytes as editor text: UTF-8 (byte-order mark dropped), else Windows-1252.
QString EditorTextFromBytes(const QByteArray& bytes);

} // namespace kovra
