// Feeds arbitrary bytes as a text file: the table takes what it can, every id read back
// answers a text, and an id the file does not name answers itself.
#include "fuzz/FuzzInputFile.h"
#include "game/app/TextManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "LocalText.xml");
    Kite::TextManager texts;
    texts.LoadText(path.c_str());
    texts.LoadText(path.c_str());
    // An id the input does not name answers itself.
    const char* const absent = "ID_TEXT__NOT_IN_ANY_FILE";
    const bool named =
        std::string(reinterpret_cast<const char*>(data), size).find(absent) != std::string::npos;
    if (!named && texts.GetText(absent) != absent)
        __builtin_trap();
    texts.GetText(std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    return 0;
}
