#pragma once

// Scripted building on the copying game: the screen loaded on the sample day of 30 seconds, its
// round started and its clock running, then presses, drags and releases fed to the screen at
// design coordinates, with an update after each press and release. Points on shelf items are
// found on their opaque pixels; the cake's picture can be kept and compared.
#include "tests/game/minigames/copy_zozu_build/BuildingMouse.h"
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace CopyZozuBuildTests {

class CopyZozuBuildTest : public CopyZozuTests::CopyZozuTest, public BuildingMouse
{
protected:
    Kite::CreateZozuBase& BuildingScreen() override { return *mScreen; }
    void Tick() override { CopyZozuTest::Tick(); }

    // The screen loaded and its clock running.
    void StartBuilding()
    {
        ASSERT_NE(Load(), nullptr);
        StartTheRound();
        for (int i = 0; i < 200 && mScreen->mStartDialog; ++i)
            Frame();
        UntilTheClockRuns();
        Tick();
        ASSERT_TRUE(mScreen->mLevelHud.IsClockRunning());
        TakeCommands();
    }

    // The first layer of shelf cake `index`, on the middle of the cake area.
    void FirstLayer(int index = 0)
    {
        PutLayer(index, kCakeMiddle);
        ASSERT_NE(mScreen->mPlayerZozu, nullptr);
    }

    // The nozzle point of a tube held at the mouse position `at`, for the pattern's size.
    Kite::Point MouseForStamp(Kite::Point stamp, int w = 16, int h = 16)
    {
        return Kite::Point(stamp.mX + w / 2 + 49, stamp.mY + h / 2 + 40);
    }

    size_t Records() const { return mScreen->mPlayerElements.elements.size(); }

    int Cursor() const { return Kite::gApplication->mCursorKind; }

    static constexpr Kite::Point kCakeMiddle{255, 250};
};

} // namespace CopyZozuBuildTests
