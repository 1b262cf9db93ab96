/*
 * Connects memory images to the application: registration, the screen's pixel format, the 3D
 * query, the clamp table and the cleanup request. Most functions accept a null application and
 * then do nothing or fall back to a default, so images also work without one.
 */
#include "framework/graphics/MemoryImageHost.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/DisplayInterface.h"
#include "framework/graphics/NativeDisplay.h"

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
    // A bit count of 0 is the state before SetPixelFormat has run; its zero channel widths would
    // shift every 8-bit value down to 0.
    if (!display || display->mRGBBitCount == 0)
        return DefaultScreenFormat();
    // This is the live display rather than a copy, so a later format change shows through the
    // pointer.
    return display;
}

bool Is3D(KiteAppBase* app)
{
    const DisplayInterface* display = app ? app->GetDisplayInterface() : nullptr;
    return display && display->Is3D();
}

// No 3D layer exists yet (the display's GetD3DInterface is always null), so no image ever
// holds texture data: there is nothing to drop and nothing to read back.
void RemoveTextureData(KiteAppBase*, MemoryImage*) {}

bool ReadTextureBits(KiteAppBase*, MemoryImage*)
{
    return false;
}

const uint8_t* AdditiveClampTable(KiteAppBase* app)
{
    static const struct Table
    {
        uint8_t mEntries[512];
        Table()
        {
            // Indexes above 255 saturate, so 300 gives 255; two 8-bit values add up to at most
            // 510, which stays inside the table.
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
