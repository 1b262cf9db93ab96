// Feeds arbitrary bytes as Screens_definition.xml: the reader either fills both lists with one
// entry per complete element or reports false and keeps the lists of the input before; every
// lookup stays in range.
#include "fuzz/FuzzInputFile.h"
#include "game/app/ScreenManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "Screens_definition.xml");
    Kite::ScreenManager& screens = *Kite::ScreenManager::Instance();
    const int before = screens.GetScreenCount();
    const bool loaded = screens.LoadScreensDefinition(path);
    const int count = screens.GetScreenCount();
    if (loaded ? count == 0 : count != before)
        __builtin_trap();
    for (int index = -1; index <= count; ++index) {
        const std::string name = screens.GetScreenName(index);
        if ((index < 0 || index == count) && !name.empty())
            __builtin_trap();
        const int found = screens.FindScreenIndex(name);
        if (!name.empty() && (found < 0 || found > index))
            __builtin_trap();
        screens.GetScreenTextId(name);
    }
    return 0;
}
