/*
 * Connects memory images to the application, the screen format and the texture layer, with a
 * fallback wherever one of them is absent. Calls that take an application test it for null first,
 * then forward to it, do nothing or answer from a static default. The texture calls instead go
 * through the owner stored in the image.
 */
#include "framework/graphics/memory/MemoryImageHost.h"

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/memory/ImageHost.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/TextureOwner.h"

namespace Kite::MemoryImageHost {

void Register(ImageHost* app, MemoryImage* image)
{
    if (app)
        app->AddMemoryImage(image);
}

void Unregister(ImageHost* app, MemoryImage* image)
{
    if (app)
        app->RemoveMemoryImage(image);
}

const NativeDisplay* DefaultScreenFormat()
{
    // Built once, on first use, and kept until the program ends, so callers may hold the pointer.
    static const NativeDisplay format = [] {
        NativeDisplay display;
        display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
        return display;
    }();
    return &format;
}

const NativeDisplay* ScreenFormat(ImageHost* app)
{
    const NativeDisplay* display = app ? app->GetScreenFormat() : nullptr;
    if (!display || display->mRGBBitCount == 0)
        return DefaultScreenFormat();
    return display;
}

bool Is3D(ImageHost* app)
{
    return app && app->IsScreen3D();
}

void RemoveTextureData(MemoryImage* image)
{
    // The layer that made the textures, whichever application the image belongs to.
    if (image->mTextureData && image->mTextureOwner)
        image->mTextureOwner->RemoveMemoryImage(image);
}

bool ReadTextureBits(MemoryImage* image)
{
    // Without texture data the owner is not consulted and the answer is false.
    TextureOwner* owner = image->mTextureData ? image->mTextureOwner : nullptr;
    return owner && owner->ReadTextureBits(image);
}

const uint8_t* AdditiveClampTable(ImageHost* app)
{
    // Two channels of at most 255 add up to at most 510, so 512 entries cover each sum: 200 + 100
    // reads entry 300, which holds 255.
    static const struct Table
    {
        uint8_t mEntries[512];
        Table()
        {
            for (int i = 0; i < 512; ++i)
                mEntries[i] = static_cast<uint8_t>(i < 256 ? i : 255);
        }
    } standard;
    return app ? app->GetAdditiveClampTable() : standard.mEntries;
}

void RequestSharedImageCleanup()
{
    if (ImageHost* app = ImageHost::GetRunning())
        app->RequestSharedImageCleanup();
}

} // namespace Kite::MemoryImageHost
