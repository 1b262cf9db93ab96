// A skinned dialog's life under the screen manager: the snapshot its owner renders, the zoom
// in and out, the registry, the keyboard, the fireworks' gate and the retirement of its owner.
#include "tests/game/dialogs/dialog_base/DialogBaseFixture.h"

#include "framework/graphics/Graphics.h"
#include "game/toolkit/PyroEffects.h"
#include "tests/support/FakePyroHost.h"

#include <algorithm>

namespace {

using namespace DialogTests;
using Kite::DialogHandle;

// PixelAt sets a pixel's alpha byte to FF, so comparisons with this value rest on the colour
// alone. Found inside a dialog's rectangle, it means that the dialog shows nothing at that pixel.
constexpr uint32_t kScreenColour = 0xFF283C5Au; // the TestScreen's colour

// The updates a zoom of 0.3 s takes once the snapshot is there.
constexpr int kZoomUpdates = 31;

// Looks at the first button only and lets it stand for all the controls, so the dialog needs at
// least one button; MakeDialog gives three unless told otherwise.
bool Attached(Kite::DU3Dialog* dialog)
{
    return dialog->HasWidget(dialog->GetButton(0).get());
}

// Splits the opening into its two stages, so that a test can stop between snapshot and zoom. The
// ASSERTs in these helpers leave only the helper when they fail; the calling test goes on.
class DU3DialogLifeTest : public DialogBaseTest
{
protected:
    // Draws without updating, so the zoom has not moved on when this returns and a test can count
    // its updates from 1. The two draws are for a dialog with an owner; one without an owner has
    // its snapshot after the first.
    void ShowAndSnapshot(Kite::DU3Dialog* dialog)
    {
        dialog->Show();
        Draw(); // asks the owner
        Draw(); // the owner renders it
        ASSERT_TRUE(dialog->mSnapshotReady);
    }
    // Opens the dialog to its end: snapshot and the whole zoom.
    void Open(Kite::DU3Dialog* dialog)
    {
        ShowAndSnapshot(dialog);
        Frames(kZoomUpdates);
        ASSERT_FALSE(dialog->mZoomingIn);
    }
};

TEST_F(DU3DialogLifeTest, NothingShowsBeforeTheSnapshotAndTheOwnerRendersIt)
{
    auto* dialog = MakeDialog(7, mScreen);
    dialog->Show();
    EXPECT_NE(dialog->GetSnapshot(), nullptr) << "a blank stand-in while it waits";
    EXPECT_FALSE(dialog->mSnapshotReady);
    Draw();
    EXPECT_TRUE(dialog->mSnapshotRequested);
    EXPECT_FALSE(dialog->mSnapshotReady);
    EXPECT_FALSE(Attached(dialog)) << "the first draw detaches the controls";
    EXPECT_EQ(mScreen->mSnapshotQueue.size(), 1u);
    // The dialog covers x 100 to 299 and y 100 to 219, so this pixel lies well inside it and must
    // still be the bare screen.
    EXPECT_EQ(PixelAt(200, 150), kScreenColour);

    // What the owner's next draw finds at the origin is last frame's picture there.
    const std::vector<uint32_t> before = Surface();
    Draw();
    ASSERT_TRUE(dialog->mSnapshotReady);
    EXPECT_TRUE(mScreen->mSnapshotQueue.empty());
    auto* snapshot = dynamic_cast<Kite::MemoryImage*>(dialog->GetSnapshot());
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->mWidth, 200);
    ASSERT_EQ(snapshot->mHeight, 120);
    // Read now, because the comparison below paints over the same corner of the screen.
    const std::vector<uint32_t> after = Surface();

