// The belt of the conveyor: where its cakes stand against the phase, the holes and their
// erasure, the restart, the end of the belt at every refresh rate, and what holds it still.
#include "tests/game/minigames/conveyor/ConveyorFixture.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/ImageObjectCompound.h"
#include "game/dialogs/DU3DialogTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ConveyorTests {
namespace {

using Kite::Zozu;

// Drives the conveyor belt by hand and checks where its cakes stand. One phase moves the whole
// belt: entry i stands at the phase less i + 1 spacings, so a higher index is a younger cake
// further back. A null entry is a hole that ages by one with each belt step and pulls the cakes in
// front of it back meanwhile. Belt steps come from the smooth update at the refresh rate, while
// erasing a hole and the restart timer belong to the plain update, and several tests turn on how
// the two interleave.
TEST_F(ConveyorTest, ACakeStandsWhereItsParameterSaysWithTheHoldBackAndThePullBack)
{
    struct Case
    {
        float t;      // the entry's parameter
        float u;      // where it is drawn
        int endCalls; // calls of the end hook
        float roughX; // about 1000 u on the straight belt
    };
    // Between 0.039 and 0.065 the drawn place is t - (0.065 - t) * 1.5, which is 0 at 0.039 and
    // meets t at 0.065. At the end one step is 0.0005: 0.9998 would reach 1.0003, so three times
    // 0.0003 is taken off, giving 0.9989. The end hook is already due at 0.9995, whose next step
    // lands on 1.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0, 0.0f},
        // Held at the very start, then catching up at two and a half times the belt speed.
        {0.03f, 0.0f, 0, 0.0f},
        {0.039f, 0.0f, 0, 0.0f},
        {0.05f, 0.05f - 0.015f * 1.5f, 0, 27.5f},
        {0.065f, 0.065f, 0, 65.0f},
        {0.5f, 0.5f, 0, 500.0f},
        {0.9995f, 0.9995f, 1, 999.5f},
        // Pulled back by three times the overshoot of its next step.
        {0.9998f, 0.9998f - 0.0003f * 3.0f, 1, 998.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EmptyBelt();
        mGame->mEndCalls = 0;
        RunningBelt(1, c.t);
        Zozu* cake = mGame->GetEntries()[0];
        // A step of zero leaves the phase alone but still places the cakes, runs the end hook and
        // ages the holes, which is why it is used throughout these tests.
        mGame->AdvanceBelt(0.0f);
        ASSERT_TRUE(Shown(cake));
        ExpectStandsAt(cake, c.u);
        // The cake's x is its left edge, so half the width is added to compare centres.
        EXPECT_NEAR(cake->mX + static_cast<float>(cake->GetWidth() / 2), c.roughX, 1.5f);
        EXPECT_EQ(mGame->mEndCalls, c.endCalls);
    }
    // Past the end: off the drawing, still an entry until the game empties it.
    EmptyBelt();
    RunningBelt(1, 1.01f);
    // The entry is marked as stacked beforehand to show that passing the end also clears that
    // mark.
    mGame->mStackedEntries = {0};
    mGame->AdvanceBelt(0.0f);
    EXPECT_FALSE(Shown(mGame->GetEntries()[0]));
    EXPECT_EQ(mGame->GetEntryCount(), 1);
    EXPECT_TRUE(mGame->mStackedEntries.empty());
}

TEST_F(ConveyorTest, AStepAdvancesThePhaseByItsShareOfAnUpdate)
{
    RunningBelt(2, 0.2f);
    mGame->mBeltSpeed = 2.0f;
    const float before = mGame->mBeltPhase;
    mGame->AdvanceBelt(1.5f);
    // Speed 2 for one and a half updates gives 2 * 0.0005 * 1.5 = 0.0015.
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, before + 2.0f * 0.0005f * 1.5f);
    // Room for a new cake is judged at the start of the step.
    EXPECT_TRUE(mGame->mRoomForNextCake);
    // Puts the newer of the two cakes at 0.05, too near the start for another one, whereas at 0.2
    // there was room.
    mGame->mBeltPhase = 2 * kSpacing + 0.05f;
    mGame->AdvanceBelt(1.0f);
    EXPECT_FALSE(mGame->mRoomForNextCake);
}

