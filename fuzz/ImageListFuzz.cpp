// Feeds arbitrary bytes as an image list, in load and in register mode, over a counting
// loader: the cache takes what it can, and its lookups, a switch and the unload of the list
// stay within what was made. No path that leaves the data root reaches the loader.
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "list.xml");
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);
    images->LoadImageList(path.c_str(), true);
    images->LoadImageList(path.c_str(), false);
    images->LoadUpgradeImages(path.c_str(), {1});
    for (const auto& id : {"A", "IMAGE", "images/a"}) {
        if (Kite::MemoryImage* image = images->GetImage(id))
            image->GetCelHeight();
        images->FindImageByPath(id);
    }
    images->BeginRecording();
    images->LoadImageList(path.c_str(), false);
    images->SetRecording(false);
    images->EndRecording();
    images->UnloadImageList(path.c_str());
    images->UnloadImagesByPath("images", "");
    images->ClearImages();
    return 0;
}