    // The dialog drawn for its snapshot over that picture, the way the screen draws, and made
    // opaque, is the snapshot.
    Kite::MemoryImage background(&mApp);
    // Rebuilds the top left 200 x 120 of the earlier picture. The surface has rows of 800 pixels
    // and the image rows of 200, hence the two different strides.
    background.Create(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            background.GetBits()[y * 200 + x] =
                before[static_cast<size_t>(y * 800 + x)] | 0xFF000000u;
    // The pixels were written straight into the buffer, so the image is told of the change and its
    // alpha flags are worked out again before it is drawn.
    background.MarkBitsModified();
    background.RecomputeAlphaFlags();
    {
        Kite::Graphics g(mApp.GetDisplayInterface()->GetScreenImage());
        g.SetFastStretch(true);
        g.DrawImage(&background, 0, 0);
        dialog->DrawForSnapshot(&g);
    }
    const std::vector<uint32_t> expected = Surface();
    // Counting the differences gives one figure for 24,000 pixels instead of a failure for each.
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x)
            differing += snapshot->GetBits()[y * 200 + x] !=
                         (expected[static_cast<size_t>(y * 800 + x)] | 0xFF000000u);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(snapshot->GetBits()[0] >> 24, 0xFFu);
    EXPECT_NE(snapshot->GetBits()[60 * 200 + 100], before[60 * 800 + 100]) << "not the bare screen";
    // The screen covers its black rectangle, and the zoom starts invisible.
    EXPECT_EQ(after[5 * 800 + 5] | 0xFF000000u, kScreenColour);
    EXPECT_EQ(after[150 * 800 + 200] | 0xFF000000u, kScreenColour);
}
TEST_F(DU3DialogLifeTest, TheZoomInEndsOnThe31stUpdateAndOnlyThenAttachesTheControls)
{
    auto* dialog = MakeDialog(7, mScreen);
    ShowAndSnapshot(dialog);
    // Runs updates 1 to 30, each of which must leave the zoom unfinished; the single Frame after
    // the loop is the 31st.
    for (int update = 1; update < kZoomUpdates; ++update) {
        Frame();
        ASSERT_TRUE(dialog->mZoomingIn) << update;
        ASSERT_FALSE(Attached(dialog)) << update;
    }
    Frame();
    EXPECT_FALSE(dialog->mZoomingIn);
    EXPECT_TRUE(Attached(dialog));
    Frame();
    // (100, 100) is the dialog's top left pixel, where the corner piece of the frame lies.
    EXPECT_NE(PixelAt(100, 100), kScreenColour) << "the open dialog draws its frame";
}

// Update 15 of 31 is about half way. (200, 160) is the centre of the 200 x 120 dialog at (100,
// 100), which a picture scaled around the centre covers at once; (102, 102) is inside the full
// rectangle but still outside the smaller picture.
TEST_F(DU3DialogLifeTest, MidZoomTheSnapshotShowsScaledAroundTheCentre)
{
    auto* dialog = MakeDialog(7, mScreen);
    ShowAndSnapshot(dialog);
    Frames(15);
    EXPECT_NE(PixelAt(200, 160), kScreenColour);
    EXPECT_EQ(PixelAt(102, 102), kScreenColour);
}

TEST_F(DU3DialogLifeTest, CloseZoomsOutAndTheRegistryDeletesTheDialogAfterTheFrame)
{
    auto* dialog = MakeDialog(7, mScreen);
    DialogHandle handle(dialog);
    Open(dialog);
    dialog->Close();
    Draw(); // drawn as it is once, asking for a fresh snapshot
    EXPECT_FALSE(dialog->mSnapshotReady);
    // These draws run no update, so the zoom-out has its full 31 updates ahead when the loop below
    // starts.
    Draw();
    EXPECT_TRUE(dialog->mSnapshotReady);
    EXPECT_FALSE(Attached(dialog)) << "the snapshot render detaches the controls";
    for (int update = 1; update < kZoomUpdates; ++update) {
        Frame();
        ASSERT_TRUE(handle) << update;
    }
    // The 31st update is run by itself, not through Frame, which would also process the deletions.
    // That leaves a moment in which the dialog has left the registry but its object still exists.
    Manager().UpdateFrame();
    EXPECT_TRUE(handle) << "deleted only after the frame";
    EXPECT_EQ(mApp.GetDialog(7), nullptr);
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(mScreens->GetDialogs().empty());
}