TEST_F(ConveyorTest, OneHoleSlidesTheCakesInFrontOfItBack)
{
    mGame->AppendCake();
    mGame->AppendCake();
    mGame->AppendEntry(nullptr);
    mGame->AppendCake();
    // With four entries the newest stands at 0.2.
    mGame->mBeltPhase = 0.2f + 4 * kSpacing;
    for (int step = 0; step < 3; ++step)
        mGame->AdvanceBelt(0.0f);
    // The state of a hole is its age in belt steps; cakes keep 0.
    EXPECT_EQ(mGame->GetEntryStates(), (std::vector<int>{0, 0, 3, 0}));
    const float p = mGame->mBeltPhase;
    // The cake behind the hole is not shifted. The two in front are each pulled back by 3 * 0.0075
    // = 0.0225.
    ExpectStandsAt(mGame->GetEntries()[3], p - 4 * kSpacing);
    ExpectStandsAt(mGame->GetEntries()[1], p - 2 * kSpacing - 3 * 0.0075f);
    ExpectStandsAt(mGame->GetEntries()[0], p - 1 * kSpacing - 3 * 0.0075f);
}

TEST_F(ConveyorTest, AnEmptyNewestEntryOrAShortBeltCountsNoHole)
{
    for (const std::vector<bool>& cakes :
         {std::vector<bool>{true, true, false}, std::vector<bool>{true, false}}) {
        EmptyBelt();
        // Both arms of the conditional must have type void, so the returned cake is cast away; the
        // belt keeps it.
        for (bool cake : cakes)
            cake ? (void)mGame->AppendCake() : mGame->AppendEntry(nullptr);
        mGame->mBeltPhase = 0.3f + static_cast<float>(cakes.size()) * kSpacing;
        mGame->AdvanceBelt(0.0f);
        mGame->AdvanceBelt(0.0f);
        // Two steps have passed without any shift for the first cake, and the empty entry has not
        // begun to age.
        ExpectStandsAt(mGame->GetEntries()[0], mGame->mBeltPhase - kSpacing);
        EXPECT_EQ(mGame->GetEntryStates().back(), 0);
    }
}

TEST_F(ConveyorTest, TwoHolesDoNotAddUp)
{
    for (int i = 0; i < 6; ++i)
        mGame->AppendCake();
    // Erasing hands the cake over to the caller, who deletes it. Putting null back at the same
    // index keeps the other cakes' places and leaves a hole.
    delete mGame->EraseEntry(3);
    mGame->InsertEntry(3, nullptr);
    mGame->mBeltPhase = 0.1f + 6 * kSpacing;
    for (int step = 0; step < 5; ++step)
        mGame->AdvanceBelt(0.0f);
    // A younger hole in front of the first.
    delete mGame->EraseEntry(1);
    mGame->InsertEntry(1, nullptr);
    mGame->AdvanceBelt(0.0f);
    mGame->AdvanceBelt(0.0f);
    // The first hole has seen 5 + 2 = 7 steps and the younger one only the last 2.
    EXPECT_EQ(mGame->GetEntryStates(), (std::vector<int>{0, 2, 0, 7, 0, 0}));
    const float p = mGame->mBeltPhase;
    // Each cake takes the shift of the nearest hole behind it.
    ExpectStandsAt(mGame->GetEntries()[2], p - 3 * kSpacing - 7 * 0.0075f);
    // Two holes lie behind this cake, but only the nearer one counts: 2 * 0.0075, not 9 * 0.0075.
    ExpectStandsAt(mGame->GetEntries()[0], p - 1 * kSpacing - 2 * 0.0075f);
    ExpectStandsAt(mGame->GetEntries()[5], p - 6 * kSpacing);
}

TEST_F(ConveyorTest, AnErasedHoleLowersThePhaseByExactlyOneSpacing)
{
    mGame->AppendCake();
    mGame->AppendCake();
    mGame->AppendEntry(nullptr);
    Zozu* behind = mGame->AppendCake();
    // Sets the phase and the belt running without adding cakes to the four entries already there.
    RunningBelt(0, 0.2f + 4 * kSpacing);
    for (int step = 0; step < 8; ++step)
        mGame->AdvanceBelt(1.0f);
    // Eight steps bring the hole to the age at which the next plain update erases it.
    ASSERT_EQ(mGame->GetEntryStates()[2], Kite::ZozuConveyor::kEraseMark);
    const float newestBefore = mGame->mBeltPhase - 4 * kSpacing;
    const float before = mGame->mBeltPhase;
    mGame->Update();
    // The cake behind moves from index 3 to 2, so lowering the phase by one spacing leaves its
    // place unchanged: p - 4 spacings equals (p - 1 spacing) - 3 spacings.
    EXPECT_EQ(mGame->mBeltPhase, before - kSpacing);
    ASSERT_EQ(mGame->GetEntryCount(), 3);
    EXPECT_EQ(mGame->GetEntries()[2], behind);
    // The states must shrink together with the entries, as both are read by the same index.
    EXPECT_EQ(mGame->GetEntryStates().size(), 3u);
    // The cake behind keeps its place; those in front close the gap.
    mGame->AdvanceBelt(0.0f);
    ExpectStandsAt(behind, newestBefore);
    ExpectStandsAt(mGame->GetEntries()[1], mGame->mBeltPhase - 2 * kSpacing);
}

