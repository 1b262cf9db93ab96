#pragma once

// Scripted building on the copying game: the screen loaded on the sample day of 30 seconds, its
// round started and its clock running, then presses, drags and releases fed to the screen at
// design coordinates, with an update after each press and release. Points on shelf items are
// found on their opaque pixels; the cake's picture can be kept and compared.
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace CopyZozuBuildTests {

constexpr int kLeft = 0;
constexpr int kRight = 1;

class CopyZozuBuildTest : public CopyZozuTests::CopyZozuTest
{
protected:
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

    void Press(Kite::Point at, int button = kLeft)
    {
        mScreen->MouseButtonDown(at.mX, at.mY, button, 1);
        Tick();
    }

    // A move and a drag, each followed by an update as in the game, which lays out the
    // carried item where the mouse took it.
    void Move(Kite::Point at)
    {
        mScreen->MouseMove(at.mX, at.mY);
        Tick();
    }

    void Drag(Kite::Point at)
    {
        mScreen->MouseDrag(at.mX, at.mY);
        Tick();
    }

    void Release(Kite::Point at)
    {
        mScreen->MouseButtonUp(at.mX, at.mY, kLeft, 1);
        Tick();
    }

    // A click: press and release at one point.
    void Click(Kite::Point at, int button = kLeft)
    {
        Press(at, button);
        Release(at);
    }

    Kite::Point ZozuShelfPoint(int index) { return ShelfCakePoint(mScreen->mZozuShelf, index); }
    Kite::Point FrostingShelfPoint(int index)
    {
        return ShelfPoint(mScreen->mFrostingShelf, index, true);
    }
    Kite::Point DecorationShelfPoint(int index)
    {
        return ShelfPoint(mScreen->mDecorationShelf, index);
    }
    Kite::Point TubeShelfPoint(int index) { return ShelfPoint(mScreen->mTubeShelf, index); }

    // Takes the shelf cake and puts it down with the mouse at `at` (over the cake area).
    void PutLayer(int index, Kite::Point at)
    {
        Press(ZozuShelfPoint(index));
        Move(at);
        Press(at);
    }

    // The first layer of shelf cake `index`, on the middle of the cake area.
    void FirstLayer(int index = 0)
    {
        PutLayer(index, kCakeMiddle);
        ASSERT_NE(mScreen->mPlayerZozu, nullptr);
    }

    // A point on the cake's opaque pixels, the one nearest the middle of its picture.
    Kite::Point OnTheCake() { return OpaquePoint(*mScreen->mPlayerZozu); }

    // The nozzle point of a tube held at the mouse position `at`, for the pattern's size.
    Kite::Point MouseForStamp(Kite::Point stamp, int w = 16, int h = 16)
    {
        return Kite::Point(stamp.mX + w / 2 + 49, stamp.mY + h / 2 + 40);
    }

    // The cake's picture, pixel for pixel.
    std::vector<uint32_t> CakePixels()
    {
        if (mScreen->mPlayerZozu == nullptr || mScreen->mPlayerZozu->mCanvas == nullptr)
            return {};
        Kite::DDImage& canvas = *mScreen->mPlayerZozu->mCanvas;
        const uint32_t* bits = canvas.GetBits();
        return std::vector<uint32_t>(bits,
                                     bits + static_cast<size_t>(canvas.mWidth) * canvas.mHeight);
    }

    size_t Records() const { return mScreen->mPlayerElements.elements.size(); }

    int Cursor() const { return Kite::gApplication->mCursorKind; }

    static constexpr Kite::Point kCakeMiddle{255, 250};
};

} // namespace CopyZozuBuildTests
