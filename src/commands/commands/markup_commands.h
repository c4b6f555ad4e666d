#pragma once

#include "core/color.h"

#include <QString>
#include <optional>

namespace kovra {

struct SharedState;
class View;

// Replaces the selection by leading + selection + trailing.
void WrapSelection(View& view, const QString& leading, const QString& trailing);

// Frame OK handlers and the markup commands.
void InsertLink(SharedState& state, View& view);      // OK of frameInput2
void SetBottomLink(SharedState& state, View& view);   // OK of frameInput
void InsertTable(SharedState& state, View& view);     // OK of frameTable
void InsertImage(SharedState& state, View& view);     // CommandId 17
void ChooseTextColor(SharedState& state, View& view); // OptionId 0
void ChooseBackColor(SharedState& state, View& view); // OptionId 1
void ChooseBackImage(SharedState& state, View& view); // OptionId 2
void ChooseBackSound(SharedState& state, View& view); // OptionId 5

// The colour dialog, started on silver: the colour the user took, or no value when the dialog
// was cancelled.
std::optional<Rgb> PickColor(View& view);

// KovraPage_3's menu items mnuTextmail / mnuTextLink: the address is asked in an input box and
// the selection (possibly empty) is wrapped in the link; the web form has no target. A cancelled
// box inserts nothing; an empty answer inserts the tags with an empty address.
void InsertMenuMailLink(SharedState& state, View& view);
void InsertMenuWebLink(SharedState& state, View& view);

} // namespace kovra