TEST_F(ConveyorTest, AHoleThatPassesEightBetweenTwoUpdatesStaysAndStopsAtTen)
{
    mGame->AppendCake();
    mGame->AppendCake();
    mGame->AppendEntry(nullptr);
    mGame->AppendCake();
    RunningBelt(0, 0.2f + 4 * kSpacing);
    // One extra step makes the ages seen by the updates odd. A step ages the hole by one however
    // small its fraction, and erasing needs an update to see exactly 8.
    mGame->UpdateSmooth(0.5f);
    // Two belt steps between updates: the updates see the ages 3, 5, 7, 9, 10 ...
    for (int update = 0; update < 6; ++update) {
        mGame->UpdateSmooth(0.5f);
        mGame->UpdateSmooth(0.5f);
        mGame->Update();
    }
    ASSERT_EQ(mGame->GetEntryCount(), 4);
    // Thirteen steps have run, but the age stops at its limit of 10 and the hole remains an entry.
    EXPECT_EQ(mGame->GetEntryStates()[2], Kite::ZozuConveyor::kHoleAgeLimit);
    // No longer shifted: the cakes in front are back at their own places.
    mGame->AdvanceBelt(0.0f);
    ExpectStandsAt(mGame->GetEntries()[1], mGame->mBeltPhase - 2 * kSpacing);
    ExpectStandsAt(mGame->GetEntries()[0], mGame->mBeltPhase - kSpacing);
}

TEST_F(ConveyorTest, AnEmptyBeltStopsAndRestartsAtOneStepsWorth)
{
    // An update stands for 10 ms, so 1500 ms become a timer period of 150 updates.
    mGame->mRestartIntervalMs = 1500;
    mGame->mBeltRunning = true;
    mGame->mBeltPhase = 1.0f;
    mGame->UpdateSmooth(1.667f);
    EXPECT_FALSE(mGame->mBeltRunning);
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, 0.0005f * 1.667f);
    EXPECT_EQ(mGame->mStartTimer.mPeriod, 150);
    mGame->mFill = [](ConveyorTestGame& game) { game.AppendCake(); };
    // The belt must still be waiting after 149 updates; the next one prepares it, fills it and
    // sets it running.
    for (int update = 0; update < 149; ++update)
        mGame->Update();
    EXPECT_EQ(mGame->mPrepareCalls, 0);
    mGame->Update();
    EXPECT_EQ(mGame->mPrepareCalls, 1);
    EXPECT_TRUE(mGame->mBeltRunning);
    EXPECT_EQ(mGame->GetEntryCount(), 1);
    // A restart interval below 10 ms is one update.
    mGame->mRestartIntervalMs = 0;
    EmptyBelt();
    mGame->mBeltPhase = 1.0f;
    mGame->AdvanceBelt(1.0f);
    EXPECT_EQ(mGame->mStartTimer.mPeriod, 1);
}

