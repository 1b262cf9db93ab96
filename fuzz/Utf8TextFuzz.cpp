// Feeds arbitrary bytes as the UTF-8 text other programs hand us (the clipboard, typed text):
// the decoder always moves on, decodes only code points, and the Latin-1 result has one
// character per decoded sequence or bad byte, which goes out and comes back unchanged.
#include "platform/text/Latin1.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t steps = 0;
    for (size_t i = 0; i < size; ++steps) {
        const size_t before = i;
        uint32_t code = 0;
        const bool valid = Platform::DecodeUtf8(text.data(), size, i, code);
        if (i <= before || i > size || i - before > 4 || (!valid && i != before + 1))
            __builtin_trap();
        if (valid && (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            __builtin_trap();
    }
    const std::string latin1 = Platform::Utf8ToLatin1(text);
    if (latin1.size() != steps)
        __builtin_trap();
    if (Platform::Utf8ToLatin1(Platform::Latin1ToUtf8(latin1)) != latin1)
        __builtin_trap();
    return 0;
}
