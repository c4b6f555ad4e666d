#pragma once

#include "core/view.h"

#include <QString>

namespace kovra {

// The text of the tags and values the markup commands insert: plain functions, no window.

// Frame captions and the answers typed into them are padded with spaces only.
QString TrimSpaces(const QString& text);

// Inserting a table builds its whole text at once; these bounds keep a mistyped count such as
// 99999999 from building a text the editor cannot take.
constexpr int MaxTableRows = 1000;
constexpr int MaxTableColumns = 100;

// The table markup for the table frame's fields; cellText is entry 135.
QString TableHtml(const TableFields& fields, const QString& cellText);

// The page-width box: the text with "%" appended when it holds none.
QString PageWidthWithPercent(const QString& text);

} // namespace kovra
