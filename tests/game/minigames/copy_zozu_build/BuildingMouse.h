#pragma once

// The mouse of the cake-building screens' tests: presses, moves, drags and releases fed to the
// screen at design coordinates, each followed by an update as in the game (which lays out the
// carried item where the mouse took it), and the points on the shelves and the cake to feed
// them at. A fixture names its screen and its update.
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"

#include "framework/graphics/Point.h"
#include "framework/graphics/display/DDImage.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuCreate.h"

#include <cstdint>
#include <vector>

namespace CopyZozuBuildTests {

constexpr int kLeft = 0;
constexpr int kRight = 1;

class BuildingMouse
{
protected:
    virtual ~BuildingMouse() = default;

    // The screen the mouse is fed to, and one update of it.
    virtual Kite::CreateZozuBase& BuildingScreen() = 0;
    virtual void Tick() = 0;

    void Press(Kite::Point at, int button = kLeft)
    {
        BuildingScreen().MouseButtonDown(at.mX, at.mY, button, 1);
        Tick();
    }
    void Move(Kite::Point at)
    {
        BuildingScreen().MouseMove(at.mX, at.mY);
        Tick();
    }
    void Drag(Kite::Point at)
    {
        BuildingScreen().MouseDrag(at.mX, at.mY);
        Tick();
    }
    void Release(Kite::Point at)
    {
        BuildingScreen().MouseButtonUp(at.mX, at.mY, kLeft, 1);
        Tick();
    }
    // A click: press and release at one point.
    void Click(Kite::Point at, int button = kLeft)
    {
        Press(at, button);
        Release(at);
    }

    Kite::Point ZozuShelfPoint(int index)
    {
        return ShelfCakePoint(BuildingScreen().mZozuShelf, index);
    }
    Kite::Point FrostingShelfPoint(int index)
    {
        return ShelfPoint(BuildingScreen().mFrostingShelf, index, true);
    }
    Kite::Point DecorationShelfPoint(int index)
    {
        return ShelfPoint(BuildingScreen().mDecorationShelf, index);
    }
    Kite::Point TubeShelfPoint(int index) { return ShelfPoint(BuildingScreen().mTubeShelf, index); }

    // A point on the cake's opaque pixels, the one nearest the middle of its picture.
    Kite::Point OnTheCake() { return OpaquePoint(*BuildingScreen().mPlayerZozu); }

    // Takes shelf cake `index` and puts it down with the mouse at `at`.
    void PutLayer(int index, Kite::Point at)
    {
        Press(ZozuShelfPoint(index));
        Move(at);
        Press(at);
    }

    // A cake's picture, pixel for pixel; empty without one.
    static std::vector<uint32_t> Pixels(const Kite::ZozuCreate* cake)
    {
        if (cake == nullptr || cake->mCanvas == nullptr)
            return {};
        Kite::DDImage& canvas = *cake->mCanvas;
        const uint32_t* bits = canvas.GetBits();
        return std::vector<uint32_t>(bits,
                                     bits + static_cast<size_t>(canvas.mWidth) * canvas.mHeight);
    }
    // The screen's cake's picture.
    std::vector<uint32_t> CakePixels() { return Pixels(BuildingScreen().mPlayerZozu); }
};

} // namespace CopyZozuBuildTests
