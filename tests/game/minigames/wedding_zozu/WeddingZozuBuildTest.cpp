// The wedding-cake creator's set-up and building: the screen the factory makes for kind 8, its
// shelves and buttons, putting layers, frostings and decorations on the cake, and UNDO, whose
// steps keep the cake and its description alike through every action.
#include "tests/game/minigames/wedding_zozu/WeddingZozuFixture.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/ScreenFlow.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace WeddingZozuTests {
namespace {

using Kite::CreateZozuBase;
using Kite::Point;

constexpr int kTypeLayer = 0;
constexpr int kTypeFrosting = 1;
constexpr int kTypeDecoration = 3;

class Creator : public WeddingZozuTest
{
protected:
    void SetUp() override
    {
        WeddingZozuTest::SetUp();
        ASSERT_NE(Load(), nullptr);
        ASSERT_NE(mScreen->mPlayerZozu, nullptr);
    }

    bool UndoShown() const
    {
        return mScreen->mSecondButton != nullptr && mScreen->mSecondButton->mVisible;
    }
    bool SaveShown() const
    {
        return mScreen->mSaveButton != nullptr && mScreen->mSaveButton->mVisible;
    }
    int Layers() const { return mScreen->mPlayerZozu->CountLayers(); }
    size_t Parts() const { return mScreen->mPlayerZozu->mParts.size(); }

    // One random action of the building: 0 a layer, 1 a frosting, 2 a decoration put down
    // twice, 3 a piping stroke, 4 a decoration cancelled, 5 a frosting given back, any other
    // UNDO.
    void RandomAction(int action, std::mt19937& random)
    {
        const auto pick = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        const auto inArea = [&] { return Point(320 + pick(460), 20 + pick(340)); };
        switch (action) {
        case 0:
            if (Layers() < 3)
                PutLayer(pick(4), Layers() == 0 ? kCakeMiddle : OnTheCake());
            break;
        case 1:
            if (Layers() > 0)
                Frost(pick(3));
            break;
        case 2:
            if (Layers() > 0)
                Decorate(pick(6), {inArea(), inArea()});
            break;
        case 3: {
            Press(TubeShelfPoint(pick(4)));
            Release(Point(0, 0));
            const Point from = Layers() > 0 ? OnTheCake() : kCakeMiddle;
            Drag(from);
            Drag(Point(from.mX + pick(120) - 60, from.mY + pick(80) - 40));
            Release(from);
            break;
        }
        case 4:
            Press(DecorationShelfPoint(pick(6)));
            Press(Point(10, 10), kRight);
            break;
        case 5:
            Press(FrostingShelfPoint(pick(3)));
            Click(FrostingShelfPoint(0));
            break;
        default:
            PressUndo();
            break;
        }
    }

    // Decoration `index` taken and put down at each point of the cake area.
    void Decorate(int index, std::initializer_list<Point> at)
    {
        Press(DecorationShelfPoint(index));
        ASSERT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_DECORATION], index);
        for (const Point p : at) {
            Move(p);
            Press(p);
        }
    }
};

