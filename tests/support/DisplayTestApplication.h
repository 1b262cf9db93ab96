#pragma once

#include "framework/graphics/display/DDInterface.h"
#include "framework/resources/ResourceManager.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/TestApplication.h"

#include <memory>

namespace TestSupport {

// A headless application of the design size 800 x 600 whose display is the real one over a
// scripted surface layer and the null presenter. The layer is made first and outlives the
// application.
class DisplayTestApplication : public TestApplication
{
public:
    explicit DisplayTestApplication(
        const Platform::DisplayFormat& format = FakeSurfaceLayer::X8R8G8B8())
        : mLayerHolder(std::make_unique<FakeSurfaceLayer>(format)), mLayer(*mLayerHolder)
    {
        mWidth = 800;
        mHeight = 600;
        mWindowed = true;
        mMainWindow = 1;
    }
    ~DisplayTestApplication() override
    {
        // Images and the display go before the layer does; the shared images nobody holds
        // any more are images on this display, so they go before it.
        mResourceManager.reset();
        CleanSharedImages();
        mDisplayInterface.reset();
    }

    // Makes the display (when missing) and initialises it.
    int InitDisplay(bool windowed = true)
    {
        if (!mDisplayInterface)
            mDisplayInterface = std::make_unique<Kite::DDInterface>(this);
        return mDisplayInterface->Init(mMainWindow, windowed);
    }

    Kite::DDInterface& DD() { return static_cast<Kite::DDInterface&>(*mDisplayInterface); }
    FakeSurfaceLayer& Layer() { return mLayer; }

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<Kite::DDInterface>(this);
    }

private:
    std::unique_ptr<FakeSurfaceLayer> mLayerHolder;
    FakeSurfaceLayer& mLayer;
};

} // namespace TestSupport
