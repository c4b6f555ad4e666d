// Option lines of a project as read from any options file: colours within 0..255 and their
// #RRGGBB forms in step, and the sixteen lines written back never more or fewer.

#include "commands/headless_view.h"
#include "commands/project_commands.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "platform/text_files.h"
#include "project/project_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

bool InRange(int component)
{
    return component >= 0 && component <= 255;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kovra;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = SplitLines(DecodeLegacyText(bytes));

    SharedState state;
    ResetStartValues(state);
    HeadlessView view;
    view.desktopEnabled = false;
    view.messageSink = [](MessageIcon, const QString&, const QString&) {};
    ApplyOptionLines(state, view, lines);

    fuzz::Check(InRange(state.foreRed) && InRange(state.foreGreen) && InRange(state.foreBlue) &&
                    InRange(state.backRed) && InRange(state.backGreen) && InRange(state.backBlue),
                "colour components stay within 0..255");
    fuzz::Check(state.foreColorHex == ColorToHex(state.foreRed, state.foreGreen, state.foreBlue),
                "text colour and its #RRGGBB form agree");
    fuzz::Check(state.backColorHex == ColorToHex(state.backRed, state.backGreen, state.backBlue),
                "background colour and its #RRGGBB form agree");

    const QStringList written = OptionLines(state, view);
    fuzz::Check(written.size() == 16, "sixteen option lines");
    for (const QString& line : written)
        fuzz::Check(!line.contains(u'\r') && !line.contains(u'\n'), "one option per line");

    // What was written reads back to the same options.
    SharedState again;
    ResetStartValues(again);
    HeadlessView view2;
    view2.desktopEnabled = false;
    view2.messageSink = view.messageSink;
    ApplyOptionLines(again, view2, written);
    fuzz::Check(OptionLines(again, view2) == written, "options survive a save and an open");
    return 0;
}
