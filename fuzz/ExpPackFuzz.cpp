// Feeds arbitrary bytes to the expansion-pack reader as one pack file: a file adds at most one
// pack, whose name is a plain name and whose paths stay inside the data root, and the tables
// name exactly the packs added.
#include "framework/resources/PathUtils.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ExpPackTool.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"

#include <cstddef>
#include <cstdint>
#include <tinyxml2.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return 0;
    Kite::LevelManager manager;
    const bool added = manager.ReadExpansionPackFile(document, "ExpansionPack\\Level_pack1.xml");
    if (manager.mPackTemplates.size() != (added ? 1u : 0u) ||
        manager.GetExpPackScreenNames().size() != manager.mPackTemplates.size())
        __builtin_trap();
    if (!added)
        return 0;
    const Kite::LevelTemplate& entry = *manager.mPackTemplates[0];
    if (!Kite::IsPlainName(entry.name) || manager.GetExpPackScreenNames()[0] != entry.name)
        __builtin_trap();
    const Kite::ExpPackAddressBook& book = *manager.mPackAddressBook;
    for (const std::string* path :
         {&entry.path, &entry.audio, &entry.texts, &entry.customers, &book.GetDesign(entry.name),
          &book.GetImages(entry.name), &book.GetIntro(entry.name), &book.GetOutro(entry.name)})
        if (!path->empty() && !Kite::StaysInDataRoot(*path))
            __builtin_trap();
    return 0;
}
