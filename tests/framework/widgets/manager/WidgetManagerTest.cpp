/*
 * Drives the widget manager through its public calls and compares what the widgets were told, in
 * exact order. Most tests use a fixture with two separate widgets, and the modal tests add two
 * dialogs on top. Mouse input goes through hover, press and focus, and keys go to the focus
 * widget; modal floors and changes to the tree can take any of these away. The last tests destroy
 * widgets or the manager while they are still linked and check that no pointer to them remains.
 */
#include "tests/framework/widgets/RecordingWidget.h"

#include "framework/widgets/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>

using Kite::Rect;
using Kite::Widget;
using Kite::WidgetFlagsMod;
using Kite::WidgetManager;
using WidgetTests::EventLog;
using WidgetTests::ManagerFixture;
using WidgetTests::RecordingWidget;

namespace {

// Two widgets side by side: a (100,100 100x100) and b (300,100 100x100).
class MouseRouting : public ManagerFixture, public testing::Test
{
protected:
    void SetUp() override
    {
        mA = Make("a", 100, 100, 100, 100);
        mB = Make("b", 300, 100, 100, 100);
        // Drops the "attached" entries, so tests start with an empty log.
        Take();
    }
    RecordingWidget* mA = nullptr;
    RecordingWidget* mB = nullptr;
};

} // namespace

// --- Mouse ---

TEST_F(MouseRouting, HoverFollowsTheMouseWithLeaveBeforeEnter)
{
    // Positions reach a widget relative to its corner: 110,120 is 10,20 in a, whose corner is
    // 100,100. The repeated call logs nothing because the mouse has not moved.
    mManager.MouseMoveOrDrag(110, 120);
    mManager.MouseMoveOrDrag(110, 120);
    mManager.MouseMoveOrDrag(120, 120);
    mManager.MouseMoveOrDrag(310, 120);
    mManager.MouseMoveOrDrag(250, 120);
    EXPECT_EQ(Take(), (EventLog{"a enter", "a move 10,20", "a move 20,20", "a leave", "b enter",
                                "b move 10,20", "b leave"}));
    // At 250 the mouse is between the widgets, so it is over none of them but still in the
    // manager.
    EXPECT_TRUE(mManager.GetMouseIn());
    EXPECT_FALSE(mA->mIsOver);
    EXPECT_EQ(mManager.GetOverWidget(), nullptr);
}

TEST_F(MouseRouting, RightDoubleClick)
{
    // The sign chooses the button and the size is the click count: -2 is a right double click,
    // logged as b1 n2 and held as bit value 2. No move came before, so the press brings its own
    // enter and move.
    mManager.MouseDown(110, 110, -2);
    EXPECT_EQ(mManager.GetDownButtons(), 2u);
    EXPECT_EQ(Take(), (EventLog{"a enter", "a move 10,10", "a down 10,10 b1 n2"}));
    EXPECT_TRUE(mA->mIsDown);
}

// While a button is held, the widget of the first press gets all further presses and releases,
// wherever the mouse is. The hover still moves to b with the second press, but the button goes to
// a at 310 - 100 = 210.
TEST_F(MouseRouting, LeftOnAThenRightElsewhereBothGoToA)
{
    mManager.MouseDown(110, 110, 1);
    mManager.MouseDown(310, 110, -1);
    EXPECT_EQ(mManager.GetDownButtons(), 3u);
    mManager.MouseUp(310, 110, -1);
    EXPECT_FALSE(mA->mIsDown);
    // The press belongs to a until the last button is up, although mIsDown is already false.
    EXPECT_EQ(mManager.mPressedWidget, mA);
    mManager.MouseUp(310, 110, 1);
    EXPECT_EQ(mManager.mPressedWidget, nullptr);
    EXPECT_EQ(mManager.GetDownButtons(), 0u);
    // The second press reaches a at the mouse position in a's own coordinates.
    EXPECT_EQ(Take(), (EventLog{"a enter", "a move 10,10", "a down 10,10 b0 n1", "a leave",
                                "b enter", "b move 10,10", "a down 210,10 b1 n1",
                                "a up 210,10 b1 n1", "a up 210,10 b0 n1"}));
}

