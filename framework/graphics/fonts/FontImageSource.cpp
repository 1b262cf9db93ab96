/*
 * Forwards a font's picture requests to the application that holds the images, and answers with an
 * empty handle or null when there is none.
 */
#include "framework/graphics/fonts/FontImageSource.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/ImageHost.h"
#include "framework/graphics/memory/MemoryImage.h"

namespace Kite::FontImageSource {

SharedImageHandle GetSharedImage(ImageHost* app, const std::string& path, bool* isNew)
{
    *isNew = false;
    // isNew is already false here, so the caller can read it on this path too.
    if (app == nullptr)
        return SharedImageHandle();
    return app->GetSharedImage(path, std::string(), isNew);
}

MemoryImage* CopyImage(ImageHost* app, Image* image)
{
    if (app == nullptr || image == nullptr)
        return nullptr;
    return app->CopyImageRect(image, Rect(0, 0, image->mWidth, image->mHeight));
}

} // namespace Kite::FontImageSource