TEST_F(Creator, TheFactoryMakesTheCreatorWithItsCakeShelvesAndButtons)
{
    EXPECT_TRUE(mScreen->mScreenActive);
    Kite::ZozuCreate& cake = *mScreen->mPlayerZozu;
    EXPECT_EQ(cake.mX, 298);
    EXPECT_EQ(cake.mY, 0);
    EXPECT_EQ(cake.GetWidth(), 502);
    EXPECT_EQ(cake.GetHeight(), 380);
    EXPECT_EQ(Layers(), 0);
    EXPECT_TRUE(mScreen->mZozuArea == Kite::Rect(298, 0, 502, 380));
    EXPECT_TRUE(mScreen->mTrophyArea == Kite::Rect(5, 0, 258, 383));

    ASSERT_EQ(mScreen->mTubeShelf.size(), 4u);
    EXPECT_EQ(mScreen->mTubeShelf[3]->mX, 50 - 33);
    EXPECT_EQ(mScreen->mTubeShelf[3]->mY, 426 + 81);
    ASSERT_EQ(mScreen->mZozuShelf.size(), 4u);
    EXPECT_EQ(mScreen->mZozuShelf[0]->mX, 144);
    EXPECT_EQ(mScreen->mZozuShelf[1]->mX, 254);
    EXPECT_EQ(mScreen->mZozuShelf[3]->mX, 238);
    EXPECT_EQ(mScreen->mZozuShelf[3]->mY, 340);
    EXPECT_FLOAT_EQ(mScreen->mZozuShelf[2]->mScale, 0.3f);
    ASSERT_EQ(mScreen->mFrostingShelf.size(), 3u);
    EXPECT_EQ(mScreen->mFrostingShelf[0]->mY, 426);
    EXPECT_EQ(mScreen->mFrostingShelf[1]->mY, 449);
    ASSERT_EQ(mScreen->mDecorationShelf.size(), 6u);
    EXPECT_EQ(mScreen->mDecorationShelf[5]->mX, 718);
    EXPECT_EQ(mScreen->mDecorationShelf[5]->mY, 456);

    // No menu button; UNDO and SAVE wait for the first laying, SKIP leaves the career's creator.
    EXPECT_EQ(mScreen->mMenuButton, nullptr);
    EXPECT_FALSE(UndoShown());
    EXPECT_FALSE(SaveShown());
    ASSERT_NE(mScreen->mBackButton, nullptr);
    EXPECT_TRUE(mScreen->mBackButton->mVisible);
}

TEST_F(Creator, EveryShelfCakeShowsWholeOnItsShelf)
{
    // The screen draws the cake shelf clipped to this rectangle.
    const Kite::Rect shelf(218, 434, 214, 103);
    ASSERT_EQ(mScreen->mZozuShelf.size(), 4u);
    for (size_t i = 0; i < mScreen->mZozuShelf.size(); ++i)
        EXPECT_EQ(CopyZozuBuildTests::ShelfCakePixelsOutside(*mScreen->mZozuShelf[i], shelf), 0)
            << "shelf cake " << i;
}

TEST_F(Creator, ADecorationPutDownThreeTimesGoesWithOneUndo)
{
    PutLayer(0);
    ASSERT_EQ(Layers(), 1);
    const size_t before = Parts();
    Decorate(0, {Point(450, 200), Point(520, 220), Point(600, 240)});
    EXPECT_EQ(Parts(), before + 3);
    ASSERT_EQ(Records(), 4u);
    EXPECT_EQ(mScreen->mDescription.elements[3].type, kTypeDecoration);
    EXPECT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_DECORATION], 0) << "it stays held";
    ASSERT_EQ(mScreen->mUndoSteps.size(), 2u);
    EXPECT_EQ(mScreen->mUndoSteps.back().count, 3);
    EXPECT_TRUE(SaveShown());
    ExpectDescriptionMatchesCake(true);

    PressUndo();
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(Parts(), before);
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(Layers(), 1);
    EXPECT_TRUE(UndoShown());
    ExpectDescriptionMatchesCake(true);

    // The layer's own step is the last one: then the buttons go.
    PressUndo();
    EXPECT_EQ(Layers(), 0);
    EXPECT_EQ(Records(), 0u);
    EXPECT_FALSE(UndoShown());
    EXPECT_FALSE(SaveShown());
    PressUndo();
    EXPECT_EQ(Records(), 0u);
}

TEST_F(Creator, AFrostingReplacesOnlyAFrostingNothingWasLaidOn)
{
    PutLayer(0);
    Frost(0);
    ASSERT_EQ(Records(), 2u);
    EXPECT_EQ(mScreen->mDescription.elements[1].type, kTypeFrosting);
    EXPECT_EQ(mScreen->mHeldItem, nullptr) << "a frosting that went on is let go";

    Frost(1);
    ASSERT_EQ(Records(), 2u);
    EXPECT_EQ(mScreen->mDescription.elements[1].id, 1);
    EXPECT_EQ(mScreen->mUndoSteps.size(), 2u) << "the new frosting takes over the old one's step";
    ExpectDescriptionMatchesCake(true);

    // With a decoration laid on it, another frosting changes nothing.
    Decorate(0, {Point(520, 220)});
    Press(Point(790, 590), kRight);
    ASSERT_EQ(Records(), 3u);
    Frost(2);
    ASSERT_EQ(Records(), 3u);
    EXPECT_EQ(mScreen->mDescription.elements[1].id, 1);
    EXPECT_EQ(mScreen->mDescription.elements[2].type, kTypeDecoration);
    EXPECT_EQ(mScreen->mUndoSteps.size(), 3u);
    ExpectDescriptionMatchesCake(true);

    // UNDO: the decoration, then the frosting, leaving the layer bare.
    PressUndo();
    PressUndo();
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(mScreen->mDescription.elements[0].type, kTypeLayer);
    ExpectDescriptionMatchesCake(true);
}