TEST_F(DU3DialogLifeTest, TheKeyboardMovesTheFocusOverTheButtonsAndEnterReportsAsAClick)
{
    struct Case
    {
        const char* mName;
        std::vector<int> mKeys;
        int mFocus;
    };
    // Each row starts with no focus, index -1, on three buttons. Four times Right goes -1, 0, 1,
    // 2, 0; twice Up goes -1, 2, 1.
    const Case cases[] = {
        {"Right from none gives the first", {39}, 0},
        {"Down does as Right", {40, 40}, 1},
        {"Left from none gives the last", {37}, 2},
        {"Up does as Left", {38, 38}, 1},
        {"Right on the last wraps to the first", {39, 39, 39, 39}, 0},
        {"Left on the first wraps to the last", {39, 37}, 2},
        {"other keys do nothing", {65, 27}, -1},
    };
    for (const Case& c : cases) {
        auto* dialog = MakeDialog(7, mScreen);
        Open(dialog);
        for (const int key : c.mKeys)
            Manager().KeyDown(key);
        EXPECT_EQ(dialog->mFocusIndex, c.mFocus) << c.mName;
        // The next case needs a fresh dialog with no focus, so this one is removed and deleted
        // before the same id is used again.
        dialog->Remove();
        mApp.ProcessDeferredDeletes();
    }

    auto* dialog = MakeDialog(7, mScreen);
    Open(dialog);
    Manager().KeyDown(13);
    EXPECT_TRUE(dialog->mReleased.empty()) << "Enter without a focused button";
    // Hovering sets the index: Right then goes on from the hovered button.
    dialog->GetButton(1)->MouseEnter();
    Manager().KeyDown(39);
    EXPECT_EQ(dialog->mFocusIndex, 2);
    // The keyboard focus uses the same flag as the mouse, so moving on must also clear it on the
    // button that was hovered.
    EXPECT_TRUE(dialog->GetButton(2)->mIsOver);
    EXPECT_FALSE(dialog->GetButton(1)->mIsOver);
    Manager().KeyDown(13);
    // Index 2 is the button with id 12, as ids start at 10. The screen's record below pairs the
    // dialog's id with the button's.
    EXPECT_EQ(dialog->mReleased, std::vector<int>{12});
    EXPECT_EQ(mScreen->mDialogButtons, (std::vector<std::pair<int, int>>{{7, 12}}));

    // A mouse release reports the same way.
    dialog->GetButton(0)->mIsOver = true;
    dialog->GetButton(0)->MouseButtonUp(2, 2, 1, 1);
    EXPECT_EQ(mScreen->mDialogButtons.back(), std::make_pair(7, 10));
}

TEST_F(DU3DialogLifeTest, ASecondDialogWithTheSameIdReplacesTheFirst)
{
    auto* first = MakeDialog(7, mScreen);
    DialogHandle firstHandle(first);
    Open(first);
    auto* second = MakeDialog(7, mScreen);
    second->Show();
    EXPECT_EQ(mApp.GetDialog(7), second);
    // The first dialog leaves the widget tree before the deferred deletion runs; the handle reads
    // empty once it has run.
    EXPECT_FALSE(Manager().HasWidget(first));
    EXPECT_TRUE(Manager().HasWidget(second));
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(mScreens->GetDialogs(), std::vector<Kite::ManagedDialog*>{second});
}

TEST_F(DU3DialogLifeTest, TwoDialogsQueuedInOneFrameBothGetTheirSnapshotInTheNext)
{
    auto* a = MakeDialog(7, mScreen);
    auto* b = MakeDialog(8, mScreen, false);
    // Placed clear of the first dialog and given another size, so that the width of 150 checked
    // below cannot come from the first one's snapshot of 200.
    b->Resize(400, 300, 150, 90);
    a->Show();
    b->Show();
    Draw();
    EXPECT_EQ(mScreen->mSnapshotQueue.size(), 2u);
    Draw();
    EXPECT_TRUE(a->mSnapshotReady);
    EXPECT_TRUE(b->mSnapshotReady);
    EXPECT_EQ(b->GetSnapshot()->mWidth, 150);
}

