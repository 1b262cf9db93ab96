// Feeds arbitrary bytes to the game configuration as Resources/GameConfig.xml: a file that does
// not parse leaves the defaults, and a parsed one only ever sets texts and switches.
#include "fuzz/FuzzInputFile.h"
#include "game/app/GameConfig.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "GameConfig.xml");
    Kite::GameConfig config;
    config.Load(path);

    // Every text came from an attribute of the input, so none is longer than the input.
    for (const std::string* text : {&config.name, &config.product_number, &config.version_text,
                                    &config.version_number, &config.prefix_text})
        if (text->size() > size)
            __builtin_trap();
    // Loading twice gives the same record: the reader keeps no state of its own.
    Kite::GameConfig again;
    again.Load(path);
    if (again.name != config.name || again.prefix_text != config.prefix_text ||
        again.FocusTestModeOn != config.FocusTestModeOn ||
        again.SavingTestMode != config.SavingTestMode || again.ECardModeOn != config.ECardModeOn)
        __builtin_trap();
    return 0;
}
