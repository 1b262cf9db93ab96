// Feeds arbitrary bytes to the framework XML reader through the pack layer's disk path: it must
// read items or report an error, never crash or hang.
#include "framework/formats/XMLParser.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "input.xml");
    Kite::XMLParser parser;
    if (!parser.OpenFile(path))
        __builtin_trap();
    Kite::XMLNode node;
    // Every item consumes input or a pushed-back end tag, so the reader always ends.
    size_t items = 0;
    while (parser.NextElement(&node)) {
        if (++items > 2 * size + 2)
            __builtin_trap();
    }
    if (parser.HasFailed() && parser.GetErrorText().empty())
        __builtin_trap();
    return 0;
}