TEST_F(Creator, AFrostingOverACakeWithoutLayersChangesNothing)
{
    Press(FrostingShelfPoint(0));
    ASSERT_NE(mScreen->mHeldItem, nullptr);
    for (const Point p : {kCakeMiddle, Point(500, 300), Point(600, 350)})
        Drag(p);
    Release(Point(600, 350));
    EXPECT_EQ(Records(), 0u);
    EXPECT_TRUE(mScreen->mUndoSteps.empty());
    EXPECT_FALSE(UndoShown());
    EXPECT_NE(mScreen->mHeldItem, nullptr) << "a frosting that touched nothing stays held";
}

TEST_F(Creator, AFullCakeRefusesALayerWhileTheOtherShelvesWork)
{
    for (int i = 0; i < 3; ++i)
        PutLayer(i, i == 0 ? kCakeMiddle : OnTheCake());
    ASSERT_EQ(Layers(), 3);
    Press(ZozuShelfPoint(3));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    Press(TubeShelfPoint(1));
    EXPECT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_TUBE], 1);
    Press(DecorationShelfPoint(2));
    EXPECT_EQ(mScreen->mSelection[CreateZozuBase::SELECT_DECORATION], 2);
    Press(Point(0, 599), kRight);
    Frost(1);
    EXPECT_EQ(Records(), 4u);
    ExpectDescriptionMatchesCake(true);
}

TEST_F(Creator, APickThatLaysNothingLeavesTheNextUndoStepAlone)
{
    PutLayer(0);
    Decorate(1, {Point(520, 220)});
    Press(Point(10, 10), kRight);
    ASSERT_EQ(mScreen->mUndoSteps.size(), 2u);
    // Picks that end cancelled, given back or refused: no step of their own.
    Press(DecorationShelfPoint(0));
    Press(Point(10, 10), kRight);
    Press(TubeShelfPoint(0));
    Click(TubeShelfPoint(0));
    Press(Point(10, 10), kRight);
    Press(FrostingShelfPoint(2));
    Press(Point(10, 10), kRight);
    Press(ZozuShelfPoint(1));
    Press(Point(300, 590));
    EXPECT_EQ(mScreen->mUndoSteps.size(), 2u);
    EXPECT_EQ(Records(), 2u);

    PressUndo();
    ASSERT_EQ(Records(), 1u) << "UNDO took the decoration";
    EXPECT_EQ(Layers(), 1);
    ExpectDescriptionMatchesCake(true);
}

// Random building with every kind of action; after each step the description rebuilds the cake
// the screen shows, part for part, and now and then pixel for pixel.
TEST_F(Creator, RandomBuildingKeepsTheDescriptionAndTheCakeAlike)
{
    for (const unsigned seed : {1u, 42u}) {
        std::mt19937 random(seed);
        const auto pick = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        for (int step = 1; step <= 60; ++step) {
            RandomAction(pick(7), random);
            ExpectDescriptionMatchesCake(step % 30 == 0);
            if (HasFatalFailure() || HasFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << step;
                return;
            }
        }
        while (!mScreen->mUndoSteps.empty())
            PressUndo();
        EXPECT_EQ(Records(), 0u) << seed;
        ExpectDescriptionMatchesCake(true);
    }
}

// The same with the fixture profile's ten trophies: trophies put down and cancelled, give-backs
// and scrolling join the actions, over a few seeds. After every step the description rebuilds
// the cake shown part for part; every 100 steps and at the end of each run, pixel for pixel.
class TrophyCreator : public Creator
{
protected:
    void SetUp() override
    {
        WeddingZozuTest::SetUp();
        LoadWithTrophies();
    }

