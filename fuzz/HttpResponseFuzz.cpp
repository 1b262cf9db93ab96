// Feeds arbitrary bytes to the HTTP response parser in pieces whose sizes the input's first
// byte chooses, as a network would deliver them: it must end in a state or ask for more, never
// crash, loop or gather more body than it was given.
#include "framework/app/HTTPResponseParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    uint32_t pieceSeed = data[0];
    ++data;
    --size;
    std::string body;
    Kite::HTTPResponseParser parser(body, 1u << 16);
    size_t at = 0;
    while (at < size && !parser.IsFinished()) {
        pieceSeed = pieceSeed * 1103515245u + 12345u;
        const size_t piece = 1 + (pieceSeed >> 16) % 300;
        const size_t n = piece < size - at ? piece : size - at;
        parser.Append(reinterpret_cast<const char*>(data) + at, n);
        at += n;
        // Every pass that moves consumes at least one buffered byte or skips a line end.
        size_t passes = 0;
        while (parser.Pass()) {
            if (++passes > 3 * size + 8)
                __builtin_trap();
        }
    }
    if (body.size() > size)
        __builtin_trap();
    return 0;
}