TEST_F(DU3DialogLifeTest, RetiringTheOwnerRemovesItsDialogsAndLeavesAnotherScreens)
{
    // Never made the current screen: it serves only as the other dialog's owner.
    TestSupport::TestScreen other;
    auto* own = MakeDialog(7, mScreen);
    auto* foreign = MakeDialog(8, &other, false);
    DialogHandle ownHandle(own);
    DialogHandle foreignHandle(foreign);
    own->Show();
    foreign->Show();
    Draw();
    // Retires mScreen. From the deletion on, its dialog may be asked about only through the
    // handle, as the plain pointer no longer leads to an object.
    SwitchTo(4);
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(ownHandle);
    ASSERT_TRUE(foreignHandle);
    EXPECT_EQ(mApp.GetDialog(8), foreign);
    EXPECT_EQ(mScreens->GetDialogs(), std::vector<Kite::ManagedDialog*>{foreign});
    // The owner is a local of this test, so its dialog is removed and deleted before that screen
    // goes out of scope.
    foreign->Remove();
    mApp.ProcessDeferredDeletes();
}

TEST_F(DU3DialogLifeTest, FireworksStartOnlyForALoadedEffectAndADialogWithASize)
{
    TestSupport::FakePyroHost host;
    // The only effect loaded, so index 0 is valid, while -1 and 1 are the cases on either side of
    // the range.
    host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    struct Case
    {
        int mPyroIndex;
        int mHeight;
        size_t mEmitters;
    };
    // The application gives a dialog without a width one of its own: the empty size is tried
    // on the height.
    for (const Case& c : {Case{-1, 120, 0}, Case{1, 120, 0}, Case{0, 0, 0}, Case{0, 120, 4}}) {
        auto* dialog = MakeDialog(7, mScreen);
        dialog->SetPyroIndex(c.mPyroIndex);
        dialog->Resize(100, 100, 200, c.mHeight);
        // Discards what was sent before, so that the count below covers this opening alone.
        TakeCommands();
        Open(dialog);
        const auto commands = TakeCommands();
        EXPECT_EQ(dialog->mFireworks.size(), c.mEmitters) << c.mPyroIndex << " " << c.mHeight;
        EXPECT_EQ(CountCommand(commands, "PLAY,PYRO"), c.mEmitters == 0 ? 0 : 1);
        if (c.mEmitters == 4) {
            // Sent clockwise from the corners: the top one towards the top right.
            const auto& top = dialog->mFireworks[0];
            // Positions are relative to the dialog, not the screen: the top emitter starts in the
            // left half of the upper edge and heads for x 200, the dialog's width. The others end
            // at y 120, x 0 and y 0, which closes the round.
            EXPECT_EQ(top->mY, 0.0f);
            EXPECT_LT(top->mX, 100.0f);
            EXPECT_EQ(top->GetPathEnd().mX, 200);
            EXPECT_EQ(dialog->mFireworks[1]->GetPathEnd().mY, 120);
            EXPECT_EQ(dialog->mFireworks[2]->GetPathEnd().mX, 0);
            EXPECT_EQ(dialog->mFireworks[3]->GetPathEnd().mY, 0);
        }
        dialog->Remove();
        mApp.ProcessDeferredDeletes();
    }
}

