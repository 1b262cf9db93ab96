#include "framework/graphics/memory/MemoryImageHost.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/d3d/TextureData.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"

namespace Kite::ImageHost {

KiteAppBase* DefaultApplication()
{
    return gApplication;
}

void Register(KiteAppBase* app, MemoryImage* image)
{
    if (app)
        app->AddMemoryImage(image);
}

void Unregister(KiteAppBase* app, MemoryImage* image)
{
    if (app)
        app->RemoveMemoryImage(image);
}

const NativeDisplay* DefaultScreenFormat()
{
    static const NativeDisplay format = [] {
        NativeDisplay display;
        display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
        return display;
    }();
    return &format;
}

const NativeDisplay* ScreenFormat(KiteAppBase* app)
{
    const DisplayInterface* display = app ? app->GetDisplayInterface() : nullptr;
    if (!display || display->mRGBBitCount == 0)
        return DefaultScreenFormat();
    return display;
}

bool Is3D(KiteAppBase* app)
{
    const DisplayInterface* display = app ? app->GetDisplayInterface() : nullptr;
    return display && display->Is3D();
}

void RemoveTextureData(KiteAppBase*, MemoryImage* image)
{
    // The layer that made the textures, whichever application the image belongs to.
    if (image->mTextureData && image->mTextureData->mOwner)
        image->mTextureData->mOwner->RemoveMemoryImage(image);
}

bool ReadTextureBits(KiteAppBase*, MemoryImage* image)
{
    D3DInterface* d3d = image->mTextureData ? image->mTextureData->mOwner : nullptr;
    return d3d && d3d->ReadTextureBits(image);
}

const uint8_t* AdditiveClampTable(KiteAppBase* app)
{
    static const struct Table
    {
        uint8_t mEntries[512];
        Table()
        {
            for (int i = 0; i < 512; ++i)
                mEntries[i] = static_cast<uint8_t>(i < 256 ? i : 255);
        }
    } standard;
    return app ? app->mAdditiveClampTable : standard.mEntries;
}

void RequestSharedImageCleanup()
{
    if (gApplication)
        gApplication->mSharedImagesDirty = true;
}

} // namespace Kite::ImageHost
