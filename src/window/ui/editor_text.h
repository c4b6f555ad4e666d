#pragma once

#include <QString>

namespace kovra {

// The document is exchanged with CR LF line ends; the editor keeps paragraphs apart with its
// own separators. Both conversions use QString's bulk replacement, so a 10 MB document converts
// in a few dozen milliseconds.

// Any CR LF, lone CR or LF becomes the editor's line feed.
QString ToEditorText(const QString& text);
// The editor's line feeds and paragraph or line separators become CR LF.
QString FromEditorText(const QString& raw);

} // namespace kovra
