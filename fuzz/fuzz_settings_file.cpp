// The settings reader on any file: no value for a short file, sane coordinates for any numbers,
// and what it read survives a write and a second read.

#include "core/settings_file.h"
#include "core/shared_state.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

bool Sane(double value)
{
    return std::isfinite(value) && std::fabs(value) <= 10'000'000.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kovra;
    const QString folder = fuzz::ScratchFolder();
    const QString path = folder + QStringLiteral("/KovraPage.ini");
    fuzz::WriteBytes(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const std::optional<SettingsValues> values = ReadSettingsFile(path);
    SharedState state;
    ApplySettingsToState(state, values, QStringLiteral("2"));
    fuzz::Check(!state.languageCode.trimmed().isEmpty(), "a language code is always chosen");
    fuzz::Check(state.skinNumber == QStringLiteral("2"), "the program's own variant number");
    if (!values)
        return 0;
    const WindowPlace& place = values->place;
    fuzz::Check(Sane(place.left) && Sane(place.top) && Sane(place.width) && Sane(place.height),
                "coordinates are finite and within range");
    fuzz::Check(place.width >= 4500 && place.height >= 3000,
                "a place that is read makes a usable window (300 x 200 pixels at least)");
    (void)NextSkinNumber(values->skinNumber);

    // Written back and read again, the numbers stay (to the six decimals the file keeps).
    const QString again = folder + QStringLiteral("/KovraPage-again.ini");
    fuzz::Check(WriteSettingsFile(again, *values), "the settings file can be written");
    const std::optional<SettingsValues> reread = ReadSettingsFile(again);
    fuzz::Check(reread.has_value(), "a written settings file reads back");
    const auto same = [](double a, double b) {
        return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(a));
    };
    fuzz::Check(same(reread->place.left, place.left) && same(reread->place.top, place.top) &&
                    same(reread->place.width, place.width) &&
                    same(reread->place.height, place.height),
                "window place survives a write and a read");
    return 0;
}
