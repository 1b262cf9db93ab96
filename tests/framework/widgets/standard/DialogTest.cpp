/*
 * Checks a dialog's layout, drawing, dragging, button reports and its blocking wait for an answer.
 * The application's main loop is replaced by a script, so a test decides on which step the answer
 * comes, the loop ends or the dialog disappears, and then counts the steps taken. Most tests own
 * the dialog through a unique_ptr and, where they need a manager, use the fixture's, removing the
 * dialog before it is destroyed. The last test goes through the application's registry and its own
 * manager instead, where closing and deleting are separate moments.
 */
#include "framework/widgets/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Kite::Dialog;

namespace {

class RecordingDialogListener : public Kite::DialogListener
{
public:
    void OnDialogButtonPressed(int dialogId, int buttonId) override
    {
        mLog.push_back("pressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void OnDialogButtonReleased(int dialogId, int buttonId) override
    {
        mLog.push_back("released " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    std::vector<std::string> mLog;
};

// An application whose main-loop steps run a script: each step calls `mStep` with the step's
// number (from 1), which answers whether the loop goes on.
class ScriptedLoopApplication : public TestSupport::ImageTestApplication
{
public:
    // Counts before calling the script, so the first step is number 1. The caller may pass null
    // for `updated`; otherwise it is told that nothing was updated.
    bool RunLoopStep(bool* updated) override
    {
        if (updated != nullptr)
            *updated = false;
        return mStep(++mSteps);
    }
    // The default script never ends the loop, so a wait that relies on it has to end through a
    // result or by not looping at all.
    std::function<bool(int)> mStep = [](int) { return true; };
    int mSteps = 0;
};

class DialogFixture : public testing::Test
{
protected:
    DialogFixture()
    {
        // Both rectangles are the same, so mouse positions in these tests are widget positions
        // without offset or scaling. The 800 x 600 size also sets the drag limits.
        mManager.SetMouseRects(Kite::Rect(0, 0, 800, 600), Kite::Rect(0, 0, 800, 600));
    }

    // Builds dialog number 5, the id found in the log lines and in the registry lookups. The fonts
    // are set here because the tests measure and lay out the dialog straight afterwards.
    std::unique_ptr<Dialog> Make(int mode, const std::string& header = "",
                                 const std::string& lines = "", const std::string& footer = "")
    {
        auto dialog = std::make_unique<Dialog>(5, true, header, lines, footer, mode);
        dialog->SetHeaderFont(&mFont);
        dialog->SetLinesFont(&mFont);
        dialog->SetButtonFont(&mFont);
        dialog->mDialogListener = &mListener;
        return dialog;
    }

    ScriptedLoopApplication mApp;
    Kite::WidgetManager mManager{&mApp};
    TestSupport::TestFont mFont;
    RecordingDialogListener mListener;
};

} // namespace

// Of the 400 pixels, 24 are left free on each side, which gives 352; less a gap of 8 that makes
// two buttons of (352 - 8) / 2 = 172. The second starts 172 + 8 = 180 after the first. Both end 24
// above the dialog's bottom edge.
TEST_F(DialogFixture, TwoButtonsShareTheWidthInsideTheInsets)
{
    auto dialog = Make(Kite::BUTTONS_OK_CANCEL);
    dialog->Resize(100, 50, 400, 200);
    EXPECT_EQ(dialog->mYesButton->GetRect(), Kite::Rect(124, 50 + 200 - 24 - 24, 172, 24));
    EXPECT_EQ(dialog->mNoButton->GetRect(), Kite::Rect(124 + 180, 50 + 200 - 24 - 24, 172, 24));
    EXPECT_EQ(dialog->mYesButton->mLabel, "OK");
    EXPECT_EQ(dialog->mNoButton->mLabel, "CANCEL");
}

// The single button gets 400 - 48 = 352 pixels whatever the side padding is. In this mode the
// footer text becomes its label and mNoButton stays null, so code that touches both buttons has to
// allow for that.
TEST_F(DialogFixture, OneButtonTakesTheWholeWidthAndIgnoresTheSidePadding)
{
    auto dialog = Make(Kite::BUTTONS_FOOTER, "", "", "Close");
    dialog->mButtonSidePadding = 30;
    dialog->Resize(0, 0, 400, 100);
    EXPECT_EQ(dialog->mYesButton->GetRect(), Kite::Rect(24, 100 - 48, 352, 24));
    EXPECT_EQ(dialog->mYesButton->mLabel, "Close");
    EXPECT_EQ(dialog->mNoButton, nullptr);
}

// The insets take 24 + 24 = 48. A header adds its height less the ascent padding, 10 - 1 = 9; a
// footer adds a gap of 8 and a line of 12; a button row adds a gap of 8 and its height of 24. A
// header above a button row brings one more 8, so the last case is 97.
TEST_F(DialogFixture, PreferredHeights)
{
    // TestFont: height 10, ascent padding 1, line spacing 12.
    EXPECT_EQ(Make(Kite::BUTTONS_NONE)->GetPreferredHeight(400), 48);
    EXPECT_EQ(Make(Kite::BUTTONS_NONE, "Head")->GetPreferredHeight(400), 48 + 9);
    EXPECT_EQ(Make(Kite::BUTTONS_NONE, "Head", "", "Foot")->GetPreferredHeight(400),
              48 + 9 + 8 + 12);
    // Mode 3 shows the footer on its button: no footer line, one button row.
    auto footerOnly = Make(Kite::BUTTONS_FOOTER);
    EXPECT_EQ(footerOnly->mYesButton->mLabel, "");
    EXPECT_EQ(footerOnly->GetPreferredHeight(400), 48 + 8 + 24);
    EXPECT_EQ(Make(Kite::BUTTONS_YES_NO, "Head")->GetPreferredHeight(400), 48 + 9 + 8 + 8 + 24);
}

// The dialog's colours 3 and 4 become colours 0 and 1 of each button, replacing the black that the
// label starts with.
TEST_F(DialogFixture, ColourThreeAndFourRecolourBothButtonLabels)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    EXPECT_EQ(dialog->mYesButton->GetColor(0), Kite::Color(0, 0, 0));
    dialog->SetColor(3, Kite::Color(1, 2, 3));
    dialog->SetColor(4, Kite::Color(4, 5, 6));
    for (Kite::DialogButton* button : {dialog->mYesButton, dialog->mNoButton}) {
        EXPECT_EQ(button->GetColor(0), Kite::Color(1, 2, 3));
        EXPECT_EQ(button->GetColor(1), Kite::Color(4, 5, 6));
    }
}

// The press is only reported; the result is set on release. Adding the dialog alone is enough for
// its buttons to receive the mouse.
TEST_F(DialogFixture, ButtonsReportPressAndReleaseWithTheResult)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    dialog->Resize(100, 100, 400, 200);
    mManager.AddWidget(dialog.get());
    Kite::DialogButton* no = dialog->mNoButton;
    const int x = no->mX + 5;
    const int y = no->mY + 5;
    mManager.MouseMoveOrDrag(x, y);
    mManager.MouseDown(x, y, 1);
    EXPECT_EQ(dialog->mResult, Dialog::kNoResult);
    mManager.MouseUp(x, y, 1);
    EXPECT_EQ(dialog->mResult, Kite::ID_NO);
    EXPECT_EQ(mListener.mLog, (std::vector<std::string>{"pressed 5 1001", "released 5 1001"}));
    mManager.RemoveWidget(dialog.get());
}

// The manager's list runs from back to front. Adding, raising and removing the dialog carries its
// two buttons along, so four widgets are listed after two additions and only the other one is left
// after one removal.
TEST_F(DialogFixture, ButtonsStayDirectlyInFrontOfTheDialog)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    Kite::Widget other;
    mManager.AddWidget(dialog.get());
    mManager.AddWidget(&other);
    mManager.BringToFront(dialog.get());
    std::vector<Kite::Widget*> order(mManager.mWidgets.begin(), mManager.mWidgets.end());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], &other);
    EXPECT_EQ(order[1], dialog.get());
    EXPECT_EQ(order[2], dialog->mNoButton);
    EXPECT_EQ(order[3], dialog->mYesButton);
    mManager.RemoveWidget(dialog.get());
    EXPECT_EQ(mManager.mWidgets.size(), 1u);
    mManager.RemoveWidget(&other);
}

