/*
 * Supplies the fixed addresses and bottom text the programs start with; ResetStartValues writes
 * the start colours, the bottom-text addresses and message entry 0 into the shared record.
 */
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
    state.foreColor = 0x000000;
    state.backColor = 0xFFFFFF;
    state.bottomMail.clear();
    state.bottomLink = MakerWebAddress();
}

} // namespace kovra
