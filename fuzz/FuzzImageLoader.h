#pragma once

// The image manager's loader for fuzz targets: no file is read; a name that leaves the data
// root stops the run (a reader let it through), and every other name gives a small picture
// that remembers its name. With `someFail`, names whose length is a multiple of three fail to
// load, so that the readers' paths for a missing picture run too.
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "game/app/ImageManager.h"

#include <cstddef>
#include <string>

namespace FuzzSupport {

inline void InstallCheckingImageLoader(bool someFail)
{
    Kite::ImageManager::Instance()->SetImageLoader(
        [someFail](const std::string& file) -> Kite::MemoryImage* {
            if (!Kite::StaysInDataRoot(file))
                __builtin_trap();
            if (someFail && file.size() % 3 == 0)
                return nullptr;
            auto* image = new Kite::MemoryImage();
            image->Create(4, 4);
            image->mFilePath = file;
            return image;
        });
}

// A fresh image cache for one run: the checking loader, and a picture under each id (from
// `folder`), as a reader's image list would register them.
template <size_t N>
inline void ResetImages(const std::string& folder, const char* const (&ids)[N], bool someFail)
{
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    InstallCheckingImageLoader(someFail);
    for (const char* id : ids)
        images->LoadImage(folder + id, id, false);
}

} // namespace FuzzSupport