TEST_F(DialogFixture, DraggingKeepsTheDialogNearTheManager)
{
    auto dialog = Make(Kite::BUTTONS_NONE);
    dialog->Resize(100, 100, 200, 100);
    mManager.AddWidget(dialog.get());
    // The second click of a double click starts no drag.
    dialog->MouseButtonDown(10, 10, 0, 2);
    EXPECT_FALSE(dialog->mDragging);
    mManager.MouseMoveOrDrag(110, 110);
    // The press at (110, 110) grabs the dialog at (10, 10) inside itself, so moving the pointer by
    // (20, 10) moves the dialog by the same amount.
    mManager.MouseDown(110, 110, 1);
    EXPECT_TRUE(dialog->mDragging);
    EXPECT_EQ(mApp.mCursorKind, 2);
    mManager.MouseMoveOrDrag(130, 120);
    EXPECT_EQ(dialog->GetRect(), Kite::Rect(120, 110, 200, 100));
    // Far to the left: the left edge stops 8 pixels outside, the grab point 8 pixels inside.
    mManager.MouseMoveOrDrag(-50, 120);
    // Unlimited, the edge would be at -50 - 10 = -60. The grab point is changed along with the
    // position, so later moves are measured from the new one.
    EXPECT_EQ(dialog->mX, -8);
    EXPECT_EQ(dialog->mDragMouseX, 8);
    mManager.MouseMoveOrDrag(900, 700);
    // Right and bottom edges may also pass the manager by 8, giving x 608 and y 508. The pointer
    // is then 900 - 608 = 292 from the left edge, beyond the dialog, so the grab point stops at
    // 191, which is 8 short of the last column, 199.
    EXPECT_EQ(dialog->mX, 800 - 200 + 8);
    EXPECT_EQ(dialog->mY, 600 - 100 + 8);
    EXPECT_EQ(dialog->mDragMouseX, 200 - 9);
    EXPECT_EQ(dialog->mDragMouseY, 100 - 9);
    mManager.MouseUp(900, 700, 1);
    EXPECT_FALSE(dialog->mDragging);
    EXPECT_EQ(mApp.mCursorKind, 0);
    mManager.RemoveWidget(dialog.get());
}

