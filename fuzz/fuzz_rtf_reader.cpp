// The RTF reader takes any bytes: unbalanced groups, truncated files, absurd numbers and nesting
// end in the text that could be read, in time linear in the input (libFuzzer's -timeout and
// -rss_limit_mb catch the rest).

#include "fuzz_support.h"
#include "import/rtf_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)kovra::LooksLikeRtf(bytes);
    const QString text = kovra::ReadRichText(bytes);
    // Nothing comes out of nothing: the text is made of what the input holds.
    if (size == 0)
        kovra::fuzz::Check(text.isEmpty(), "an empty input gives an empty text");
    return 0;
}
