// The screen base under the real screen manager: the deferred draw-list queues, the
// hand-over from the previous screen, transitions and fade-outs, the retirement of a screen
// inside its own update, the mouse effect and the pressed hand cursor.
#include "tests/game/screens/screen_base/ScreenBaseFixture.h"

#include "framework/widgets/WidgetManager.h"
#include "game/screenbase/Fader.h"
#include "game/toolkit/MouseMoveEffect.h"

#include <memory>

namespace ScreenBaseTests {
namespace {

// Drives Update() by hand and reads the shared counter after every step, so the expected totals
// run on: 0 after the removals, 2 after the stray pair, then 3 and 4. A wrong count in one step
// shifts all later ones.
TEST_F(ScreenBaseTest, QueuesApplyAdditionsRemovalsAndDeletionsOnceEach)
{
    // Declared before the counter and the automatic object, so it is destroyed after both.
    // Whatever the screen lists or has queued must therefore be gone by the end of the test.
    FlaggedScreen screen;
    int deletions = 0;

    // Two additions of one object: one entry, at the last layer given.
    CountedObject twice(deletions);
    // This object lives on the stack, so it may be queued for addition and removal but not for
    // deletion.
    screen.QueueDrawListAdd(&twice, 5);
    screen.QueueDrawListAdd(&twice, 7);
    EXPECT_TRUE(screen.mDrawList.GetEntries().empty()) << "nothing before the update";
    screen.Update();
    ASSERT_EQ(screen.mDrawList.GetEntries().size(), 1u);
    EXPECT_EQ(screen.mDrawList.GetLayer(&twice), 7);

    // Removal queued twice: out of the list, not deleted.
    screen.QueueDrawListRemoval(&twice);
    screen.QueueDrawListRemoval(&twice);
    screen.Update();
    EXPECT_FALSE(screen.mDrawList.Contains(&twice));
    EXPECT_EQ(deletions, 0);

    // An object never listed, queued for deletion twice, is deleted once.
    screen.DeleteLater(new CountedObject(deletions));
    auto* stray = new CountedObject(deletions);
    screen.DeleteLater(stray);
    screen.DeleteLater(stray);
    screen.Update();
    // One anonymous object plus the stray makes 2. A second delete for the repeated request would
    // push the count to 3 or crash.
    EXPECT_EQ(deletions, 2);

    // Added and deleted in one update: added first, then deleted, and gone from the list.
    auto* brief = new CountedObject(deletions);
    // Applying the deletion before the addition would leave a freed pointer in the draw list,
    // which the check for an empty list would catch.
    screen.QueueDrawListAdd(brief, 3);
    screen.DeleteLater(brief);
    screen.Update();
    EXPECT_EQ(deletions, 3);
    EXPECT_TRUE(screen.mDrawList.GetEntries().empty());
    screen.Update();
    EXPECT_EQ(deletions, 3) << "each queue empties when it is applied";

    // A listed object queued for deletion leaves the list through it.
    auto* listed = new CountedObject(deletions);
    // Unlike the previous object, this one becomes a real entry in an update of its own before its
    // deletion is queued.
    screen.QueueDrawListAdd(listed, 1);
    screen.Update();
    screen.DeleteLater(listed);
    screen.Update();
    EXPECT_EQ(deletions, 4);
    EXPECT_TRUE(screen.mDrawList.GetEntries().empty());
}

TEST_F(ScreenBaseTest, QueuedObjectsStillPendingAreDeletedWithTheScreen)
{
    // Declared outside the inner block because the screen's destructor still causes a deletion
    // that writes to it.
    int deletions = 0;
    {
        FlaggedScreen screen;
        screen.DeleteLater(new CountedObject(deletions));
        auto* listed = new CountedObject(deletions);
        screen.QueueDrawListAdd(listed, 1);
        // Applies both queues: the anonymous object is deleted here and the other becomes a list
        // entry. Only the latter's deletion, queued next, is still pending when the block closes,
        // so the total is 1 + 1 = 2.
        screen.Update();
        screen.DeleteLater(listed);
    }
    EXPECT_EQ(deletions, 2);
}

TEST_F(ScreenBaseTest, ThePreviousScreenLivesThroughTheFirstUpdateAndDiesAtItsEnd)
{
    bool oldDeleted = false;
    // On the heap because the new screen deletes it when the hand-over ends; the flag it sets in
    // its destructor has to outlive it.
    auto* old = new FlaggedScreen(&oldDeleted);
    mApp.GetWidgetManager()->AddWidget(old);
    FlaggedScreen screen;
    mApp.GetWidgetManager()->AddWidget(&screen);
    screen.SetPreviousScreen(old);
    bool aliveDuringUpdate = false;
    // The hook runs ahead of the base class update, so it samples the flag before that update can
    // finish the hand-over.
    screen.mBeforeBase = [&] { aliveDuringUpdate = !oldDeleted; };

    screen.Update();
    EXPECT_TRUE(aliveDuringUpdate);
    EXPECT_TRUE(oldDeleted);
    EXPECT_TRUE(screen.mPreviousScreenDone);
    EXPECT_EQ(screen.mPreviousScreen, nullptr);
    // The old screen is already deleted, so its pointer serves only as a value to look up and must
    // not be dereferenced.
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(old));