// 20 s of belt time at the refresh rates 200, 144, 100 and 60 Hz: eight cakes at twice the
// speed, one stacked onto its neighbour (a hole), one carried over the end and let go.
TEST_F(ConveyorTest, EveryPieceReachesTheEndOnceAtEveryRefreshRate)
{
    mGame->SetBelt(LowBelt());
    // Each fraction is the share of a 10 ms update that one refresh takes, for example 100 / 144 =
    // 0.694.
    for (const float fraction : {0.5f, 0.694f, 1.0f, 1.667f}) {
        SCOPED_TRACE(fraction);
        EmptyBelt();
        mGame->mEndCalls = 0;
        mGame->mPrepareCalls = 0;
        mGame->mBeltPhase = 0.0f;
        mGame->mBeltRunning = false;
        mGame->mBeltSpeed = 2.0f;
        // Equal to 10000 updates, far beyond the 2000 driven here, so the belt is not filled a
        // second time once it is empty.
        mGame->mRestartIntervalMs = 100000;
        // The first start, in contrast, is due after a single update.
        mGame->mStartTimer.mPeriod = 1;
        mGame->mStartTimer.mCounter = 0;
        mGame->mFill = [](ConveyorTestGame& game) {
            for (int i = 0; i < 8; ++i) {
                Zozu* cake = game.AppendCake();
                cake->AddFrosting(0);
            }
        };
        Zozu* carried = nullptr;
        int erasedAt = -1;
        DriveBelt(fraction, 2000, [&](int update) {
            if (update == 500) {
                // Entry 3 onto entry 2.
                const Kite::Point from = mGame->CentreOf(3);
                mGame->MouseButtonDown(from.mX, from.mY, 0, 1);
                const Kite::Point onto = mGame->CentreOf(2);
                mGame->MouseMove(onto.mX, onto.mY);
            } else if (update == 501) {
                // The target is looked up again because the belt has moved on since the last
                // update. This second press puts the carried cake down and leaves a hole at its
                // old index.
                const Kite::Point onto = mGame->CentreOf(2);
                mGame->MouseButtonDown(onto.mX, onto.mY, 0, 1);
                ASSERT_EQ(mGame->GetEntries()[3], nullptr) << "no hole made";
            } else if (update > 501 && erasedAt < 0 && mGame->GetEntryCount() == 7) {
                // Remembers the first update at which the hole was gone, eight entries having
                // become seven.
                erasedAt = update;
            } else if (update == 1050) {
                const Kite::Point at = mGame->CentreOf(1);
                mGame->MouseButtonDown(at.mX, at.mY, 0, 1);
                carried = mGame->mCarriedZozu;
                ASSERT_NE(carried, nullptr);
            } else if (update == 1250) {
                // Takes the carried cake well away from the belt one update before it is let go,
                // so that it has to fly back.
                mGame->MouseMove(500, 100);
            } else if (update == 1251) {
                mGame->MouseButtonDown(500, 100, 0, 1);
                ASSERT_NE(mGame->mReturnFlight, nullptr);
            }
        });
        EXPECT_EQ(mGame->mPrepareCalls, 1);
        // Seven pieces left, one of them carried as its place went over the end.
        EXPECT_EQ(mGame->mEndCalls, 6);
        EXPECT_EQ(mGame->mReturnFlight, nullptr);
        EXPECT_EQ(mGame->mCarriedZozu, nullptr);
        const std::vector<uint8_t>& marks = mGame->GetEndMarks();
        EXPECT_TRUE(std::all_of(marks.begin(), marks.end(), [](uint8_t m) { return m != 0; }));
        // Below 1 more than one belt step can fall between two updates, so age 8 may be missed and
        // the hole may stay; whether it was erased is therefore not checked for those rates.
        if (fraction >= 1.0f) {
            // Every update sees every age of the hole.
            EXPECT_GT(erasedAt, 501);
            EXPECT_EQ(mGame->GetEntryCount(), 7);
            const std::vector<Zozu*>& entries = mGame->GetEntries();
            EXPECT_EQ(std::count(entries.begin(), entries.end(), nullptr), 0);
        }
    }
}

