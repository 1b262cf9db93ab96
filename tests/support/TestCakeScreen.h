#pragma once

// A minimal screen on the cake-building base: its load reads the base from the sample
// wedding-cake folder in the mode of its screen name, builds the cake of `mShownCake` at the
// cake area into the draw list and makes the screen active.
#include "game/app/ZozuElements.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/LayeredDrawList.h"

#include <memory>
#include <string>

namespace TestSupport {

class TestCakeScreen : public Kite::CreateZozuBase
{
public:
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/WeddingZozu/";
    // The draw list of a screen without a layout has one band: the cake, added last, is drawn
    // over the background and the side pictures.
    static constexpr uint16_t kCakeLayer = 0;

    ~TestCakeScreen() override
    {
        if (mCake != nullptr)
            mDrawList.Remove(mCake.get());
    }

    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)areaName;
        if (mCake != nullptr)
            mDrawList.Remove(mCake.get());
        CreateZozuBase::LoadResources(kFolder, screenName);
        if (!IsBaseLoaded())
            return;
        mCake = std::make_unique<Kite::ZozuCreate>(mZozuArea.mWidth, mZozuArea.mHeight);
        mCake->SetPosition(mZozuArea.mX, mZozuArea.mY, true);
        BuildZozu(mCake.get(), mShownCake);
        mDrawList.Add(mCake.get(), kCakeLayer);
        mScreenActive = true;
    }
    void RecordImageLists() override {}

    Kite::ZozuElements mShownCake;
    std::unique_ptr<Kite::ZozuCreate> mCake;
};

} // namespace TestSupport
