/*
 * Turns a comma-separated list into image pointers, in list order, loading through the shared
 * image manager on a miss.
 */
#include "game/shopfloor/ImagesByIds.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/TextUtils.h"

namespace Kite {

std::vector<Image*> GetImagesByIds(const std::string& text)
{
    ImageManager* images = ImageManager::Instance();
    std::vector<Image*> found;
    for (const std::string& piece : SplitCommaList(text)) {
        MemoryImage* image = images->GetImage(piece);
        if (image == nullptr) {
            images->LoadImage(piece, piece, false);
            // Looked up again because LoadImage's own outcome is ignored; a null here is kept as
            // the entry.
            image = images->GetImage(piece);
        }
        found.push_back(image);
    }
    return found;
}

} // namespace Kite
