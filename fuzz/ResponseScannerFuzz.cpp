// Feeds arbitrary bytes to the e-card answer scanner as an answer text: it must end, within its
// nesting limit, without reading past the text.
#include "game/ecard/CResponseScanner.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CResponseScanner scanner;
    scanner.Parse(std::string(reinterpret_cast<const char*>(data), size));
    (void)scanner.GetStatus();
    return 0;
}
