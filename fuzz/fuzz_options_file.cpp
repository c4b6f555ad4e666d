// Option lines of a project as read from any options file: every option that results is one the
// checks accept (a refused value keeps the sound one it had), and the sixteen lines written back
// are never more or fewer and read back to the same options.

#include "commands/headless_view.h"
#include "commands/option_commands.h"
#include "commands/project_commands.h"
#include "core/shared_state.h"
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

    fuzz::Check(CheckOptions(CurrentOptions(state, view)).isEmpty(),
                "only values the checks accept are taken");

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
