#pragma once

#include <QString>

namespace kovra {

struct SharedState;
class View;
struct TableFields;

// Replaces the selection by leading + selection + trailing.
void WrapSelection(View& view, const QString& leading, const QString& trailing);

// "#RRGGBB" with upper-case digits.
QString ColorToHex(int red, int green, int blue);

// The table markup for the table frame's fields; cellText is entry 135.
QString TableHtml(const TableFields& fields, const QString& cellText);

// Frame OK handlers and commands of the editing Part.
void InsertLink(SharedState& state, View& view);     // OK of frameInput2
void SetBottomLink(SharedState& state, View& view);  // OK of frameInput
void InsertTable(SharedState& state, View& view);    // OK of frameTable
void InsertImage(SharedState& state, View& view);    // CommandId 17
void ChooseTextColor(SharedState& state, View& view);  // OptionId 0
void ChooseBackColor(SharedState& state, View& view);  // OptionId 1
void ChooseBackImage(SharedState& state, View& view);  // OptionId 2
void ChooseBackSound(SharedState& state, View& view);  // OptionId 5

// The page-width box: the text with "%" appended when it holds none.
QString PageWidthWithPercent(const QString& text);

} // namespace kovra