    // The trophies whose point lies on the trophy shelves' area as they are scrolled now.
    std::vector<int> TrophiesInView()
    {
        std::vector<int> inView;
        for (size_t i = 0; i < mScreen->mTrophyShelf.size(); ++i)
            if (mScreen->mTrophyArea.Contains(TrophyPoint(static_cast<int>(i)).mX,
                                              TrophyPoint(static_cast<int>(i)).mY))
                inView.push_back(static_cast<int>(i));
        return inView;
    }
};

TEST_F(TrophyCreator, RandomSequencesKeepTheDescriptionAndTheCakeAlike)
{
    int steps = 0;
    bool laidTrophy = false;
    bool scrolled = false;
    for (const unsigned seed : {7u, 19u, 2024u}) {
        std::mt19937 random(seed);
        const auto pick = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        const auto inArea = [&] { return Point(320 + pick(460), 20 + pick(340)); };
        for (int step = 1; step <= 70; ++step) {
            const int action = pick(11);
            switch (action) {
            case 6:
            case 7: {
                const std::vector<int> inView = TrophiesInView();
                if (inView.empty())
                    break;
                Press(TrophyPoint(inView[pick(static_cast<int>(inView.size()))]));
                const Point at = inArea();
                Move(at);
                Press(at, pick(2) == 0 ? kLeft : kRight);
                laidTrophy = laidTrophy ||
                             (Records() > 0 && mScreen->mDescription.elements.back().type == 4);
                break;
            }
            case 8:
                Move(Point(100, 200));
                mScreen->MouseWheel(pick(7) - 3);
                Tick();
                scrolled = scrolled || mScreen->mTrophyScrollBar->mValue > 0.0;
                break;
            case 9:
                // Taken and given back to the shelf, away from every shelf cake.
                Press(ZozuShelfPoint(pick(4)));
                Press(Point(430, 590));
                break;
            default:
                RandomAction(action == 10 ? 6 : action, random);
                break;
            }
            ++steps;
            ExpectDescriptionMatchesCake(steps % 100 == 0);
            if (HasFatalFailure() || HasFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << step;
                return;
            }
        }
        ExpectDescriptionMatchesCake(true);
        while (!mScreen->mUndoSteps.empty())
            PressUndo();
        EXPECT_EQ(Records(), 0u) << seed;
        EXPECT_TRUE(mScreen->mPlayerZozu->mParts.empty()) << seed;
        for (const auto& stamps : mScreen->mTubeContents)
            EXPECT_TRUE(stamps.empty()) << seed;
    }
    EXPECT_TRUE(laidTrophy);
    EXPECT_TRUE(scrolled);
}

using FirstTime = WeddingZozuTest;

// The help is made while the screen loads on its worker, but shown only once the screen is
// attached on the main thread; the flag is cleared and saved at once.
TEST_F(FirstTime, TheHelpIsMadeOnLoadingAndShownAtAttachmentOnce)
{
    mPlayer->weddingZozuFirstTime = true;
    {
        Kite::WeddingZozu unattached;
        unattached.LoadResources("", "");
        ASSERT_TRUE(unattached.mScreenDialog);
        Kite::DU3Dialog* help = unattached.mScreenDialog.Get();
        EXPECT_EQ(help->mWidgetManager, nullptr);
        EXPECT_NE(Kite::gApplication->GetDialog(Kite::Scene::INFO_DIALOG_ID), help);
    }
    mPlayer->weddingZozuFirstTime = true;
    ASSERT_NE(Load(), nullptr);
    EXPECT_FALSE(mPlayer->weddingZozuFirstTime);
    ASSERT_TRUE(mScreen->mScreenDialog);
    EXPECT_NE(mScreen->mScreenDialog->mWidgetManager, nullptr) << "shown";
    mScreen->OnDialogButton(Kite::Scene::INFO_DIALOG_ID, 0);
    EXPECT_FALSE(mScreen->mScreenDialog);
}

} // namespace
} // namespace WeddingZozuTests
