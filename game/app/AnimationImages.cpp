/*
 * Fills and empties the image manager's cache from the records of an animation description file.
 * Both functions parse the file afresh into a local set, so unloading finds the loaded images only
 * while the file still names the same paths.
 */
#include "game/app/AnimationImages.h"

#include "framework/graphics/d3d/D3DTextureLayout.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"

#include <memory>

namespace Kite {

void LoadAnimationImages(std::string path)
{
    CustomerAnimationSet set;
    CustomerAnimationSet::LoadAnimationFile(path.c_str(), set);
    for (const std::shared_ptr<CustomerStatus>& record : set.images) {
        MemoryImage* image = ImageManager::Instance()->LoadImage(record->img, record->id, false);
        if (image == nullptr)
            continue;
        image->mTextureFlags |= record->attribute;
        // One dimension above 1 is enough for a grid: 1 row by 6 columns keeps both numbers and
        // gets the pieces flag.
        if (record->rows < 2 && record->cols < 2) {
            image->mRows = 1;
            image->mColumns = 1;
        } else {
            image->mTextureFlags |= kImageFlagPieces64;
            image->mRows = record->rows;
            image->mColumns = record->cols;
        }
    }
}

void UnloadAnimationImages(std::string path)
{
    CustomerAnimationSet set;
    CustomerAnimationSet::LoadAnimationFile(path.c_str(), set);
    for (const std::shared_ptr<CustomerStatus>& record : set.images)
        ImageManager::Instance()->UnloadImagesByPath(record->img, "");
}

} // namespace Kite
