// Feeds arbitrary bytes as a screen file's "BackImages" list: every record read has rows and
// columns of at least 1 and one of the five image flags, and loading the same file again
// replaces the list by the same number of entries.
#include "fuzz/FuzzInputFile.h"
#include "game/screenbase/Screen.h"
#include "tests/support/TestScreen.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "Background.xml");
    static TestSupport::TestScreen screen;
    const bool loaded = Kite::Screen::LoadBackImages(&screen, path);
    for (const Kite::BackImageDesc& desc : screen.mBackImages) {
        if (desc.rows < 1 || desc.cols < 1)
            __builtin_trap();
        if (desc.attribute != 0 && desc.attribute != 1 && desc.attribute != 2 &&
            desc.attribute != 4 && desc.attribute != 8)
            __builtin_trap();
    }
    const size_t first = screen.mBackImages.size();
    if (Kite::Screen::LoadBackImages(&screen, path) != loaded || screen.mBackImages.size() != first)
        __builtin_trap();
    return 0;
}
