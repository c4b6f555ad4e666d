#include "core/shared_state.h"

namespace kovra {

QString MakerWebAddress()
{
    return QStringLiteral("https://kovrasystems.example.org/");
}

QString MakerHelpAddress()
{
    return QStringLiteral("https://kovrasystems.example.org/kovrapage/help.html");
}

QString DefaultBottomText()
{
    return QStringLiteral("by KovraSystems");
}

void ResetStartValues(SharedState& state)
{
    state.messages.set(0, QStringLiteral("K o v r a P a g e"));
    state.backColorHex = QStringLiteral("#FFFFFF");
    state.backRed = state.backGreen = state.backBlue = 255;
    state.foreRed = state.foreGreen = state.foreBlue = 0;
    state.foreColorHex = QStringLiteral("#000000");
    state.bottomMail.clear();
    state.bottomLink = MakerWebAddress();
}

} // namespace kovra
