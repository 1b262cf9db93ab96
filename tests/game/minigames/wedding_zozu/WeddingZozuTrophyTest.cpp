// The wedding-cake creator's trophy shelves: their rows, shelf pictures and scroll bar for the
// trophies the player has won, scrolling with the wheel, the highlight under the mouse, and a
// trophy taken from them and put on the cake, recorded by its number.
#include "tests/game/minigames/wedding_zozu/WeddingZozuFixture.h"

#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace WeddingZozuTests {
namespace {

using Dulcetta3HelperLib::ImageObject;
using Kite::CreateZozuBase;
using Kite::Point;

constexpr int kTypeTrophy = 4;
// The sample trophies are 48 by 36 pixels.
constexpr int kTrophyWidth = 48;
constexpr int kTrophyHeight = 36;

std::vector<int> TrophiesUpTo(int count)
{
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

using TrophyShelves = WeddingZozuTest;

// Three to a row, centred on their columns and standing on their row's line; three rows at
// least, with a shelf picture each, and no bar until a fourth row is needed.
TEST_F(TrophyShelves, UpToNineTrophiesStandOnThreeRowsWithoutABar)
{
    for (const int count : {0, 1, 3, 4, 9}) {
        SCOPED_TRACE(count);
        mPlayer->trophies = TrophiesUpTo(count);
        ASSERT_NE(Load(), nullptr);
        ASSERT_EQ(mScreen->mTrophyShelf.size(), static_cast<size_t>(count));
        EXPECT_EQ(mScreen->TrophyRows(), 3);
        EXPECT_EQ(mScreen->mTrophyScrollBar, nullptr);
        ASSERT_EQ(mScreen->mShelfPictures.size(), 3u);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(mScreen->mShelfPictures[row]->mX, 6.0f);
            EXPECT_EQ(mScreen->mShelfPictures[row]->mY, 131.0f * row - 11);
        }
        for (int k = 0; k < count; ++k) {
            ImageObject& trophy = *mScreen->mTrophyShelf[k];
            ASSERT_EQ(trophy.GetWidth(), kTrophyWidth);
            EXPECT_EQ(trophy.mX, 48 + 85 * (k % 3) - kTrophyWidth / 2) << k;
            EXPECT_EQ(trophy.mY, 109 + 131 * (k / 3) - kTrophyHeight) << k;
        }
        mScreens->RequestScreen(Kite::kScreenMainMenu);
        RunSwitch();
    }
}

class TenTrophies : public WeddingZozuTest
{
protected:
    void SetUp() override
    {
        WeddingZozuTest::SetUp();
        LoadWithTrophies();
        ASSERT_NE(mScreen->mTrophyScrollBar, nullptr);
    }