// During a drag only the pressed widget is told anything. It hears of its own leave and enter
// after the drag entry that caused them, and coming back gives no separate move.
TEST_F(MouseRouting, DraggingFromAOverBKeepsBOutOfIt)
{
    mManager.MouseDown(110, 110, 1);
    Take();
    mManager.MouseMoveOrDrag(310, 110);
    mManager.MouseMoveOrDrag(320, 110);
    mManager.MouseMoveOrDrag(150, 150);
    mManager.MouseMoveOrDrag(310, 110);
    EXPECT_EQ(Take(), (EventLog{"a drag 210,10", "a leave", "a drag 220,10", "a drag 50,50",
                                "a enter", "a drag 210,10", "a leave"}));
    // The release goes to a first; only then is the hover free to move to b.
    mManager.MouseUp(310, 110, 1);
    EXPECT_EQ(Take(), (EventLog{"a up 210,10 b0 n1", "b enter", "b move 10,10"}));
}

TEST_F(MouseRouting, APressOnNothingStillCountsAsHeldButtons)
{
    // Nothing lies at 10,10, yet the button counts as held, so the following move is a drag
    // without a receiver and a is not entered until the release.
    mManager.MouseDown(10, 10, 1);
    EXPECT_EQ(mManager.GetDownButtons(), 1u);
    mManager.MouseMoveOrDrag(110, 110);
    EXPECT_TRUE(Take().empty());
    mManager.MouseUp(110, 110, 1);
    EXPECT_EQ(Take(), (EventLog{"a enter", "a move 10,10"}));
}

TEST_F(MouseRouting, APressSetsTheFocusOnWidgetsThatWantIt)
{
    // Only this flag lets a press move the focus; the press on a before it leaves the focus empty.
    mB->mWantsFocus = true;
    mManager.MouseDown(110, 110, 1);
    mManager.MouseUp(110, 110, 1);
    EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
    mManager.MouseDown(310, 110, 1);
    EXPECT_EQ(mManager.GetFocusWidget(), mB);
    EXPECT_TRUE(mB->mHasFocus);
}

TEST_F(MouseRouting, DisablingTheHoveredWidgetAndEnablingItUnderAStillMouse)
{
    mManager.MouseMoveOrDrag(110, 110);
    Take();
    // The change itself ends the hover, without waiting for a mouse event.
    mA->SetDisabled(true);
    EXPECT_EQ(Take(), (EventLog{"a leave"}));
    mManager.MouseMoveOrDrag(111, 110);
    EXPECT_TRUE(Take().empty());
    mA->SetDisabled(false);
    // The hover comes back at the last known position, 111 - 100 = 11, which was stored while a
    // was disabled.
    EXPECT_EQ(Take(), (EventLog{"a enter", "a move 11,10"}));
    EXPECT_EQ(mManager.GetOverWidget(), mA);
}

// No entry of b appears, neither an enter while inner is disabled nor a leave afterwards. So a
// disabled widget still covers its parent and the spot hovers nothing until inner is enabled
// again.
TEST_F(MouseRouting, EnablingANestedWidgetUnderAStillMouseHoversIt)
{
    auto* inner = Make("inner", 10, 10, 20, 20, mB);
    mManager.MouseMoveOrDrag(315, 115);
    inner->SetDisabled(true);
    Take();
    mManager.RefreshMouseOver();
    inner->SetDisabled(false);
    EXPECT_EQ(Take(), (EventLog{"inner enter", "inner move 5,5"}));
}

// Adding, hiding and moving widgets each settle the hover anew at the same mouse position. The
// cover was added last and therefore lies above a.
TEST_F(MouseRouting, TreeChangesUnderAStillMouseMoveTheHover)
{
    mManager.MouseMoveOrDrag(110, 110);
    auto* cover = Make("cover", 100, 100, 50, 50);
    EXPECT_EQ(mManager.GetOverWidget(), cover);
    cover->SetVisible(false);
    EXPECT_EQ(mManager.GetOverWidget(), mA);
    mA->Move(500, 500);
    EXPECT_EQ(mManager.GetOverWidget(), nullptr);
    EXPECT_EQ(Take(),
              (EventLog{"a enter", "a move 10,10", "cover attached", "a leave", "cover enter",
                        "cover move 10,10", "cover leave", "a enter", "a move 10,10", "a leave"}));
}