TEST_F(DialogFixture, WaitForResultRunsLoopSteps)
{
    // Set explicitly so that the environment the tests run in cannot make the wait answer at once.
    TestSupport::ScopedEnv interactive("DULCETTA3_NONINTERACTIVE", "0");
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    dialog->Resize(100, 100, 400, 200);
    mManager.AddWidget(dialog.get());

    // Answered on the third step.
    mApp.mStep = [&dialog](int step) {
        if (step == 3)
            dialog->OnButtonReleased(Kite::ID_YES);
        return true;
    };
    // Passing false leaves the dialog alive and owned by the test, so the same one serves all four
    // waits once its result and the step count are reset.
    EXPECT_EQ(dialog->WaitForResult(false), Kite::ID_YES);
    EXPECT_EQ(mApp.mSteps, 3);

    // The loop is told to end.
    dialog->mResult = Dialog::kNoResult;
    mApp.mSteps = 0;
    mApp.mStep = [](int step) { return step < 2; };
    // The second step returns false, which ends the wait without an answer.
    EXPECT_EQ(dialog->WaitForResult(false), Dialog::kNoResult);
    EXPECT_EQ(mApp.mSteps, 2);

    // The dialog leaves the manager.
    mApp.mSteps = 0;
    mApp.mStep = [this, &dialog](int step) {
        if (step == 4)
            mManager.RemoveWidget(dialog.get());
        return true;
    };
    EXPECT_EQ(dialog->WaitForResult(false), Dialog::kNoResult);
    EXPECT_EQ(mApp.mSteps, 4);

    // An answer already there still takes one step.
    dialog->mResult = Kite::ID_NO;
    // The result is looked at only after a step has run. The dialog is already out of the manager
    // from the part before, and its answer is still returned.
    mApp.mSteps = 0;
    EXPECT_EQ(dialog->WaitForResult(false), Kite::ID_NO);
    EXPECT_EQ(mApp.mSteps, 1);
}

// Without a user the first button's id is the answer, or kNoResult if there are no buttons. No
// loop step may run: the default script would never end the wait.
TEST_F(DialogFixture, WaitForResultAnswersAtOnceWhenNonInteractive)
{
    TestSupport::ScopedEnv nonInteractive("DULCETTA3_NONINTERACTIVE", "1");
    auto withButtons = Make(Kite::BUTTONS_OK_CANCEL, "Head", "Lines");
    EXPECT_EQ(withButtons->WaitForResult(false), Kite::ID_OK);
    auto without = Make(Kite::BUTTONS_NONE, "Head", "Lines");
    EXPECT_EQ(without->WaitForResult(false), Dialog::kNoResult);
    EXPECT_EQ(mApp.mSteps, 0);
}

