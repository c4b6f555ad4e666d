// The language-file reader on any file: entries 1..199 at most, entry 0 untouched, keys taken
// from any line, nothing read beyond the table.

#include "core/shared_state.h"
#include "fuzz_support.h"
#include "i18n/language_file.h"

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
    const QString folder = fuzz::ScratchFolder();
    const QString path = folder + QStringLiteral("/Lang_fz.txt");
    fuzz::WriteBytes(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    SharedState state;
    state.programFolder = folder;
    state.messages.set(0, QStringLiteral("caption"));
    const LanguageLoadResult result = LoadLanguageFile(state, path, folder);
    fuzz::Check(result.ok, "an existing file loads");
    fuzz::Check(result.entriesRead >= 0 && result.entriesRead <= MaxLanguageEntries,
                "at most 199 entries are read");
    fuzz::Check(state.messages.at(0) == QStringLiteral("caption"), "entry 0 is never read");
    return 0;
}