TEST_F(MouseRouting, MouseExitLeavesTheHoveredWidget)
{
    mManager.MouseMoveOrDrag(110, 110);
    Take();
    EXPECT_TRUE(mManager.MouseExit());
    EXPECT_EQ(Take(), (EventLog{"a leave"}));
    EXPECT_EQ(mManager.GetOverWidget(), nullptr);
}

TEST_F(MouseRouting, TheWheelGoesToTheFocusWidget)
{
    // Without a focus widget the wheel is dropped; the widget under the mouse does not matter.
    mManager.MouseWheel(3);
    mA->mWantsFocus = true;
    mManager.SetFocus(mA);
    mManager.MouseWheel(-2);
    EXPECT_EQ(Take(), (EventLog{"a gotfocus", "a wheel -2"}));
}

// The button sits at 100 + 20 + 5 = 125 and 300 + 10 + 7 = 317, so a press at 130,320 is 5,3 for
// it. Three ways of ending a press are compared: a normal release, a forced one and the removal of
// an ancestor.
TEST_F(MouseRouting, ReleasesOfNestedWidgetsAreInTheirOwnCoordinates)
{
    auto* dialog = Make("dialog", 100, 300, 200, 200);
    auto* panel = Make("panel", 20, 10, 100, 100, dialog);
    auto* button = Make("button", 5, 7, 30, 30, panel);
    ASSERT_EQ(button->GetPositionInManager(), Kite::Point(125, 317));

    mManager.MouseDown(130, 320, 1);
    mManager.MouseUp(132, 321, 1);
    mManager.MouseDown(130, 320, -1);
    // No position is passed, so the release uses the last known one.
    mManager.ReleasePressedWidget();
    // 3 is the middle button with a single click (b2 n1), not a triple click.
    mManager.MouseDown(130, 320, 3);
    // The release still comes out as 5,3, which needs the offsets of dialog and panel, so it has
    // to happen before they stop counting.
    mManager.RemoveWidget(dialog);
    const EventLog log = Take();
    const EventLog presses{"button down 5,3 b0 n1", "button up 7,4 b0 n1",
                           "button down 5,3 b1 n1", "button up 5,3 b1 n1",
                           "button down 5,3 b2 n1", "button up 5,3 b2 n1"};
    EventLog seen;
    // Hover and attach entries are left out; rfind with position 0 only matches at the start of
    // the text.
    for (const std::string& entry : log)
        if (entry.rfind("button down", 0) == 0 || entry.rfind("button up", 0) == 0)
            seen.push_back(entry);
    EXPECT_EQ(seen, presses);
}

// --- Window-to-manager mapping ---

TEST(MouseRemap, TheDesignAreaIsCentredInTheManager)
{
    WidgetManager manager(nullptr);
    // The first rectangle is the target area in the manager and the second its source in the
    // window. The left margin is repeated on the right, so the width is 80 + 640 + 80 = 800.
    manager.SetMouseRects(Rect(80, 0, 640, 600), Rect(0, 0, 640, 600));
    EXPECT_EQ(manager.mWidth, 800);
    EXPECT_EQ(manager.mHeight, 600);
    const struct
    {
        int x, y, mappedX, mappedY;
    } cases[] = {{0, 10, 80, 10}, {639, 599, 719, 599}, {-10, -1, 70, -1}};
    // Positions outside the source are shifted like the others and not clamped: -10 becomes 70.
    for (const auto& c : cases) {
        int x = c.x;
        int y = c.y;
        manager.RemapMouse(x, y);
        EXPECT_EQ(x, c.mappedX);
        EXPECT_EQ(y, c.mappedY);
    }
    // A window shown at half size maps back to the full design area.
    manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(10, 20, 400, 300));
    int x = 210;
    int y = 170;
    manager.RemapMouse(x, y);
    // (210 - 10) * 800 / 400 = 400, and below (170 - 20) * 600 / 300 = 300.
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