TEST_F(ConveyorTest, TheBeltStandsStillWhileSomethingHoldsItButTheUpdateRuns)
{
    // Each row brings its own way to stop the belt and to let it go again, since all rows share
    // one game.
    struct Case
    {
        const char* what;
        std::function<void(ConveyorTestGame&)> hold;
        std::function<void(ConveyorTestGame&)> release;
    };
    const std::vector<Case> cases = {
        {"the quit dialog", [](ConveyorTestGame& game) { game.ShowQuitDialog(); },
         [](ConveyorTestGame& game) { game.CloseQuitDialog(); }},
        {"a level dialog",
         [](ConveyorTestGame& game) {
             game.mInfoTemplate = std::make_shared<Kite::DU3DialogTemplate>();
             game.mInfoTemplate->Load("Resources/Dialogs/InfoDialog.xml");
             game.ShowInfoDialog(true);
             ASSERT_TRUE(game.mInfoDialog);
         },
         [](ConveyorTestGame& game) { game.CloseInfoDialog(); }},
        {"the first-time dialog",
         [](ConveyorTestGame& game) {
             game.ShowInfoDialog(true);
             // The open dialog is handed over to the other slot and its own slot emptied, so that
             // only the first-time dialog can be what holds the belt.
             game.mFirstTimeDialog = game.mInfoDialog;
             game.mInfoDialog.Reset();
             ASSERT_TRUE(game.mFirstTimeDialog);
         },
         [](ConveyorTestGame& game) {
             // Handed back first, because closing works on the info dialog's slot.
             game.mInfoDialog = game.mFirstTimeDialog;
             game.mFirstTimeDialog.Reset();
             game.CloseInfoDialog();
         }},
        {"an inactive window", [](ConveyorTestGame&) { Kite::gApplication->mActive = false; },
         [](ConveyorTestGame&) { Kite::gApplication->mActive = true; }},
        {"a transition", [](ConveyorTestGame& game) { game.StartTransition(0, 18, nullptr); },
         [this](ConveyorTestGame& game) {
             // Ends the transition by hand with the id it was started with. The deferred deletes
             // are then run so that nothing of it is left for the next row.
             game.TransitionFinished(18, game.mTransition);
             mApp.ProcessDeferredDeletes();
         }},
        {"the screen inactive", [](ConveyorTestGame& game) { game.mScreenActive = false; },
         [](ConveyorTestGame& game) { game.mScreenActive = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBelt();
        mGame->AppendCake();
        mGame->AppendCake();
        mGame->AppendEntry(nullptr);
        mGame->AppendCake();
        RunningBelt(0, 0.2f + 4 * kSpacing);
        // Ages the hole to 8 without moving the belt, so the plain update below finds it ready to
        // erase.
        for (int step = 0; step < 8; ++step)
            mGame->AdvanceBelt(0.0f);
        c.hold(*mGame);
        const float before = mGame->mBeltPhase;
        // A full step that must change nothing while the belt is held; the same call after the
        // release adds exactly 0.0005.
        mGame->UpdateSmooth(1.0f);
        EXPECT_EQ(mGame->mBeltPhase, before);
        // The base update still closes the hole.
        mGame->Update();
        EXPECT_EQ(mGame->GetEntryCount(), 3);
        EXPECT_EQ(mGame->mBeltPhase, before - kSpacing);
        c.release(*mGame);
        mGame->UpdateSmooth(1.0f);
        EXPECT_FLOAT_EQ(mGame->mBeltPhase, before - kSpacing + 0.0005f);
    }
}

TEST_F(ConveyorTest, ACakeComingOutOfTheSceneryStartsAPuffAndAFourthIsRefused)
{
    // The scenery layer changes from 2 to 4 at x 500. The cake starts at 0.499, about x 499, and
    // the added 0.01 carries it across.
    mGame->mLayerAt = [](int x, int) { return x < 500 ? 2 : 4; };
    RunningBelt(1, 0.499f);
    mGame->AdvanceBelt(0.0f);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(mGame->GetEntries()[0]), 2);
    EXPECT_TRUE(mGame->mPuffs.empty());
    mGame->mBeltPhase += 0.01f;
    mGame->AdvanceBelt(0.0f);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(mGame->GetEntries()[0]), 4);
    ASSERT_EQ(mGame->mPuffs.size(), 1u);
    Dulcetta3HelperLib::ImageObjectCompound* puff = mGame->mPuffs[0].get();
    EXPECT_EQ(puff->mX, -130.0f);
    EXPECT_EQ(puff->mY, -24.0f);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(puff), 4);
    EXPECT_TRUE(puff->IsRunning());
    // One puff is already there, so of these three two are taken and the last is refused.
    for (int more = 0; more < 3; ++more)
        mGame->SpawnPuff(0, 0, 4);
    EXPECT_EQ(mGame->mPuffs.size(), 3u);
    // Each plays once; the game takes the finished ones away, one a call.
    for (int update = 0; update < 100; ++update)
        mGame->mBeltDrawList.UpdateAll(mGame->mViewport);
    EXPECT_FALSE(puff->IsRunning());
    mGame->RemoveFinishedPuff();
    EXPECT_EQ(mGame->mPuffs.size(), 2u);
    // Only the address is used here; the puff itself has left the list that owned it.
    EXPECT_FALSE(mGame->mBeltDrawList.Contains(puff));
}

} // namespace
} // namespace ConveyorTests
