// Feeds arbitrary bytes to the resource manager as its manifest: it must read the records or
// report an error with a message, never crash or hang.
#include "framework/resources/ResourceManager.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "resources.xml");
    Kite::ResourceManager manager(nullptr);
    const bool parsed = manager.ParseManifestFile(path);
    if (parsed == manager.HadError())
        __builtin_trap();
    if (!parsed && manager.GetErrorText().empty())
        __builtin_trap();

    // Every record sits in its kind's map and in exactly one group list.
    size_t listed = 0;
    for (const auto& [group, records] : manager.GetGroups()) {
        for (const Kite::ResourceManager::BaseRes* res : records) {
            const Kite::ResourceManager::ResMap& map =
                res->mType == Kite::ResourceManager::ResType_Image   ? manager.GetImageMap()
                : res->mType == Kite::ResourceManager::ResType_Sound ? manager.GetSoundMap()
                                                                     : manager.GetFontMap();
            const auto it = map.find(res->mId);
            if (it == map.end() || it->second.get() != res || res->mResGroup != group)
                __builtin_trap();
            ++listed;
        }
    }
    if (static_cast<int>(listed) != manager.GetNumResources(""))
        __builtin_trap();
    return 0;
}
