/*
 * Checks that mHalfSize halves an object's size, drawing and hit test, while composing onto a
 * canvas goes on at full size. The shared checks run over two kinds of object built from the same
 * 40 x 20 picture: a single picture and a composed canvas. A last test looks at the pieces a trail
 * makes, which must measure half as well.
 */
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/TailEffect.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

constexpr uint32_t kHalfRed = 0xFFFF0000u;

class HalfSize : public ToolkitFixture
{
protected:
    // 40 x 20, opaque only in its bottom right quarter.
    Kite::MemoryImage* Quartered()
    {
        return Picture(40, 20, [](int x, int y) { return x >= 20 && y >= 10 ? kHalfRed : kClear; });
    }

    struct Kind
    {
        std::string mName;
        std::function<std::unique_ptr<ImageObject>(Kite::Image*)> mMake;
    };
    static std::vector<Kind> Kinds()
    {
        return {
            {"single",
             [](Kite::Image* picture) -> std::unique_ptr<ImageObject> {
                 auto object = std::make_unique<ImageObjectSingle>();
                 object->AddImage(picture);
                 return object;
             }},
            {"composed",
             [](Kite::Image* picture) -> std::unique_ptr<ImageObject> {
                 auto object = std::make_unique<ImageObjectStatic>();
                 // The canvas gets the size of the picture, so both kinds measure 40 x 20 and can
                 // share the expected numbers.
                 object->Reset(40, 20);
                 object->AddPart(picture, 0, 0, 1.0f);
                 return object;
             }},
        };
    }
};

TEST_F(HalfSize, TheObjectIsMeasuredDrawnAndHitAtHalfThePicture)
{
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<ImageObject> object = kind.mMake(Quartered());
        object->mHalfSize = true;
        EXPECT_EQ(object->GetWidth(), 20) << kind.mName;
        EXPECT_EQ(object->GetHeight(), 10) << kind.mName;

        // The opaque quarter is drawn into the bottom right of the 20 x 10 rectangle.
        EXPECT_TRUE(Near(DrawnAt(*object, 15, 7), kHalfRed)) << kind.mName;
        // Doubling gives picture pixel (10, 4), in a clear quarter; (25, 15) below is outside the
        // 20 x 10 rectangle.
        EXPECT_EQ(DrawnAt(*object, 5, 2), kClear) << kind.mName;
        EXPECT_EQ(DrawnAt(*object, 25, 15), kClear) << kind.mName;

        // At (10, 10) the screen point (22, 17) lies on picture pixel (24, 14), opaque;
        // (18, 13) on (16, 6), clear; (32, 22) is off the drawn rectangle.
        object->SetPosition(10, 10, true);
        Tick(*object);
        EXPECT_TRUE(object->HitTest(22, 17)) << kind.mName;
        EXPECT_FALSE(object->HitTest(18, 13)) << kind.mName;
        EXPECT_FALSE(object->HitTest(32, 22)) << kind.mName;

        // Without the flag the same points fall on the full picture.
        object->mHalfSize = false;
        Tick(*object);
        EXPECT_EQ(object->GetWidth(), 40) << kind.mName;
        // At full size the point is picture pixel (12, 7), clear, and (32, 22) is (22, 12),
        // opaque: both answers turn round.
        EXPECT_FALSE(object->HitTest(22, 17)) << kind.mName;
        EXPECT_TRUE(object->HitTest(32, 22)) << kind.mName;
    }
}

TEST_F(HalfSize, AComposedObjectKeepsComposingOnItsWholeCanvas)
{
    ImageObjectStatic object;
    object.Reset(40, 20);
    object.mHalfSize = true;
    // The part fills the bottom right corner of the 40 x 20 canvas, x 36 to 39 and y 16 to 19.
    // With halved coordinates it would start at (18, 8) and pixel (38, 18) would stay clear.
    object.AddPart(Solid(4, 4, kHalfRed), 36, 16, 1.0f);
    EXPECT_EQ(object.GetCanvasWidth(), 40);
    EXPECT_EQ(object.GetCanvasHeight(), 20);
    EXPECT_TRUE(Near(PixelAt(*object.mCanvas, 38, 18), kHalfRed));
}

TEST_F(HalfSize, ATrailDrawsItsPiecesAtItsOwnSize)
{
    Kite::MemoryImage* picture = Solid(40, 20, kHalfRed);
    TailEffect trail(Kite::Point(0, 0), Kite::Point(200, 0), picture, 1000.0f, 1.0f, 255, 255, 255,
                     255, nullptr);
    trail.mHalfSize = true;
    trail.Restart();
    Tick(trail, 30);
    // Without this stop an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(trail.mPieces.empty());
    for (const TailEffect::Piece& piece : trail.mPieces)
        if (piece.mShown)
            EXPECT_EQ(piece.mObject->GetWidth(), 20);
}

} // namespace