    Kite::ScrollbarWidgetDU3& Bar() { return *mScreen->mTrophyScrollBar; }
    float TopOfTrophy(int index) const { return mScreen->mTrophyShelf[index]->mY; }
};

TEST_F(TenTrophies, FourRowsGetAScrollBarOfTheScreen)
{
    EXPECT_EQ(mScreen->TrophyRows(), 4);
    EXPECT_EQ(mScreen->mShelfPictures.size(), 4u);
    EXPECT_EQ(Bar().mId, Kite::WeddingZozu::kScrollBarId);
    EXPECT_EQ(Bar().mMaxValue, 175.0);
    EXPECT_EQ(Bar().mPageSize, 43.0);
    EXPECT_EQ(Bar().mValue, 0.0);
    EXPECT_FALSE(Bar().mHorizontal);
    EXPECT_TRUE(Bar().mShowHandCursorOnHover);
    EXPECT_EQ(Bar().mParent, mScreen) << "a widget of the attached screen";
    EXPECT_EQ(Bar().mX, 267);
    EXPECT_EQ(Bar().mY, 15);
    EXPECT_EQ(Bar().mHeight, 385);
    // The down arrow is the up arrow turned upside down, kept by the image manager.
    EXPECT_NE(Kite::ImageManager::Instance()->FindImage("ID_IMAGE_SLIDER2F"), nullptr);
    // The tenth trophy stands on the fourth shelf, below the trophy area.
    EXPECT_EQ(TopOfTrophy(9), 109 + 3 * 131 - kTrophyHeight);
}

// A notch moves the bar by ten, away from the player up the shelves; the next update moves the
// shelves. The wheel does nothing with an item held or the mouse elsewhere, and the bar keeps
// its value within 0 and the maximum less a page.
TEST_F(TenTrophies, TheWheelScrollsTheShelvesUnderTheMouse)
{
    const float top = TopOfTrophy(0);
    Move(Point(100, 200));
    Bar().SetValue(50);
    mScreen->MouseWheel(1);
    EXPECT_EQ(Bar().mValue, 40.0);
    EXPECT_TRUE(Bar().mInUse);
    Tick();
    EXPECT_EQ(TopOfTrophy(0), top - 40);
    EXPECT_EQ(mScreen->mShelfPictures[1]->mY, 131 - 11 - 40);

    mScreen->MouseWheel(-20);
    EXPECT_EQ(Bar().mValue, 175.0 - 43.0);
    mScreen->MouseWheel(100);
    EXPECT_EQ(Bar().mValue, 0.0);

    Move(Point(600, 200));
    mScreen->MouseWheel(-1);
    EXPECT_EQ(Bar().mValue, 0.0) << "outside the trophy area";
    Move(Point(100, 200));
    Press(DecorationShelfPoint(0));
    Move(Point(100, 200));
    mScreen->MouseWheel(-1);
    EXPECT_EQ(Bar().mValue, 0.0) << "with a decoration held";
}

// The outline shows over pixels of alpha 200 or more, and only inside the trophy area.
TEST_F(TenTrophies, ATrophyIsHighlightedOverItsPixelsOfAlpha200)
{
    auto* trophy = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(mScreen->mTrophyShelf[4]);
    ASSERT_NE(trophy, nullptr);
    auto* picture = dynamic_cast<Kite::MemoryImage*>(trophy->GetFrameImage(0, 0));
    ASSERT_NE(picture, nullptr);
    const Point at = TrophyPoint(4);
    uint32_t& pixel = picture->GetBits()[static_cast<size_t>(at.mY - static_cast<int>(trophy->mY)) *
                                             picture->mWidth +
                                         (at.mX - static_cast<int>(trophy->mX))];
    const uint32_t saved = pixel;
    for (const uint32_t alpha : {199u, 200u}) {
        pixel = (saved & 0x00FFFFFFu) | (alpha << 24);
        Move(Point(700, 300));
        Move(at);
        EXPECT_EQ(trophy->mHighlightMode == ImageObject::HIGHLIGHT_OUTLINE, alpha >= 200) << alpha;
    }
    pixel = saved;
    Move(Point(700, 300));
    EXPECT_EQ(trophy->mHighlightMode, ImageObject::HIGHLIGHT_NONE);
    // The tenth trophy lies below the trophy area until the shelves scroll.
    Move(TrophyPoint(9));
    EXPECT_EQ(mScreen->mTrophyShelf[9]->mHighlightMode, ImageObject::HIGHLIGHT_NONE);
}

// One trophy per pick, recorded by its number; the tenth can be taken only once the shelves
// have brought it into the trophy area.
TEST_F(TenTrophies, ATrophyIsPutDownOncePerPickAndRecordedByItsNumber)
{
    TakeCommands();
    Press(TrophyPoint(2));
    ASSERT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_TROPHY], 2);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 2);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_ICE"), 1);
    Move(kCakeMiddle);
    Press(kCakeMiddle);
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_PLOP"), 1);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    ASSERT_EQ(Records(), 1u);
    const Kite::ZozuElement laid = mScreen->mDescription.elements.back();
    EXPECT_EQ(laid.type, kTypeTrophy);
    EXPECT_EQ(laid.id, 3);
    EXPECT_EQ(mScreen->mPlayerZozu->mParts.size(), 1u);
    ASSERT_EQ(mScreen->mUndoSteps.size(), 1u);
    EXPECT_EQ(mScreen->mUndoSteps.back().count, 1);
    ExpectDescriptionMatchesCake(true);

    const Point tenth = TrophyPoint(9);
    Press(tenth);
    EXPECT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_TROPHY], -1) << "below the trophy area";
    Press(Point(790, 590), kRight);
    ASSERT_EQ(mScreen->mHeldItem, nullptr);
    Move(Point(100, 200));
    mScreen->MouseWheel(-20);
    Tick();
    Press(TrophyPoint(9));
    ASSERT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_TROPHY], 9);
    Move(kCakeMiddle);
    Press(kCakeMiddle);
    ASSERT_EQ(Records(), 2u);
    EXPECT_EQ(mScreen->mDescription.elements.back().id, 10);
    ExpectDescriptionMatchesCake(true);

    PressUndo();
    PressUndo();
    EXPECT_EQ(Records(), 0u);
    EXPECT_TRUE(mScreen->mPlayerZozu->mParts.empty());
}

// The screen drawn off-screen with the fixture profile: four trophy rows scrolled a little with
// the bar beside them, and a cake of two layers, a frosting, a decoration, a trophy and a short
// stroke of stamps.
TEST_F(TenTrophies, TheBuiltCakeBesideTheTrophyShelvesMatchesItsPicture)
{
    PutLayer(0);
    PutLayer(2, OnTheCake());
    Frost(1);
    Press(DecorationShelfPoint(1));
    Move(Point(500, 250));
    Press(Point(500, 250));
    Press(TrophyPoint(4));
    Move(Point(600, 150));
    Press(Point(600, 150));
    Press(TubeShelfPoint(2));
    Release(Point(0, 0));
    const Point from = OnTheCake();
    Drag(Point(from.mX - 40 + 57, from.mY + 48));
    Drag(Point(from.mX + 40 + 57, from.mY + 48));
    Release(Point(790, 590));
    Press(Point(790, 590), kRight);
    Move(Point(100, 200));
    mScreen->MouseWheel(-3);
    Move(Point(790, 590));
    for (int i = 0; i < 60; ++i)
        Tick();
    ASSERT_EQ(mScreen->mHeldItem, nullptr);
    ASSERT_GT(Records(), 5u);
    Kite::MemoryImage picture;
    picture.Create(800, 600);
    Kite::Graphics g(&picture);
    mScreen->Draw(&g);
    TestSupport::ExpectMatchesGolden(picture, "minigames/wedding_built.png");
}

} // namespace
} // namespace WeddingZozuTests
