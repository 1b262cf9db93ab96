// A program for the leak-check test. It opens a system font face, so that fontconfig starts and
// makes its one-time allocations; with the argument "leak" it then forgets one fontconfig
// pattern of its own. The leak checker must report that pattern, and nothing else.
#include "platform/fonts/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace {

__attribute__((noinline)) void ForgetAPattern()
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Never destroyed: the only pointer to it dies with this frame.
}

} // namespace

int main(int argc, char** argv)
{
    const Platform::FontFace face("Arial", 400, false, 16);
    if (!face.IsLoaded())
        return 2;
    if (argc >= 2 && std::string(argv[1]) == "leak")
        ForgetAPattern();
    return 0;
}
