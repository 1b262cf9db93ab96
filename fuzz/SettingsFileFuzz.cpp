// Feeds arbitrary bytes to the settings-file reader, the text form and the first hex form: it
// must accept or refuse them, never crash, and what it accepts it writes as text that reads
// back to the same text.
#include "platform/settings/FileSettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Platform::FileSettingsStore store("/nonexistent/dulcetta3-fuzz.settings");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (store.Deserialise(text)) {
        // What was read must come out again and read back the same.
        const std::string again = store.Serialise();
        if (!store.Deserialise(again) || store.Serialise() != again)
            __builtin_trap();
    }
    return 0;
}
