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

// Inserting a table builds its whole text at once; these bounds keep a mistyped count such as
// 99999999 from building a text the editor cannot take.
constexpr int MaxTableRows = 1000;
constexpr int MaxTableColumns = 100;

// The table markup for the table frame's fields; cellText is entry 135.
QString TableHtml(const TableFields& fields, const QString& cellText);

// Frame OK handlers and commands of the editing Part.
void InsertLink(SharedState& state, View& view);      // OK of frameInput2
void SetBottomLink(SharedState& state, View& view);   // OK of frameInput
void InsertTable(SharedState& state, View& view);     // OK of frameTable
void InsertImage(SharedState& state, View& view);     // CommandId 17
void ChooseTextColor(SharedState& state, View& view); // OptionId 0
void ChooseBackColor(SharedState& state, View& view); // OptionId 1
void ChooseBackImage(SharedState& state, View& view); // OptionId 2
void ChooseBackSound(SharedState& state, View& view); // OptionId 5

// The colour dialog, started on silver. Sets pickedRed/Green/Blue and returns true when the
// user took a colour; a cancelled dialog changes nothing and returns false.
bool PickColor(SharedState& state, View& view);

// KovraPage_3's menu items mnuTextmail / mnuTextLink: the address is asked in an input box and
// the selection (possibly empty) is wrapped in the link; the web form has no target. A cancelled
// box inserts nothing; an empty answer inserts the tags with an empty address.
void InsertMenuMailLink(SharedState& state, View& view);
void InsertMenuWebLink(SharedState& state, View& view);

// The page-width box: the text with "%" appended when it holds none.
QString PageWidthWithPercent(const QString& text);

} // namespace kovra
