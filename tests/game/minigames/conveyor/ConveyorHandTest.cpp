// The player's hand on the conveyor: picking up, stacking onto a belt cake, the flight back,
// the entry operations that keep the hand's indices right, and the scenery the game loads.
#include "tests/game/minigames/conveyor/ConveyorFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/toolkit/TailEffect.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace ConveyorTests {
namespace {

using Kite::Zozu;

// Fixture for the tests that move cakes by hand. It replaces the base fixture's straight belt with
// the low one, and its helpers share one course: fill and place the belt, press on one cake, carry
// it to another, then leave the drop to the test. The test has to make its dropping click at
// mTargetPoint, where CarryOnto left the mouse.
class ConveyorHand : public ConveyorTest
{
protected:
    void SetUp() override
    {
        ConveyorTest::SetUp();
        mGame->SetBelt(LowBelt());
    }

    // `count` frosted cakes on the low belt, the newest at 0.2, placed.
    void FrostedBelt(int count)
    {
        // The cakes are appended here and not by RunningBelt, because each one needs its frosting.
        for (int i = 0; i < count; ++i)
            mGame->AppendCake()->AddFrosting(0);
        // With a count of 0, RunningBelt appends nothing and just sets the phase and starts the
        // belt. The spacings are therefore added by hand: for 4 cakes the phase is 0.2 plus 4
        // spacings. Entry 3, the newest, then stands at 0.2, entry 2 one spacing further on, and
        // entry 0 three spacings further on.
        RunningBelt(0, 0.2f + static_cast<float>(count) * kSpacing);
        // A step of zero length gives the cakes their places without moving the belt, so that
        // CentreOf has positions to read afterwards.
        mGame->AdvanceBelt(0.0f);
    }

    // Picks entry `from` up and carries it over entry `onto`; the update lays it out there.
    void CarryOnto(int from, int onto)
    {
        // The points come from CentreOf at the moment of use, so the belt must have been laid out
        // before this call.
        const Kite::Point at = mGame->CentreOf(from);
        mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
        // A failed assertion returns from this helper and not from the test, and mTargetPoint then
        // keeps its earlier value.
        ASSERT_EQ(mGame->mPickedIndex, from);
        const Kite::Point target = mGame->CentreOf(onto);
        mGame->MouseMove(target.mX, target.mY);
        mGame->Update();
        mTargetPoint = target;
    }

    // Updates until the flight has ended (bounded).
    void LandTheFlight()
    {
        // The bound of 500 updates turns a flight that never ends into a failed assertion instead
        // of a test that hangs.
        for (int update = 0; update < 500 && mGame->mReturnFlight != nullptr; ++update)
            mGame->Update();
        ASSERT_EQ(mGame->mReturnFlight, nullptr);
    }