// The button stands alone, in no dialog or widget tree, so the test calls its events and updates
// itself. mScreen is both the hover observer and the current screen, and so receives both kinds of
// notice.
TEST_F(DU3DialogLifeTest, ButtonsTellTheirScreenOfTheMouseAndTheCurrentScreenOfAFinishedWipe)
{
    Kite::ButtonListener listener;
    Kite::DU3Button button(1, &listener);
    button.Resize(0, 0, 50, 20);
    button.SetScreenHoverObserver(mScreen);
    button.MouseEnter();
    EXPECT_EQ(mScreen->mEnteredButtons, std::vector<Kite::DU3Button*>{&button});

    button.mNotifyScreenAfterWipe = true;
    button.StartWipe(Kite::DU3Button::kWipeFromLeft);
    for (int update = 0; update < 30; ++update)
        button.Update();
    EXPECT_EQ(mScreen->mButtonsWiped, 1);
    // The flag serves for one wipe: it is cleared with the notice, so the second wipe below leaves
    // the count at 1.
    EXPECT_FALSE(button.mNotifyScreenAfterWipe);
    button.StartWipe(Kite::DU3Button::kWipeFromLeft);
    for (int update = 0; update < 30; ++update)
        button.Update();
    EXPECT_EQ(mScreen->mButtonsWiped, 1) << "told once";
}

// --- The mends ---

TEST_F(DU3DialogLifeTest, AModalDialogWithoutAnOwnerAppearsZoomsAndTakesEnter)
{
    auto* dialog = MakeDialog(7, nullptr, true);
    dialog->Show();
    // One draw is enough here, as there is no owner's queue to wait for.
    Draw();
    EXPECT_TRUE(dialog->mSnapshotReady) << "it renders its own snapshot";
    EXPECT_TRUE(mScreen->mSnapshotQueue.empty());
    Frames(kZoomUpdates);
    EXPECT_FALSE(dialog->mZoomingIn);
    EXPECT_TRUE(Attached(dialog));
    EXPECT_NE(PixelAt(100, 100), kScreenColour);
    Manager().KeyDown(39);
    Manager().KeyDown(13);
    // Right from no focus picks the first button, whose id is 10.
    EXPECT_EQ(dialog->mReleased, std::vector<int>{10});
    EXPECT_TRUE(mScreen->mDialogButtons.empty()) << "no owner: the result is dropped";
}

TEST_F(DU3DialogLifeTest, ACloseDuringTheZoomInAttachesNothingAndStartsNoFireworks)
{
    TestSupport::FakePyroHost host;
    host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    auto* dialog = MakeDialog(7, mScreen);
    // Index 0 is the loaded effect, which a completed opening would play; the count of 0 at the
    // end is therefore due to the early Close.
    dialog->SetPyroIndex(0);
    DialogHandle handle(dialog);
    ShowAndSnapshot(dialog);
    Frames(10);
    TakeCommands();
    dialog->Close();
    // The limit of 60 frames keeps a dialog that never goes from hanging the test. Any Frame may
    // delete it, so the handle is asked again before the pointer is used.
    for (int frame = 0; frame < 60 && handle; ++frame) {
        Frame();
        if (handle) {
            ASSERT_FALSE(Attached(dialog)) << frame;
        }
    }
    EXPECT_FALSE(handle) << "the zoom-out ran its course";
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,PYRO"), 0);
}

TEST_F(DU3DialogLifeTest, HandlesOfReplacedAndSelfRemovedDialogsReadEmptyAndTheQueueSkipsThem)
{
    auto* replaced = MakeDialog(7, mScreen);
    auto* removed = MakeDialog(8, mScreen, false);
    auto* kept = MakeDialog(9, mScreen, false);
    DialogHandle replacedHandle(replaced);
    DialogHandle removedHandle(removed);
    replaced->Show();
    removed->Show();
    kept->Show();
    Draw();
    // All three wait in the queue when two of them are deleted below, so the next draw meets
    // entries whose dialogs are gone and must still reach the third.
    ASSERT_EQ(mScreen->mSnapshotQueue.size(), 3u);
    auto* successor = MakeDialog(7, mScreen);
    successor->Show();
    removed->Remove();
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(replacedHandle);
    EXPECT_FALSE(removedHandle);
    // Renders the surviving entry and, in the same draw, lets the successor ask for its own
    // snapshot, which the draw after this one delivers.
    Draw();
    EXPECT_TRUE(kept->mSnapshotReady);
    EXPECT_FALSE(successor->mSnapshotReady) << "queued only by its own first draw";
    Draw();
    EXPECT_TRUE(successor->mSnapshotReady);
}

} // namespace