    // The screen itself is never its previous screen.
    screen.SetPreviousScreen(&screen);
    // The hand-over counts as finished at once. Otherwise the next update would remove and delete
    // the screen itself, which lives on the stack.
    EXPECT_TRUE(screen.mPreviousScreenDone);
    screen.Update();
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(&screen));
    mApp.GetWidgetManager()->RemoveWidget(&screen);
}

TEST_F(ScreenBaseTest, TransitionTypesOutsideTheRangeRunAsTypeEight)
{
    FlaggedScreen screen;
    mApp.GetWidgetManager()->AddWidget(&screen);
    // The rows sit on both edges of the accepted range: 0 and 19 run as asked, while -1 and 20
    // fall back to 8.
    const std::vector<std::pair<int, int>> table = {{25, 8}, {-1, 8},  {20, 8},
                                                    {0, 0},  {19, 19}, {7, 7}};
    for (const auto& [asked, run] : table) {
        SCOPED_TRACE("type " + std::to_string(asked));
        Kite::Transitions* before = screen.mTransition;
        screen.StartTransition(asked, 18, nullptr);
        ASSERT_NE(screen.mTransition, nullptr);
        EXPECT_NE(screen.mTransition, before) << "a new transition replaces the old one";
        EXPECT_EQ(screen.mTransition->GetType(), run);
        EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(screen.mTransition));
        // Null only for the first row; each later row replaces the transition the row before it
        // started.
        if (before != nullptr) {
            EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(before));
        }
        // Runs after the checks on the replaced transition, whose pointer is not used again.
        mApp.ProcessDeferredDeletes();
    }
    mApp.GetWidgetManager()->RemoveWidget(&screen);
    EXPECT_EQ(screen.mTransition, nullptr) << "detachment ends the transition";
}

TEST_F(ScreenBaseTest, FadeOutsCoverOrDimTheScreenAndStay)
{
    FlaggedScreen screen;
    mApp.GetWidgetManager()->AddWidget(&screen);

    screen.StartFadeOut(-100, 18, nullptr);
    Kite::Transitions* cover = screen.mFadeOut;
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetType(), 6);
    EXPECT_EQ(cover->mFillAlpha, 245);
    // The helper gives -1 when the bound is passed, so the lower limit of 1 also catches a fade
    // that never finishes.
    const int coverUpdates = RunUntilFinished(cover, 100);
    EXPECT_GE(coverUpdates, 1);
    EXPECT_LE(coverUpdates, 4);

    // A second fade-out replaces the first; every other style dims to 120.
    screen.StartFadeOut(6, 18, nullptr);
    Kite::Transitions* dim = screen.mFadeOut;
    ASSERT_NE(dim, nullptr);
    EXPECT_NE(dim, cover);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(cover));
    // The style passed in is not the transition type: style -100 runs as type 6, while style 6
    // runs as type 10.
    EXPECT_EQ(dim->GetType(), 10);
    EXPECT_EQ(RunUntilFinished(dim, 1000), 48);
    EXPECT_EQ(dim->mFillAlpha, 120);

    // Finished, it stays over the screen until the detachment.
    EXPECT_EQ(screen.mFadeOut, dim);
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(dim));
    // The target 18 asks for no screen, so even a finished fade leaves nothing pending.
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenKindNone);
    mApp.GetWidgetManager()->RemoveWidget(&screen);
    EXPECT_EQ(screen.mFadeOut, nullptr);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(dim));
    mApp.ProcessDeferredDeletes();
}

TEST_F(ScreenBaseTest, AFinishedTransitionRequestsItsScreenUnlessEighteen)
{
    FlaggedScreen screen;
    mApp.GetWidgetManager()->AddWidget(&screen);

    screen.StartTransition(7, 18, nullptr);
    // Kept in a local because finishing clears the screen's field, and the pointer is still needed
    // for the lookup below.
    Kite::Transitions* stay = screen.mTransition;
    // The helper calls IsActive() after the finishing update, so a transition must outlive its own
    // end; the deferred deletes are processed only afterwards.
    EXPECT_GT(RunUntilFinished(stay, 1000), 0);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenKindNone);
    EXPECT_EQ(screen.mTransition, nullptr) << "the finished transition is forgotten";
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(stay));
    mApp.ProcessDeferredDeletes();

    screen.StartTransition(7, 3, nullptr);
    EXPECT_GT(RunUntilFinished(screen.mTransition, 1000), 0);
    // Nothing here carries out the switch. The request stays pending until the fixture's TearDown
    // resets it.
    EXPECT_EQ(mScreens->mPendingKind, 3);
    EXPECT_EQ(screen.mTransition, nullptr);
    mApp.ProcessDeferredDeletes();

    // The fade-out finishing is not the screen's transition: a running one stays.
    screen.StartTransition(0, 18, nullptr);
    // Never updated in this test, so only the fade-out's end could clear the field.
    Kite::Transitions* running = screen.mTransition;
    screen.StartFadeOut(-100, 18, nullptr);
    EXPECT_GT(RunUntilFinished(screen.mFadeOut, 100), 0);
    EXPECT_EQ(screen.mTransition, running);
    mApp.GetWidgetManager()->RemoveWidget(&screen);
    mApp.ProcessDeferredDeletes();
}