    // The mouse position after CarryOnto, the centre of the target cake as it was before the
    // update.
    Kite::Point mTargetPoint;
};

TEST_F(ConveyorHand, APickedCakeDroppedOntoAnotherIsStackedAndLeavesAHole)
{
    FrostedBelt(4);
    Zozu* picked = mGame->GetEntries()[2];
    Zozu* target = mGame->GetEntries()[1];
    // Counted before the drop, because stacking adds to the target cake itself; the entry still
    // holds the same object afterwards.
    const size_t elements = target->GetElementIds().size();
    CarryOnto(2, 1);
    EXPECT_EQ(mGame->mCarriedZozu, picked);
    // While it is in the hand, the cake is not in the belt's draw list.
    EXPECT_FALSE(Shown(picked));
    EXPECT_TRUE(picked->mOutlineAlways);
    EXPECT_EQ(mGame->mTargetWidth, picked->GetWidth());
    EXPECT_EQ(Kite::gApplication->mCursorKind, 2);
    // Taking the commands also empties the record, so the check after the drop sees the placing
    // sound alone.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PLAY,SOUND_ZOZU_PICKUP,ITER"}));
    // A right click drops as a left one does.
    mGame->MouseButtonDown(mTargetPoint.mX, mTargetPoint.mY, -1, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(mGame->mPickedIndex, -1);
    // The entry is emptied and not erased, so the entries behind it keep their indices until the
    // belt takes the hole out.
    EXPECT_EQ(mGame->GetEntries()[2], nullptr);
    EXPECT_EQ(mGame->GetEntries()[1], target);
    // The dropped cake brings two elements, its own layer and its one frosting.
    EXPECT_EQ(target->GetElementIds().size(), elements + 2);
    EXPECT_EQ(mGame->mStackedEntries, (std::vector<int>{1}));
    EXPECT_EQ(mGame->mStackQuestions, 1);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PLAY,SOUND_ZOZU_PLACE,ITER"}));
}

TEST_F(ConveyorHand, ACakeDroppedOnNothingFliesBackToItsPlace)
{
    FrostedBelt(4);
    Zozu* picked = mGame->GetEntries()[2];
    const Kite::Point at = mGame->CentreOf(2);
    mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
    // At (500, 100) there is no cake below the hand, so the later click there is a drop on
    // nothing.
    mGame->MouseMove(500, 100);
    mGame->Update();
    // Each belt step moves the target along with the entry's place: the bottom centre of the
    // cake on its entry's point.
    mGame->AdvanceBelt(0.0f);
    // Entry 2 of 4 is the second newest: the newest is at 0.2, so this one is at 0.2 plus one
    // spacing.
    const Kite::Point place = mGame->mBeltPath.GetPointInt(0.2f + kSpacing);
    // The target is the picture's top left corner: half a width left of the belt point and a full
    // height above it. The tolerance of one pixel takes up the rounding to whole points.
    EXPECT_NEAR(mGame->mTargetX, place.mX - picked->GetWidth() / 2, 1);
    EXPECT_NEAR(mGame->mTargetY, place.mY - picked->GetHeight(), 1);
    // Read before the drop, since the flight starts from this corner and moves the cake away from
    // it.
    const Kite::Point corner(static_cast<int>(picked->mX), static_cast<int>(picked->mY));
    mGame->MouseButtonDown(500, 100, 0, 1);
    ASSERT_NE(mGame->mReturnFlight, nullptr);
    EXPECT_FALSE(picked->mOutlineAlways);
    EXPECT_EQ(mGame->mReturnFlight->mStart.mX, corner.mX);
    EXPECT_EQ(mGame->mReturnFlight->mStart.mY, corner.mY);
    EXPECT_NEAR(mGame->mReturnFlight->mEnd.mX, place.mX - picked->GetWidth() / 2, 1);
    EXPECT_NEAR(mGame->mReturnFlight->mEnd.mY, place.mY - picked->GetHeight(), 1);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(mGame->mReturnFlight.get()), 4);
    // A click during the flight picks nothing up.
    const Kite::Point other = mGame->CentreOf(0);
    // The carried cake and its index stay as they were, so one flight has to end before the next
    // cake can be taken.
    mGame->MouseButtonDown(other.mX, other.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, picked);
    EXPECT_EQ(mGame->mPickedIndex, 2);
    bool arrivedFirst = false;
    for (int update = 0; update < 500 && mGame->mReturnFlight != nullptr; ++update) {
        mGame->Update();
        // The return ends in two stages. The cake arrives first and mPickedIndex goes back to -1,
        // while the flight object lives on for some updates. The flag makes the block run once and
        // later proves that this middle stage was seen.
        if (mGame->mPickedIndex == -1 && mGame->mReturnFlight != nullptr && !arrivedFirst) {
            arrivedFirst = true;
            // The belt shows it at its place again from the next step on.
            mGame->AdvanceBelt(0.0f);
            EXPECT_TRUE(Shown(picked));
        }
    }
    EXPECT_TRUE(arrivedFirst);
    EXPECT_EQ(mGame->mReturnFlight, nullptr);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(mGame->GetEntries()[2], picked);
    // With no cake under way, the target fields go back to -1.
    EXPECT_EQ(mGame->mTargetX, -1);
    EXPECT_EQ(mGame->mTargetHeight, -1);
    const std::vector<std::string> commands = TakeCommands();
    // The record has not been taken since the fixture's SetUp, so it also holds the pickup sound;
    // hence the count of one command instead of a comparison of the whole list.
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_ZOZU_PLACE,ITER"), 1);
}

TEST_F(ConveyorHand, ACakeTheGameRefusesFliesBack)
{
    FrostedBelt(4);
    mGame->mAllowStacking = false;
    Zozu* target = mGame->GetEntries()[1];
    const size_t elements = target->GetElementIds().size();
    CarryOnto(2, 1);
    mGame->MouseButtonDown(mTargetPoint.mX, mTargetPoint.mY, 0, 1);
    // One question shows that the drop did reach the target cake and that the refusal sent it
    // back, not a missed aim.
    EXPECT_EQ(mGame->mStackQuestions, 1);
    EXPECT_NE(mGame->mReturnFlight, nullptr);
    EXPECT_EQ(target->GetElementIds().size(), elements);
    EXPECT_TRUE(mGame->mStackedEntries.empty());
    LandTheFlight();
}

TEST_F(ConveyorHand, TheMinusOneDropAndAHandedInCakeFlyToTheEndOfTheBelt)
{
    FrostedBelt(3);
    // Parameter 1 is the end of the path, the goal of both flights in this test.
    const Kite::Point end = mGame->mBeltPath.GetPointInt(1.0f);
    // The -1 drop, from where the cake is.
    Zozu* picked = mGame->GetEntries()[1];
    const Kite::Point at = mGame->CentreOf(1);
    mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
    mGame->DropZozu(-1, -1);
    ASSERT_NE(mGame->mReturnFlight, nullptr);
    EXPECT_EQ(mGame->mReturnFlight->mStart.mX, static_cast<int>(picked->mX));
    EXPECT_EQ(mGame->mReturnFlight->mEnd.mX, end.mX);
    // This flight ends one and a half cake heights above the belt's end, so a cake 40 high stops
    // 60 above it. Unlike the flight back to an entry, it is not shifted by half the cake's width.
    EXPECT_EQ(mGame->mReturnFlight->mEnd.mY, end.mY - (3 * picked->GetHeight()) / 2);
    LandTheFlight();
    // Flying to the end does not take a belt cake out of its entry.
    EXPECT_EQ(mGame->GetEntries()[1], picked);
    // A cake the game handed in goes to the end and is deleted there.
    auto* handed = new Zozu(1, 0, 0);
    // The game owns the cake from here on, so the test does not delete it. It has no entry on the
    // belt to go back to.
    mGame->HandIn(handed, 500, 100);
    mGame->Update();
    mGame->MouseButtonDown(500, 100, 0, 1);
    ASSERT_NE(mGame->mReturnFlight, nullptr);
    EXPECT_EQ(mGame->mReturnFlight->mEnd.mX, end.mX);
    EXPECT_EQ(mGame->mReturnFlight->mEnd.mY, end.mY - (3 * handed->GetHeight()) / 2);
    LandTheFlight();
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    // The handed in cake never became an entry, so the belt is as long as before.
    EXPECT_EQ(mGame->GetEntryCount(), 3);
}

TEST_F(ConveyorHand, AHandedInCakeStackedOntoTheBeltIsConsumed)
{
    FrostedBelt(3);
    Zozu* target = mGame->GetEntries()[1];
    // Grabbed at its middle, held right over the target.
    const Kite::Point onto(static_cast<int>(target->mX) + target->GetWidth() / 2,
                           static_cast<int>(target->mY) + target->GetHeight() / 2);
    auto* handed = new Zozu(1, 0, 0);
    handed->AddFrosting(0);
    mGame->HandIn(handed, onto.mX, onto.mY);
    mGame->Update();
    mGame->MouseButtonDown(onto.mX, onto.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(mGame->mStackedEntries, (std::vector<int>{1}));
    EXPECT_EQ(mGame->GetEntries()[1], target);
    // A handed in cake leaves no hole behind when it is stacked, since no entry was its own.
    for (Zozu* cake : mGame->GetEntries())
        EXPECT_NE(cake, nullptr);
}

// The cake carried from entry 5 while the hole at entry 2 is erased: dropped onto the cake
// that was entry 7, it is stacked there and its own entry, now 4, is emptied.
TEST_F(ConveyorHand, AnErasureRenumbersTheHandAndTheStackedEntries)
{
    FrostedBelt(9);
    // This first stacking prepares both things to be renumbered: the hole at entry 2 and the
    // stacked entry 3 behind it.
    CarryOnto(2, 3);
    mGame->MouseButtonDown(mTargetPoint.mX, mTargetPoint.mY, 0, 1);
    ASSERT_EQ(mGame->GetEntries()[2], nullptr);
    ASSERT_EQ(mGame->mStackedEntries, (std::vector<int>{3}));
    Zozu* carried = mGame->GetEntries()[5];
    Zozu* target = mGame->GetEntries()[7];
    const Kite::Point at = mGame->CentreOf(5);
    mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
    ASSERT_EQ(mGame->mCarriedZozu, carried);
    // The hole goes during these steps and the update, with no belt movement asked for in the
    // steps. Nine entries become eight and what stood behind entry 2 moves down by one: the
    // carried 5 to 4, the stacked 3 to 2, the target 7 to 6.
    for (int step = 0; step < 8; ++step)
        mGame->AdvanceBelt(0.0f);
    mGame->Update();
    ASSERT_EQ(mGame->GetEntryCount(), 8);
    EXPECT_EQ(mGame->mPickedIndex, 4);
    EXPECT_EQ(mGame->mStackedEntries, (std::vector<int>{2}));
    // Lays the cakes out under their new indices before CentreOf(6) reads the target's place.
    mGame->AdvanceBelt(0.0f);
    const size_t elements = target->GetElementIds().size();
    const Kite::Point onto = mGame->CentreOf(6);
    mGame->MouseMove(onto.mX, onto.mY);
    mGame->Update();
    mGame->MouseButtonDown(onto.mX, onto.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    // The hole has to appear at the renumbered index 4; with the old index 5 another cake would be
    // lost from the belt.
    EXPECT_EQ(mGame->GetEntries()[4], nullptr);
    EXPECT_EQ(mGame->GetEntries()[6], target);
    EXPECT_EQ(target->GetElementIds().size(), elements + 2);
    EXPECT_EQ(mGame->mStackedEntries, (std::vector<int>{2, 6}));
    // Every cake still on the belt draws.
    mGame->AdvanceBelt(0.0f);
    // Entry 4 is empty at this point, so the drawing also has to cope with a hole. No pixels are
    // compared; the test asks that Draw gets through.
    std::unique_ptr<Kite::MemoryImage> screen = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics graphics(screen.get());
    mGame->Draw(&graphics);
}

TEST_F(ConveyorHand, TheEntryOperationsKeepTheListsAsLongAsTheEntries)
{
    // One change and the state expected after it. The rows build on each other, so a row moved or
    // added changes the numbers in every row behind it.
    struct Step
    {
        const char* what;
        std::function<void(ConveyorTestGame&)> change;
        int count;
        int picked;
        std::vector<int> stacked;
    };
    FrostedBelt(4);
    // The indices are set by hand with no cake in the hand, as the test is about the numbering
    // alone.
    mGame->mPickedIndex = 2;
    mGame->mStackedEntries = {1, 3};
    // EraseEntry hands the cake back to its caller, so the test collects the erased ones and
    // deletes them at the end.
    std::vector<Zozu*> taken;
    // An insertion moves up indices at or behind its place: inserting at 3 takes the picked 3 to 4
    // and the stacked 4 to 5, while 2 stays. An erasure moves down those behind it and drops its
    // own index: erasing 1 turns {1, 4} into {3}, and erasing the picked 2 gives -1. With six
    // entries, 6 is out of range and changes nothing.
    const std::vector<Step> steps = {
        {"append a cake", [](ConveyorTestGame& game) { game.AppendCake(); }, 5, 2, {1, 3}},
        {"append a hole", [](ConveyorTestGame& game) { game.AppendEntry(nullptr); }, 6, 2, {1, 3}},
        {"insert in front",
         [](ConveyorTestGame& game) { game.InsertEntry(0, new Zozu(0, 0, 0)); },
         7,
         3,
         {2, 4}},
        {"insert at the picked one",
         [](ConveyorTestGame& game) { game.InsertEntry(3, new Zozu(0, 0, 0)); },
         8,
         4,
         {2, 5}},
        {"erase in front",
         [&](ConveyorTestGame& game) { taken.push_back(game.EraseEntry(0)); },
         7,
         3,
         {1, 4}},
        {"erase a stacked one",
         [&](ConveyorTestGame& game) { taken.push_back(game.EraseEntry(1)); },
         6,
         2,
         {3}},
        {"erase out of range",
         [&](ConveyorTestGame& game) { EXPECT_EQ(game.EraseEntry(6), nullptr); },
         6,
         2,
         {3}},
        {"erase behind",
         [&](ConveyorTestGame& game) { taken.push_back(game.EraseEntry(5)); },
         5,
         2,
         {3}},
        {"erase the picked one",
         [&](ConveyorTestGame& game) { taken.push_back(game.EraseEntry(2)); },
         4,
         -1,
         {2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*mGame);
        EXPECT_EQ(mGame->GetEntryCount(), step.count);
        EXPECT_EQ(mGame->GetEntryStates().size(), static_cast<size_t>(step.count));
        EXPECT_EQ(mGame->GetEndMarks().size(), static_cast<size_t>(step.count));
        EXPECT_EQ(mGame->mPickedIndex, step.picked);
        EXPECT_EQ(mGame->mStackedEntries, step.stacked);
    }
    // The "erase behind" row took out the hole appended earlier, so one of these pointers is null,
    // for which delete does nothing. The draw list lets go of each cake before it is deleted, or
    // it would keep a dangling pointer.
    for (Zozu* cake : taken) {
        mGame->mBeltDrawList.Remove(cake);
        delete cake;
    }
    // A copy, because ClearEntries empties the lists without deleting the cakes, and these
    // pointers would otherwise be lost.
    std::vector<Zozu*> left = mGame->GetEntries();
    mGame->ClearEntries();
    EXPECT_EQ(mGame->GetEntryCount(), 0);
    EXPECT_TRUE(mGame->GetEntryStates().empty());
    EXPECT_TRUE(mGame->GetEndMarks().empty());
    EXPECT_TRUE(mGame->mStackedEntries.empty());
    for (Zozu* cake : left) {
        mGame->mBeltDrawList.Remove(cake);
        delete cake;
    }
}

TEST_F(ConveyorHand, AGameLeftWithACakeInTheHandDeletesEveryCakeOnce)
{
    FrostedBelt(3);
    const Kite::Point at = mGame->CentreOf(1);
    mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
    mGame->MouseDrag(500, 100);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 2);
    // The cake keeps the point it was grabbed at under the mouse: grabbed 20 from its left edge,
    // it stands at 480.
    EXPECT_EQ(static_cast<int>(mGame->mCarriedZozu->mX), 500 - mGame->mCarriedZozu->mGrabX);
    mGame->Update();
    mGame->MouseButtonDown(500, 100, 0, 1);
    ASSERT_NE(mGame->mReturnFlight, nullptr);
    // Dragging is ignored during the flight.
    mGame->MouseDrag(100, 100);
    // No update has run since the drop, so the flight has not moved the cake yet and its earlier
    // position still holds.
    EXPECT_EQ(static_cast<int>(mGame->mCarriedZozu->mX), 500 - mGame->mCarriedZozu->mGrabX);
    // The application's end deletes the screen with the cake still carried and flying.
}

TEST_F(ConveyorHand, TheMenuButtonLeavesTheScreenAtDetachmentAndDestruction)
{
    // The game owns the button through this pointer, while the widget list merely refers to it.
    // The button therefore has to leave the list before it is destroyed.
    mGame->mMenuButton = std::make_unique<Kite::DU3Button>(1, mGame);
    mGame->AddWidget(mGame->mMenuButton.get());
    mGame->OnDetachedFromManager(mApp.GetWidgetManager());
    EXPECT_FALSE(mGame->HasWidget(mGame->mMenuButton.get()));
    // A game never attached still has its button among its widgets when it goes.
    auto game = std::make_unique<ConveyorTestGame>();
    game->mMenuButton = std::make_unique<Kite::DU3Button>(1, game.get());
    game->AddWidget(game->mMenuButton.get());
    game.reset();
}

TEST_F(ConveyorHand, NothingIsPickedUpWhileTheBeltWaitsOrOffThePicture)
{
    FrostedBelt(3);
    const Kite::Point at = mGame->CentreOf(1);
    // The click is at a cake's centre, so the stopped belt is what keeps the cake from being
    // taken.
    mGame->mBeltRunning = false;
    mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    mGame->mBeltRunning = true;
    mGame->MouseMove(at.mX, at.mY);
    // The cursor is 1 over a cake that can be taken and 0 away from the cakes; the other tests see
    // 2 while one is held.
    EXPECT_EQ(Kite::gApplication->mCursorKind, 1);
    mGame->MouseMove(500, 100);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    // A cake not yet on the path has no place on the screen to be taken from.
    mGame->AppendCake();
    // No belt step follows the append, so the new cake has not been laid out, and a click in the
    // screen's corner must not find it.
    mGame->MouseButtonDown(0, 0, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
}

TEST_F(ConveyorHand, TheGameLoadsTheAreaBackgroundAndAMissingOneFails)
{
    const auto back = mGame->mNamedObjects.find("ID_IMAGE_BACK");
    ASSERT_NE(back, mGame->mNamedObjects.end());
    EXPECT_EQ(mGame->mDrawList.GetLayer(back->second.get()), 0);
    EXPECT_EQ(mGame->mNamedObjects.count("ID_IMAGE_TABLE_1"), 0u);
    EXPECT_EQ(mGame->mSceneName, ConveyorTestGame::kGameName);
    EXPECT_EQ(mGame->mSceneFolder, "Sweetville");
    // Outside the stand-alone mini-games, the power-ups too.
    EXPECT_EQ(mGame->mNamedObjects.count("ID_IMAGE_PUP_ICON_TIME"), 1u);
    // The mode is read while loading, so it has to be set before the next call.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeStandaloneMiniGame;
    // The qualified call runs the conveyor's own loading even if the test game overrides it.
    mGame->ZozuConveyor::LoadResources("ConveyorTest", "Sweetville");
    EXPECT_TRUE(mGame->IsConveyorLoaded());
    EXPECT_EQ(mGame->mNamedObjects.count("ID_IMAGE_PUP_ICON_TIME"), 0u);
    EXPECT_EQ(mGame->mNamedObjects.count("ID_IMAGE_BACK"), 1u);
    // The failed loads below are measured against this count: a missing area must not change the
    // length of the draw list.
    const size_t drawn = mGame->mDrawList.GetEntries().size();
    mGame->ZozuConveyor::LoadResources("ConveyorTest", "NoSuchArea");
    EXPECT_FALSE(mGame->IsConveyorLoaded());
    EXPECT_EQ(mGame->mDrawList.GetEntries().size(), drawn);
    // A folder name that climbs out with ".." is refused, although the plain name at its end
    // loads.
    mGame->ZozuConveyor::LoadResources("ConveyorTest", "../Sweetville");
    EXPECT_FALSE(mGame->IsConveyorLoaded());
}

} // namespace
} // namespace ConveyorTests