TEST_F(DialogFixture, DefaultFrameAndTexts)
{
    auto dialog = Make(Kite::BUTTONS_NONE, "Head", "Some lines", "Foot");
    dialog->Resize(0, 0, 200, dialog->GetPreferredHeight(200));
    // Has to come after the height was measured and before drawing, or the single expected call
    // would not be the drawn one.
    static_cast<TestSupport::TestFont*>(dialog->mLinesFont)->mCalls.clear(); // the measuring
    Kite::MemoryImage screen(&mApp);
    screen.Create(200, dialog->mHeight);
    Kite::Graphics g(&screen);
    dialog->Draw(&g);
    // The dialog draws with its own copies of the font.
    const auto& header = static_cast<TestSupport::TestFont*>(dialog->mHeaderFont)->mCalls;
    const auto& lines = static_cast<TestSupport::TestFont*>(dialog->mLinesFont)->mCalls;
    // Header and footer share the header font, hence two calls, in drawing order.
    ASSERT_EQ(header.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    // Header baseline 24 - 1 + 8; the lines' top 24 + 9 + 10 = 43, centred in the 148 pixels
    // from x 26; the footer after the lines' height (9), a line spacing and 8 more.
    EXPECT_EQ(header[0].mText, "Head");
    EXPECT_EQ(header[0].mY, 31);
    EXPECT_EQ(header[0].mColor, Kite::Color(255, 255, 255));
    EXPECT_EQ(lines[0].mText, "Some lines");
    EXPECT_EQ(lines[0].mX, 26 + (148 - mFont.StringWidth("Some lines")) / 2);
    EXPECT_EQ(lines[0].mColor, Kite::Color(255, 255, 0));
    EXPECT_EQ(header[1].mText, "Foot");
    EXPECT_EQ(header[1].mY, 43 + 9 + 12 + 8);
    const uint32_t* bits = screen.GetBits();
    // Pixels are indexed as y * 200 + x, so these three lie on the diagonal at 12, 14 and 5. The
    // last one still holds the new image's zero.
    EXPECT_EQ(bits[12 * 200 + 12], 0xFFFFFFFFu) << "outline";
    EXPECT_EQ(bits[14 * 200 + 14], 0xFF505050u) << "fill";
    EXPECT_EQ(bits[5 * 200 + 5], 0u) << "outside the frame";
}

// With auto-kill the wait closes the dialog through the application's registry: it leaves the
// tree and the registry at once, and the application deletes it at its next safe moment.
TEST_F(DialogFixture, WaitForResultClosesThroughTheRegistry)
{
    struct Case
    {
        const char* mName;
        const char* mInteractive;
        std::function<bool(Dialog*, int)> mStep;
        int mResult;
        int mSteps;
    };
    const Case cases[] = {
        {"answered", "0",
         [](Dialog* dialog, int step) {
             if (step == 2)
                 dialog->OnButtonReleased(Kite::ID_NO);
             return true;
         },
         Kite::ID_NO, 2},
        // Closed without a click: the registry's answer for that.
        {"loop ended", "0", [](Dialog*, int step) { return step < 3; }, 0, 3},
        {"non-interactive", "1", [](Dialog*, int) { return true; }, Kite::ID_YES, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TestSupport::ScopedEnv interactive("DULCETTA3_NONINTERACTIVE", c.mInteractive);
        // Ownership leaves the unique_ptr because the wait hands the dialog over for deletion.
        Dialog* dialog = Make(Kite::BUTTONS_YES_NO).release();
        dialog->Resize(100, 100, 400, 200);
        mApp.AddDialog(dialog);
        ASSERT_EQ(mApp.GetDialog(5), dialog);
        mApp.mSteps = 0;
        mApp.mStep = [&c, dialog](int step) { return c.mStep(dialog, step); };
        EXPECT_EQ(dialog->WaitForResult(true), c.mResult);
        EXPECT_EQ(mApp.mSteps, c.mSteps);
        // The dialog has left the registry and the tree but still exists until the deferred
        // deletes are processed, so its button pointer can still be read here.
        EXPECT_EQ(mApp.GetDialog(5), nullptr);
        EXPECT_FALSE(mApp.mWidgetManager->HasWidget(dialog));
        EXPECT_FALSE(mApp.mWidgetManager->HasWidget(dialog->mYesButton));
        mApp.ProcessDeferredDeletes();
        ASSERT_EQ(mApp.Widgets().mDeleted, std::vector<Kite::Widget*>{dialog});
        // Emptied so that the next case again finds exactly one recorded deletion.
        mApp.Widgets().mDeleted.clear();
        delete dialog; // the fake root only records the deletion
    }
}