TEST(MouseRemap, EmptySourceRectanglesLeaveThePositionAlone)
{
    WidgetManager manager(nullptr);
    int x = 5;
    int y = 7;
    manager.RemapMouse(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    // Each axis is judged alone. The width is usable, so 5 * 800 / 640 = 6.25 is cut to 6, while
    // the negative height leaves y as it was.
    manager.SetMouseRects(Rect(0, 0, 800, 600), Rect(0, 0, 640, -3));
    manager.RemapMouse(x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);
}

// --- Keyboard ---

TEST_F(MouseRouting, KeysGoToTheFocusWidgetAndAreRecorded)
{
    // No widget has the focus yet, but the key is recorded as held all the same.
    mManager.KeyDown(65);
    mManager.SetFocus(mA);
    mManager.KeyDown(66);
    mManager.KeyChar('x');
    mManager.KeyUp(66);
    EXPECT_TRUE(mManager.IsKeyDown(65));
    EXPECT_FALSE(mManager.IsKeyDown(66));
    EXPECT_EQ(Take(), (EventLog{"a gotfocus", "a keydown 66", "a char 120", "a keyup 66"}));
}

TEST_F(MouseRouting, CodesOutsideTheTableArePassedOnButNotRecorded)
{
    mManager.SetFocus(mA);
    Take();
    // The query is asked with the same codes, so it needs the range check just as the recording
    // does.
    for (const int code : {255, 300, -1, -1000}) {
        mManager.KeyDown(code);
        EXPECT_FALSE(mManager.IsKeyDown(code));
        mManager.KeyUp(code);
    }
    EXPECT_EQ(Take(), (EventLog{"a keydown 255", "a keyup 255", "a keydown 300", "a keyup 300",
                                "a keydown -1", "a keyup -1", "a keydown -1000", "a keyup -1000"}));
}

// While Control is held, the tab character and the release of Tab are both withheld from the
// widget. Once Control is up, the same character arrives as "char 9".
TEST_F(MouseRouting, ControlTabIsKeptFromTheFocusWidget)
{
    mManager.SetFocus(mA);
    mManager.KeyDown(Kite::VK_CONTROL);
    mManager.KeyChar('\t');
    mManager.KeyUp(Kite::VK_TAB);
    mManager.KeyUp(Kite::VK_CONTROL);
    mManager.KeyChar('\t');
    EXPECT_EQ(Take(), (EventLog{"a gotfocus", "a keydown 17", "a keyup 17", "a char 9"}));
}

TEST_F(MouseRouting, TabCyclesThroughTheTabOrder)
{
    // The order is linked by hand in both directions, since Tab follows mTabNext and Shift with
    // Tab follows mTabPrev.
    mA->mTabNext = mB;
    mB->mTabPrev = mA;
    mManager.SetFocus(mA);
    mManager.KeyDown(Kite::VK_TAB);
    EXPECT_EQ(mManager.GetFocusWidget(), mB);
    mManager.KeyDown(Kite::VK_SHIFT);
    mManager.KeyDown(Kite::VK_TAB);
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
    // With no target the focus stays.
    mManager.KeyDown(Kite::VK_TAB);
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
}

TEST_F(MouseRouting, LosingTheWindowFocusWithControlAndTabHeld)
{
    mManager.SetFocus(mA);
    mManager.KeyDown(65);
    mManager.KeyDown(Kite::VK_CONTROL);
    mManager.KeyDown(Kite::VK_TAB);
    Take();
    mManager.AppLostFocus();
    // Held keys are released before the widget hears that it lost the focus. Tab's release is
    // withheld, as Control is held too, but the loop below shows that its state is cleared.
    EXPECT_EQ(Take(), (EventLog{"a keyup 17", "a keyup 65", "a lostfocus"}));
    EXPECT_FALSE(mManager.GetAppHasFocus());
    // The manager remembers its focus widget, so only the window's focus is gone.
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
    for (const int code : {9, 17, 65})
        EXPECT_FALSE(mManager.IsKeyDown(code));
    // A second call changes nothing and must stay silent.
    mManager.AppLostFocus();
    EXPECT_TRUE(Take().empty());
    // Without the window focus a new focus widget is not told.
    mManager.SetFocus(mB);
    // Only the widget being replaced is told; b is merely stored as the new focus widget.
    EXPECT_EQ(Take(), (EventLog{"a lostfocus"}));
    EXPECT_EQ(mManager.GetFocusWidget(), mB);
}

TEST_F(MouseRouting, OnlyWidgetsOfThisManagerTakeTheFocus)
{
    // Never added to the manager, so focusing it works like focusing nothing: a loses the focus
    // and no one gains it.
    RecordingWidget loose("loose", &mLog);
    mManager.SetFocus(mA);
    mManager.SetFocus(&loose);
    EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
    EXPECT_EQ(Take(), (EventLog{"a gotfocus", "a lostfocus"}));
}

// --- Modal floors ---

class ModalFloors : public MouseRouting
{
protected:
    // The dialogs are added after a and b, so they lie above them, and they overlap neither. With
    // a focused beforehand, the tests can see whether the focus comes back.
    void SetUp() override
    {
        MouseRouting::SetUp();
        mDialog = Make("dialog", 500, 300, 100, 100);
        mDialog2 = Make("dialog2", 600, 400, 100, 100);
        mManager.SetFocus(mA);
        Take();
    }
    RecordingWidget* mDialog = nullptr;
    RecordingWidget* mDialog2 = nullptr;
};

TEST_F(ModalFloors, TheDefaultModifierShieldsWhatLiesBelow)
{
    mManager.MouseMoveOrDrag(110, 110);
    Take();
    // The hover and the focus on a both end at once, and a is remembered as the widget to give the
    // focus back to.
    mManager.AddModalFloor(mDialog, mManager.mDefaultBelowModalFlagsMod);
    EXPECT_EQ(Take(), (EventLog{"a leave", "a lostfocus"}));
    mManager.MouseDown(120, 120, 1);
    mManager.MouseUp(120, 120, 1);
    EXPECT_TRUE(Take().empty());
    mManager.MouseDown(510, 310, 1);
    mManager.MouseUp(510, 310, 1);
    EXPECT_FALSE(Take().empty());

    // The focus is empty at this point, so the remembered widget gets it again.
    mManager.RemoveModalFloor(mDialog);
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
    EXPECT_EQ(Take(), (EventLog{"a gotfocus"}));
    EXPECT_TRUE(mManager.mModalStack.empty());
}

// The press is ended by the floor itself, with an "up" at the last position, so a is not left
// waiting for a release it could no longer receive.
TEST_F(ModalFloors, APressHeldBelowTheFloorIsReleased)
{
    mManager.MouseDown(110, 110, 1);
    Take();
    mManager.AddModalFloor(mDialog, mManager.mDefaultBelowModalFlagsMod);
    EXPECT_EQ(mManager.mPressedWidget, nullptr);
    EXPECT_EQ(mManager.GetDownButtons(), 0u);
    EXPECT_EQ(Take(), (EventLog{"a leave", "a up 10,10 b0 n1", "a lostfocus"}));
}

TEST_F(ModalFloors, AFocusTakenMeanwhileIsKept)
{
    mManager.AddModalFloor(mDialog, mManager.mDefaultBelowModalFlagsMod);
    // Since a widget holds the focus when the floor goes, the remembered one is not restored over
    // it.
    mManager.SetFocus(mDialog);
    mManager.RemoveModalFloor(mDialog);
    EXPECT_EQ(mManager.GetFocusWidget(), mDialog);
}

TEST_F(ModalFloors, NestedFloorsUnwindFromTheTopOnly)
{
    const WidgetFlagsMod first(0, Kite::WIDGETFLAGS_ALLOW_MOUSE);
    // Any value that differs from the first will do, so the checks can tell whose modifier is in
    // force.
    const WidgetFlagsMod second(0, 0x30);
    mManager.AddModalFloor(mDialog, first);
    mManager.AddModalFloor(mDialog2, second);
    // This floor is not the top one, so the call is ignored and both entries stay.
    mManager.RemoveModalFloor(mDialog);
    EXPECT_EQ(mManager.mBaseModalWidget, mDialog2);
    EXPECT_EQ(mManager.mModalStack.size(), 2u);
    mManager.RemoveModalFloor(mDialog2);
    EXPECT_EQ(mManager.mBaseModalWidget, mDialog);
    // Removing the top floor brings back the modifier saved with it, not the default.
    EXPECT_EQ(mManager.mBelowModalFlagsMod, first);
    EXPECT_EQ(mManager.mModalStack.size(), 1u);
    mManager.RemoveModalFloor(mDialog);
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(mManager.mBelowModalFlagsMod, WidgetFlagsMod());
}

TEST_F(ModalFloors, AFloorWhosePredecessorLeftTheTreeGoesWithTheOneBelow)
{
    mManager.AddModalFloor(mDialog, mManager.mDefaultBelowModalFlagsMod);
    mManager.AddModalFloor(mDialog2, mManager.mDefaultBelowModalFlagsMod);
    // Takes away the base of the lower floor while the upper one is still in force.
    mManager.RemoveWidget(mDialog);
    mManager.RemoveModalFloor(mDialog2);
    // The upper floor would hand over to a widget that is no longer in the tree, so the lower
    // entry is removed as well and the stack goes from two to none.
    EXPECT_TRUE(mManager.mModalStack.empty());
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(mManager.mBelowModalFlagsMod, WidgetFlagsMod());
    // The focus that was in force before the first floor comes back.
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
}

TEST_F(ModalFloors, TheBaseModalWidgetLeavingTheTreeLiftsTheFloor)
{
    mManager.AddModalFloor(mDialog, mManager.mDefaultBelowModalFlagsMod);
    // The floor stops shielding at once, but its stack entry, with the remembered focus, stays
    // until RemoveModalFloor is called.
    mManager.RemoveWidget(mDialog);
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    // The stack still names the dialog, so removing its floor still works.
    mManager.RemoveModalFloor(mDialog);
    EXPECT_TRUE(mManager.mModalStack.empty());
    EXPECT_EQ(mManager.GetFocusWidget(), mA);
}

TEST_F(ModalFloors, WalksBelowTheFloorUseTheBelowFlags)
{
    // Below the floor widgets keep updating unless the modifier removes it.
    mManager.AddModalFloor(mDialog, WidgetFlagsMod(0, Kite::WIDGETFLAGS_UPDATE));
    Take();
    mManager.UpdateFrame();
    // a and b lie below the floor and lose the update flag. The base widget itself and dialog2
    // above it keep theirs.
    EXPECT_EQ(Take(), (EventLog{"dialog update", "dialog2 update"}));
}

// --- Widgets destroyed while attached ---

TEST_F(MouseRouting, DeletingAHoveredPressedFocusedWidgetLeavesNothingBehind)
{
    // Lies at 310,110 in the manager, so the press at 320,120 hits it and makes it hovered,
    // pressed and focused at once.
    auto* doomed = new RecordingWidget("doomed", &mLog, 10, 10, 50, 50);
    mB->AddWidget(doomed);
    doomed->mWantsFocus = true;
    mManager.MouseDown(320, 120, 1);
    ASSERT_EQ(mManager.GetOverWidget(), doomed);
    ASSERT_EQ(mManager.mPressedWidget, doomed);
    ASSERT_EQ(mManager.GetFocusWidget(), doomed);
    // Empty modifiers take no flags away, so doomed keeps its state, and the second floor
    // remembers it as the earlier focus. That adds one more pointer which the deletion has to
    // clear.
    mManager.AddModalFloor(mB, WidgetFlagsMod());
    mManager.AddModalFloor(mA, WidgetFlagsMod());
    ASSERT_EQ(mManager.mModalStack.back().mPrevFocusWidget, doomed);
    // Cleared so that the check after the deletion proves that losing a child marks the parent
    // dirty.
    mB->mDirty = false;

    delete doomed;
    EXPECT_EQ(mManager.GetOverWidget(), nullptr);
    EXPECT_EQ(mManager.mPressedWidget, nullptr);
    EXPECT_EQ(mManager.GetDownButtons(), 0u);
    EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
    EXPECT_EQ(mManager.mModalStack.back().mPrevFocusWidget, nullptr);
    EXPECT_TRUE(mB->mWidgets.empty());
    EXPECT_TRUE(mB->mDirty);

    // Everything keeps working (AddressSanitizer watches the freed widget).
    mManager.MouseMoveOrDrag(330, 130);
    mManager.MouseDown(330, 130, 1);
    mManager.MouseUp(330, 130, 1);
    mManager.KeyDown(65);
    mManager.UpdateFrame();
    mManager.RemoveModalFloor(mA);
    mManager.RemoveModalFloor(mB);
    // The mouse is where doomed used to be, and b behind it now takes the hover.
    EXPECT_EQ(mManager.GetOverWidget(), mB);
}

TEST_F(MouseRouting, DeletingAParentForgetsItsWholeSubtree)
{
    auto* parent = new RecordingWidget("parent", &mLog, 500, 100, 100, 100);
    // A local object, so it outlives the parent and can be inspected after the deletion.
    RecordingWidget child("child", &mLog, 10, 10, 20, 20);
    parent->AddWidget(&child);
    mManager.AddWidget(parent);
    child.mWantsFocus = true;
    mManager.MouseDown(515, 115, 1);
    ASSERT_EQ(mManager.GetFocusWidget(), &child);
    // The parent is the base of the floor, so its child is not shielded and keeps the hover, press
    // and focus until the deletion.
    mManager.AddModalFloor(parent, mManager.mDefaultBelowModalFlagsMod);
    Take();

    delete parent;
    EXPECT_EQ(mManager.GetOverWidget(), nullptr);
    EXPECT_EQ(mManager.mPressedWidget, nullptr);
    EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(child.mParent, nullptr);
    EXPECT_EQ(child.mWidgetManager, nullptr);
    // The child, still alive, was told it lost the hover, the press and the focus.
    EXPECT_EQ(Take(), (EventLog{"child leave", "child up 5,5 b0 n1", "child lostfocus"}));
    // The stack still holds the address of the deleted parent. It serves only as a key here: it
    // may be compared but not followed.
    mManager.RemoveModalFloor(parent);
    EXPECT_TRUE(mManager.mModalStack.empty());
}

TEST(WidgetManagerLifetime, WidgetsOutliveTheirManager)
{
    // Declared before the widgets that write to it, so it is destroyed after them.
    EventLog log;
    RecordingWidget parent("parent", &log, 0, 0, 10, 10);
    RecordingWidget child("child", &log, 0, 0, 5, 5);
    {
        WidgetManager manager(nullptr);
        parent.AddWidget(&child);
        manager.AddWidget(&parent);
        // The block ends with the tree still attached and focused, so the manager's destructor has
        // to undo the links.
        manager.SetFocus(&child);
    }
    EXPECT_EQ(parent.mParent, nullptr);
    EXPECT_EQ(parent.mWidgetManager, nullptr);
    EXPECT_EQ(child.mWidgetManager, nullptr);
    // Only the links to the manager are cut; the tree below it stays as built.
    EXPECT_EQ(child.mParent, &parent);
}

TEST(WidgetManagerLifetime, DeleteWidgetDeletesEvenAnAttachedWidget)
{
    ManagerFixture f;
    // Created with new because the manager will delete it; one from Make would be deleted a second
    // time by the fixture.
    auto* widget = new RecordingWidget("w", &f.mLog, 0, 0, 10, 10);
    f.mManager.AddWidget(widget);
    // No removal is needed first, as the widget leaves the manager's list while it is deleted.
    f.mManager.DeleteWidget(widget);
    EXPECT_TRUE(f.mManager.mWidgets.empty());
}