TEST_F(ScreenBaseTest, AScreenRetiredInItsOwnUpdateSkipsItsOwnWork)
{
    mMakeScreen = [](Kite::ScreenKind) -> Kite::Screen* { return new FlaggedScreen(); };
    auto* live = dynamic_cast<FlaggedScreen*>(SwitchTo(3));
    ASSERT_NE(live, nullptr);
    live->Update();
    EXPECT_EQ(live->mOwnUpdates, 1);

    // The request retires the screen in the manager's update, which its own update runs first.
    mMakeScreen = nullptr;
    mScreens->RequestScreen(2);
    // The base update lets the manager retire the screen, and the early return on mRetired then
    // skips the increment, so the count stays at 1.
    live->Update();
    // The retired screen is still read here, so it must not be deleted within its own update. It
    // is not touched once the switch has run.
    EXPECT_TRUE(live->mRetired);
    EXPECT_EQ(live->mOwnUpdates, 1);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(live));
    RunSwitch();
}

TEST_F(ScreenBaseTest, AttachmentMakesTheFaderAndTheMouseEffectOnce)
{
    FlaggedScreen screen;
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    manager->AddWidget(&screen);
    ASSERT_NE(screen.mFader, nullptr);
    ASSERT_NE(screen.mMouseEffect, nullptr);
    EXPECT_TRUE(manager->HasWidget(screen.mFader));
    // The two have different holders: the fader is a widget of the manager, the mouse effect a
    // child of the screen.
    EXPECT_TRUE(screen.HasWidget(screen.mMouseEffect));
    EXPECT_EQ(screen.mMouseEffect->mWidth, 1);
    EXPECT_EQ(screen.mMouseEffect->mHeight, 1);

    screen.MouseMove(120, 80);
    EXPECT_EQ(screen.mMouseEffect->mLastX, 120);
    EXPECT_EQ(screen.mMouseEffect->mLastY, 80);

    // Remembered so that the second attachment can be shown to reuse the same objects instead of
    // making new ones.
    Kite::Fader* fader = screen.mFader;
    Kite::MouseMoveEffect* effect = screen.mMouseEffect;
    manager->RemoveWidget(&screen);
    EXPECT_FALSE(manager->HasWidget(fader));
    EXPECT_FALSE(screen.HasWidget(effect));

    manager->AddWidget(&screen);
    EXPECT_EQ(screen.mFader, fader) << "made once, kept over attachments";
    EXPECT_EQ(screen.mMouseEffect, effect);
    EXPECT_TRUE(screen.HasWidget(effect));
    manager->RemoveWidget(&screen);
}

TEST_F(ScreenBaseTest, PressingTurnsTheHandIntoThePressedHandAndBack)
{
    FlaggedScreen screen;
    struct Case
    {
        const char* name;
        int before;
        std::function<void()> action;
        int after;
    };
    // Pressing changes 1 to 12 and releasing changes 12 to 1, through each of the listed handlers.
    // Other cursors pass through untouched: the arrow stays 0 on a press and the grabbing hand
    // stays 2 on a release.
    const std::vector<Case> table = {
        {"MouseDown on the hand", 1, [&] { screen.MouseDown(5, 5, 1); }, 12},
        {"MouseButtonDown on the hand", 1, [&] { screen.MouseButtonDown(5, 5, 0, 1); }, 12},
        {"MouseDown on the arrow", 0, [&] { screen.MouseDown(5, 5, 1); }, 0},
        {"MouseUp on the pressed hand", 12, [&] { screen.MouseUp(5, 5, 1); }, 1},
        {"MouseButtonUp on the pressed hand", 12, [&] { screen.MouseButtonUp(5, 5, 0, 1); }, 1},
        {"MouseUpAt on the pressed hand", 12, [&] { screen.MouseUpAt(5, 5); }, 1},
        {"MouseUp on the grabbing hand", 2, [&] { screen.MouseUp(5, 5, 1); }, 2},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        // Set afresh for each row, so no row depends on the cursor the previous one left.
        mApp.mCursorKind = row.before;
        row.action();
        EXPECT_EQ(mApp.mCursorKind, row.after);
    }
    mApp.mCursorKind = 0;
}

} // namespace
} // namespace ScreenBaseTests
