// Feeds arbitrary bytes to the save-slots reader. The first byte chooses the form: odd, the
// rest is unscrambled with the save key first; even, it is read as plain text. A document
// that applies is written, read back into a second manager and written again. The first
// write may still differ from the second where the format itself normalises (a cake's time
// of 0 or less is not written and reads back as 60), so the second write is read once more
// and the two later texts must be equal: whatever the reader keeps, the writer gives back.
#include "game/app/PlayerManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml2.h>

namespace {

bool Apply(Kite::PlayerManager& manager, const std::string& text)
{
    tinyxml2::XMLDocument document;
    return Kite::PlayerManager::ParseSlotsText(text, document) &&
           manager.ApplySlotsDocument(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0)
        Kite::PlayerManager::ApplySaveKeystream(text);

    Kite::PlayerManager first;
    if (!Apply(first, text))
        return 0;
    Kite::PlayerManager second;
    if (!Apply(second, first.PrintSlotsFile(true)))
        __builtin_trap();
    const std::string written = second.PrintSlotsFile(true);
    // The scrambled form carries the same document.
    std::string scrambled = second.PrintSlotsFile(false);
    Kite::PlayerManager::ApplySaveKeystream(scrambled);
    Kite::PlayerManager third;
    if (!Apply(third, scrambled) || third.PrintSlotsFile(true) != written)
        __builtin_trap();
    return 0;
}
