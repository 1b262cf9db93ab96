/*
 * Tests the widget tree: z-order, the update walk, hit testing, dirty marking, attaching, and the
 * small state helpers of a widget. Most tests build named recording widgets in a fresh manager, do
 * one operation, and compare a string of child names or the event log with the expected one.
 * Building the tree itself logs events and sets dirty flags, so the setups reset these with Take
 * and ClearDirty before the step under test. Take returns the log and empties it, which lets a
 * test check its events step by step.
 */
#include "tests/framework/widgets/RecordingWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Kite::Widget;
using Kite::WidgetContainer;
using Kite::WidgetFlagsMod;
using Kite::WidgetFlagsState;
using WidgetTests::EventLog;
using WidgetTests::ManagerFixture;
using WidgetTests::RecordingWidget;

namespace {

// The names of a container's children, bottom first.
std::string Order(const WidgetContainer& container)
{
    // The cast is unchecked, so the container may hold nothing but RecordingWidgets.
    std::string names;
    for (const Widget* child : container.mWidgets) {
        if (!names.empty())
            names += " ";
        names += static_cast<const RecordingWidget*>(child)->mName;
    }
    return names;
}

// The names of the manager's dirty children, bottom first.
std::string DirtyOnes(const WidgetContainer& container)
{
    // Looks at direct children only; a dirty grandchild has to be checked through its own mDirty.
    std::string names;
    for (const Widget* child : container.mWidgets) {
        if (!child->mDirty)
            continue;
        if (!names.empty())
            names += " ";
        names += static_cast<const RecordingWidget*>(child)->mName;
    }
    return names;
}

void ClearDirty(WidgetContainer& container)
{
    // Writes the flags directly through the whole subtree, hidden widgets included, so no marking
    // logic runs.
    container.mDirty = false;
    for (Widget* child : container.mWidgets)
        ClearDirty(*child);
}

// Keeps the entries that contain `what`, in their order, so a test of updates is not disturbed by
// other events such as "a order".
std::vector<std::string> Only(const EventLog& log, const std::string& what)
{
    std::vector<std::string> kept;
    std::copy_if(log.begin(), log.end(), std::back_inserter(kept),
                 [&](const std::string& entry) { return entry.find(what) != std::string::npos; });
    return kept;
}

} // namespace

// --- Z-order ---

// Children a (z-order 0), b (5), c (0), added in this order.
struct Bands
{
    RecordingWidget* a;
    RecordingWidget* b;
    RecordingWidget* c;
};

// Builds the children and then clears the flags and events that this caused. The fresh order is "a
// c b": c arrives last but has a lower z-order than b.
Bands MakeBands(ManagerFixture& f)
{
    Bands bands{};
    bands.a = f.Make("a", 0, 0, 10, 10);
    bands.b = new RecordingWidget("b", &f.mLog, 0, 0, 10, 10);
    f.mWidgets.emplace_back(bands.b);
    // Set before AddWidget, because the place in the list is chosen on adding. Make adds the
    // widget at once, which is why b is built by hand.
    bands.b->mZOrder = 5;
    f.mManager.AddWidget(bands.b);
    bands.c = f.Make("c", 0, 0, 10, 10);
    ClearDirty(f.mManager);
    f.Take();
    return bands;
}

class WidgetZOrder : public ManagerFixture, public testing::Test
{
protected:
    void SetUp() override
    {
        const Bands bands = MakeBands(*this);
        mA = bands.a;
        mB = bands.b;
        mC = bands.c;
    }
    RecordingWidget* mA = nullptr;
    RecordingWidget* mB = nullptr;
    RecordingWidget* mC = nullptr;
};

TEST_F(WidgetZOrder, AddingKeepsNonDecreasingZOrderAndEqualOnesInArrivalOrder)
{
    // c goes after a, its equal that arrived earlier, and before b with the higher z-order.
    EXPECT_EQ(Order(mManager), "a c b");
}

TEST(WidgetZOrderTable, ReorderingLandsAtTheEdgeOfTheWidgetsOwnBand)
{
    // A move never takes a widget out of its z-order band. Bringing a to the front puts it after c
    // but still below b, and sending b to the back leaves it where it is, as it is alone in its
    // band. A target in another band only decides which end of its own band the widget lands at.
    struct Case
    {
        const char* name;
        std::function<void(Kite::WidgetManager&, const Bands&)> apply;
        const char* order;
    };
    const Case cases[] = {
        {"send the 5 to the back", [](auto& m, auto& w) { m.SendToBack(w.b); }, "a c b"},
        {"bring the first 0 to the front", [](auto& m, auto& w) { m.BringToFront(w.a); }, "c a b"},
        {"send the second 0 to the back", [](auto& m, auto& w) { m.SendToBack(w.c); }, "c a b"},
        {"move a 0 behind the 5", [](auto& m, auto& w) { m.MoveBehind(w.a, w.b); }, "c a b"},
        {"move the 5 behind a 0", [](auto& m, auto& w) { m.MoveBehind(w.b, w.a); }, "a c b"},
        {"move the 5 in front of a 0", [](auto& m, auto& w) { m.MoveInFront(w.b, w.a); }, "a c b"},
        {"move a 0 in front of the other", [](auto& m, auto& w) { m.MoveInFront(w.a, w.c); },
         "c a b"},
        {"move a 0 behind the other", [](auto& m, auto& w) { m.MoveBehind(w.c, w.a); }, "c a b"},
        {"move a 0 in front of the 5", [](auto& m, auto& w) { m.MoveInFront(w.c, w.b); }, "a c b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operations change the order, so each case starts from a new manager.
        ManagerFixture f;
        const Bands bands = MakeBands(f);
        ASSERT_EQ(Order(f.mManager), "a c b");
        c.apply(f.mManager, bands);
        EXPECT_EQ(Order(f.mManager), c.order);
    }
}

TEST_F(WidgetZOrder, ReorderingTellsTheWidgetAndMarksNothing)
{
    // The moved widget gets exactly one notice. A reorder sets no dirty flag, so a caller who
    // wants the new order drawn must mark the widgets itself.
    mManager.BringToFront(mA);
    EXPECT_EQ(Take(), (EventLog{"a order"}));
    EXPECT_EQ(DirtyOnes(mManager), "");
    EXPECT_FALSE(mManager.mDirty);
}

TEST_F(WidgetZOrder, OperationsOnWidgetsThatAreNotChildrenDoNothing)
{
    RecordingWidget stranger("s", &mLog);
    mManager.BringToFront(&stranger);
    mManager.SendToBack(&stranger);
    mManager.MoveBehind(&stranger, mA);
    mManager.RemoveWidget(&stranger);
    EXPECT_EQ(Order(mManager), "a c b");
    EXPECT_TRUE(Take().empty());
    // An "other" that is not a child counts as the end of the list.
    mManager.MoveBehind(mA, &stranger);
    // a goes to the end of its own band, after c, and not behind b.
    EXPECT_EQ(Order(mManager), "c a b");
    // Adding a child again does nothing.
    mManager.AddWidget(mA);
    // A second entry for a would show up in this string.
    EXPECT_EQ(Order(mManager), "c a b");
}

// Drawing goes a, child, c, b: a parent comes before its children, and its whole subtree before
// the next sibling.
TEST_F(WidgetZOrder, IsBelowFollowsTheDepthFirstDrawingOrder)
{
    auto* child = Make("child", 0, 0, 5, 5, mA);
    EXPECT_TRUE(mManager.IsBelow(mA, mC));
    EXPECT_TRUE(mManager.IsBelow(mA, child));
    EXPECT_TRUE(mManager.IsBelow(child, mC));
    EXPECT_FALSE(mManager.IsBelow(mC, child));
    EXPECT_FALSE(mManager.IsBelow(mB, mA));
    RecordingWidget stranger("s", &mLog);
    // A widget outside the tree is never reached by the walk, so the answer is false.
    EXPECT_FALSE(mManager.IsBelow(&stranger, nullptr));
}

// --- Update walk ---

class WidgetUpdateWalk : public ManagerFixture, public testing::Test
{
protected:
    void SetUp() override
    {
        mA = Make("a", 0, 0, 10, 10);
        mB = Make("b", 0, 0, 10, 10);
        mC = Make("c", 0, 0, 10, 10);
        Take();
    }
    RecordingWidget* mA = nullptr;
    RecordingWidget* mB = nullptr;
    RecordingWidget* mC = nullptr;
};

TEST_F(WidgetUpdateWalk, AWidgetThatRemovesItselfSkipsNoSibling)
{
    // The list changes while the manager is walking it. The walk must still reach c after b has
    // gone.
    mB->mOnUpdate = [this] { mManager.RemoveWidget(mB); };
    mManager.UpdateFrame();
    EXPECT_EQ(Only(Take(), "update"),
              (std::vector<std::string>{"a update", "b update", "c update"}));
    mManager.UpdateFrame();
    EXPECT_EQ(Only(Take(), "update"), (std::vector<std::string>{"a update", "c update"}));
}

TEST_F(WidgetUpdateWalk, AWidgetThatBringsItselfToFrontIsNotUpdatedTwice)
{
    // Moves a behind c in the list while the walk is under way, so the walk meets it a second time
    // and has to recognise it as done.
    mA->mOnUpdate = [this] { mManager.BringToFront(mA); };
    mManager.UpdateFrame();
    EXPECT_EQ(Only(Take(), "update"),
              (std::vector<std::string>{"a update", "b update", "c update"}));
    EXPECT_EQ(Order(mManager), "b c a");
}

TEST_F(WidgetUpdateWalk, InvisibleWidgetsUpdateDetachedOnesDoNot)
{
    // Hiding stops the drawing of a widget but not its updates.
    mB->SetVisible(false);
    RecordingWidget loose("loose", &mLog);
    RecordingWidget looseChild("looseChild", &mLog);
    loose.AddWidget(&looseChild);
    WidgetFlagsState state;
    // Called by hand on a tree without a manager: neither `loose` nor its child may log an update.
    loose.UpdateTree(&state);
    mManager.UpdateFrame();
    EXPECT_EQ(Only(Take(), "update"),
              (std::vector<std::string>{"a update", "b update", "c update"}));
}

TEST_F(WidgetUpdateWalk, ModifiersAndTheMarkDirtyFlagPassDown)
{
    auto* child = Make("child", 0, 0, 5, 5, mA);
    // The first argument adds flags and the second removes them. Taking the update flag from a
    // also silences its child, while b, a sibling, keeps it.
    mA->mWidgetFlagsMod = WidgetFlagsMod(0, Kite::WIDGETFLAGS_UPDATE);
    // Adding the mark-dirty flag makes the walk mark c, and the mark reaches the manager as well.
    mC->mWidgetFlagsMod = WidgetFlagsMod(Kite::WIDGETFLAGS_MARK_DIRTY, 0);
    ClearDirty(mManager);
    Take();
    mManager.UpdateFrame();
    EXPECT_EQ(Only(Take(), "update"), (std::vector<std::string>{"b update", "c update"}));
    EXPECT_EQ(DirtyOnes(mManager), "c");
    EXPECT_TRUE(mManager.mDirty);
    EXPECT_EQ(child->mUpdateCount, 0);
    EXPECT_EQ(mB->mUpdateCount, 1);
}

TEST_F(WidgetUpdateWalk, TheSmoothWalkHasNoGuard)
{
    // Both calls reach the three widgets, which gives 3 * 2 = 6 entries.
    mManager.UpdateFrameSmooth(0.5f);
    mManager.UpdateFrameSmooth(0.5f);
    EXPECT_EQ(Only(Take(), "smooth").size(), 6u);
}

// --- Hit test ---

TEST(WidgetHitTest, TableOfCases)
{
    // One table row changes the tree, asks for the widget at a point, and names the widget and the
    // point in that widget's own coordinates. The child starts at 50 + 10 = 60, so 65 becomes 5
    // there and 15 in the parent. Moved to 120 inside the parent, it starts at 170 and is found at
    // 175. A left inset of 10 moves the parent's hit area to 60, so 55 misses it.
    struct Case
    {
        const char* name;
        std::function<void(RecordingWidget* back, RecordingWidget* parent, RecordingWidget* child,
                           Kite::WidgetManager& manager)>
            setUp;
        int x;
        int y;
        const char* expected; // "" for none
        int widgetX;
        int widgetY;
    };
    // back (0,0 200x200) lies under parent (50,50 100x100) which holds child (10,10 20x20).
    const Case cases[] = {
        {"the child", [](auto*, auto*, auto*, auto&) {}, 65, 65, "child", 5, 5},
        {"the parent around the child", [](auto*, auto*, auto*, auto&) {}, 55, 55, "parent", 5, 5},
        {"the widget below", [](auto*, auto*, auto*, auto&) {}, 20, 20, "back", 20, 20},
        {"a mouse-invisible parent is passed through...",
         [](auto*, auto* p, auto*, auto&) { p->mMouseVisible = false; }, 55, 55, "back", 55, 55},
        {"...but its children are still found",
         [](auto*, auto* p, auto*, auto&) { p->mMouseVisible = false; }, 65, 65, "child", 5, 5},
        {"without 0x10 the whole subtree is skipped",
         [](auto*, auto* p, auto*, auto&) {
             // Unlike mMouseVisible, which affects the parent alone, a removed flag is passed
             // down, so the child is lost too.
             p->mWidgetFlagsMod = WidgetFlagsMod(0, Kite::WIDGETFLAGS_ALLOW_MOUSE);
         },
         65, 65, "back", 65, 65},
        {"a refusing widget passes the point below",
         [](auto*, auto*, auto* c, auto&) { c->mAccepts = [](int, int) { return false; }; }, 65, 65,
         "parent", 15, 15},
        {"children are found outside their parent's rectangle",
         [](auto*, auto*, auto* c, auto&) { c->Resize(120, 10, 20, 20); }, 175, 65, "child", 5, 5},
        {"mouse insets shrink the hit area",
         [](auto*, auto* p, auto*, auto&) { p->mMouseInsets = Kite::Insets(10, 0, 0, 0); }, 55, 55,
         "back", 55, 55},
        {"hidden widgets are passed through",
         [](auto*, auto* p, auto*, auto&) { p->SetVisible(false); }, 65, 65, "back", 65, 65},
        {"below a modal floor nothing takes the mouse",
         [](auto*, auto* p, auto*, auto& m) { m.AddModalFloor(p, m.mDefaultBelowModalFlagsMod); },
         20, 20, "", 0, 0},
        {"the modal widget itself still does",
         [](auto*, auto* p, auto*, auto& m) { m.AddModalFloor(p, m.mDefaultBelowModalFlagsMod); },
         65, 65, "child", 5, 5},
        {"a modifier without 0x10 lets the widgets below take the mouse",
         [](auto*, auto* p, auto*, auto& m) { m.AddModalFloor(p, WidgetFlagsMod()); }, 20, 20,
         "back", 20, 20},
        {"a disabled widget counts as none, and nothing below it is tried",
         [](auto*, auto* p, auto*, auto&) { p->SetDisabled(true); }, 55, 55, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setups leave flags and modal floors behind, so no manager is used twice.
        ManagerFixture f;
        auto* back = f.Make("back", 0, 0, 200, 200);
        auto* parent = f.Make("parent", 50, 50, 100, 100);
        auto* child = f.Make("child", 10, 10, 20, 20, parent);
        c.setUp(back, parent, child, f.mManager);
        int widgetX = -1;
        int widgetY = -1;
        Widget* hit = f.mManager.GetWidgetAt(c.x, c.y, &widgetX, &widgetY);
        const std::string name = hit ? static_cast<RecordingWidget*>(hit)->mName : "";
        EXPECT_EQ(name, c.expected);
        // Without a hit there are no coordinates to compare; the zeros in those rows are not
        // checked.
        if (hit != nullptr) {
            EXPECT_EQ(widgetX, c.widgetX);
            EXPECT_EQ(widgetY, c.widgetY);
        }
    }
}

// --- Dirty marking at the root ---

class WidgetRootMarking : public ManagerFixture, public testing::Test
{
protected:
    // low (0,0 300x300, opaque) < mid (100,100 100x100) < top (150,150 100x100) <
    // apart (400,400 50x50).
    void SetUp() override
    {
        mLow = Make("low", 0, 0, 300, 300);
        mMid = Make("mid", 100, 100, 100, 100);
        mTop = Make("top", 150, 150, 100, 100);
        mApart = Make("apart", 400, 400, 50, 50);
        ClearDirty(mManager);
    }
    RecordingWidget* mLow = nullptr;
    RecordingWidget* mMid = nullptr;
    RecordingWidget* mTop = nullptr;
    RecordingWidget* mApart = nullptr;
};

TEST_F(WidgetRootMarking, MarkingAWidgetMarksTheOverlappingWidgetsAboveIt)
{
    // top overlaps mid and lies above it, so it has to be drawn again over it. low lies below and
    // is hidden by the opaque mid, and apart touches nothing.
    mMid->MarkDirty();
    EXPECT_EQ(DirtyOnes(mManager), "mid top");
    EXPECT_TRUE(mManager.mDirty);
    ClearDirty(mManager);
    mLow->MarkDirty();
    EXPECT_EQ(DirtyOnes(mManager), "low mid top");
}

// Hiding uncovers what was below. The marking goes down to the first widget that hides the whole
// area, and what overlaps above that is drawn again. The hidden widget is marked too.
TEST_F(WidgetRootMarking, HidingMarksAboveAndBelowDownToTheFirstOpaqueCover)
{
    struct Case
    {
        const char* name;
        std::function<void(RecordingWidget* low)> setUp;
        const char* dirty;
    };
    // mid covers 100 to 200 in both directions. The opaque low reaches 300 and shields "under";
    // shrunk to 150 it covers only part of the area, so "under" is needed as well.
    const Case cases[] = {
        {"opaque cover", [](auto*) {}, "low mid top"},
        {"translucent cover is no cover", [](auto* low) { low->mTranslucent = true; },
         "under low mid top"},
        {"cover with transparencies is no cover", [](auto* low) { low->mHasTransparencies = true; },
         "under low mid top"},
        {"a cover too small is no cover", [](auto* low) { low->Resize(0, 0, 150, 150); },
         "under low mid top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        f.Make("under", 0, 0, 400, 400);
        auto* low = f.Make("low", 0, 0, 300, 300);
        auto* mid = f.Make("mid", 100, 100, 100, 100);
        f.Make("top", 150, 150, 100, 100);
        f.Make("apart", 400, 400, 50, 50);
        c.setUp(low);
        ClearDirty(f.mManager);
        mid->SetVisible(false);
        EXPECT_EQ(DirtyOnes(f.mManager), c.dirty);
    }
}

TEST(WidgetRootMarkingEdge, ACoverIsJudgedOnTheAreaInsideTheRoot)
{
    // "edge" reaches past the right side of the 800-wide root; "cover" covers what of it is
    // on screen, so nothing below the cover is marked.
    ManagerFixture f;
    f.Make("under", 0, 0, 800, 600);
    f.Make("cover", 600, 0, 200, 200);
    auto* edge = f.Make("edge", 700, 0, 200, 100);
    ClearDirty(f.mManager);
    // The part on screen runs from x = 700 to 800 and y = 0 to 100, and cover spans 600 to 800 and
    // 0 to 200. Judged on its full width up to 900, edge would not count as covered and "under"
    // would be marked.
    edge->SetVisible(false);
    EXPECT_EQ(DirtyOnes(f.mManager), "cover edge");
}

TEST_F(WidgetRootMarking, ShowingMarksTheWidgetAndThoseAboveIt)
{
    mMid->SetVisible(false);
    ClearDirty(mManager);
    // low is left alone, because the opaque mid hides its part of it once shown.
    mMid->SetVisible(true);
    EXPECT_EQ(DirtyOnes(mManager), "mid top");
}

TEST_F(WidgetRootMarking, HideDrawShowRedrawsTheWidgetAgain)
{
    mMid->SetVisible(false);
    // A draw pass clears the flags of the visible widgets only.
    for (Widget* w : mManager.mWidgets)
        if (w->mVisible)
            w->mDirty = false;
    // The flag was still set from hiding when the widget is shown. Marking that stopped at a flag
    // already set would miss top here.
    ASSERT_TRUE(mMid->mDirty);
    mMid->SetVisible(true);
    EXPECT_EQ(DirtyOnes(mManager), "mid top");
}

TEST_F(WidgetRootMarking, HideDrawShowInsideAParentRedrawsTheParent)
{
    auto* inner = Make("inner", 10, 10, 20, 20, mApart);
    inner->SetVisible(false);
    // The parent's draw skips the hidden child, whose flag stays set.
    mApart->mDirty = false;
    // Only the inner flag stays set, so the checks below prove that the mark travels up although
    // the child was dirty already.
    mManager.mDirty = false;
    ASSERT_TRUE(inner->mDirty);
    inner->SetVisible(true);
    EXPECT_TRUE(mApart->mDirty);
    EXPECT_TRUE(inner->mDirty);
    EXPECT_TRUE(mManager.mDirty);
}

TEST_F(WidgetRootMarking, ResizingMarksTheOldAndTheNewArea)
{
    // From under top to a free place: the old area shows low and top again.
    mMid->Resize(500, 100, 100, 100);
    // The opaque low covers the old area and ends the marking there; the new place overlaps
    // nothing.
    EXPECT_EQ(DirtyOnes(mManager), "low mid top");
    ClearDirty(mManager);
    // From a free place to under apart, which is then drawn over it again.
    mMid->Resize(420, 420, 10, 10);
    EXPECT_EQ(DirtyOnes(mManager), "mid apart");
    ClearDirty(mManager);
    // The same rectangle again must cost no redraw.
    mMid->Resize(420, 420, 10, 10);
    EXPECT_EQ(DirtyOnes(mManager), "");
}

TEST_F(WidgetRootMarking, ATranslucentWidgetMarksWhatLiesUnderIt)
{
    // What lies under top shows through it, so mid and low must be drawn first. low is opaque and
    // covers top's whole area.
    mTop->mTranslucent = true;
    mTop->MarkDirty();
    EXPECT_EQ(DirtyOnes(mManager), "low mid top");
}

TEST_F(WidgetRootMarking, MarkAllDirtyMarksTheWholeTree)
{
    // A nested child in a widget that overlaps nothing: neither would be reached by marking based
    // on overlap.
    auto* inner = Make("inner", 1, 1, 2, 2, mApart);
    ClearDirty(mManager);
    mManager.MarkAllDirty();
    EXPECT_EQ(DirtyOnes(mManager), "low mid top apart");
    EXPECT_TRUE(inner->mDirty);
    EXPECT_TRUE(mManager.mDirty);
}

// --- Attach and detach ---

TEST(WidgetAttach, AttachingCascadesAndMayTakeTheFocus)
{
    ManagerFixture f;
    RecordingWidget parent("parent", &f.mLog, 0, 0, 50, 50);
    RecordingWidget child("child", &f.mLog, 0, 0, 10, 10);
    child.mTakeFocusOnAttach = true;
    parent.AddWidget(&child);
    // The parent has no manager yet, so the child gets none either.
    EXPECT_EQ(child.mWidgetManager, nullptr);
    f.mManager.AddWidget(&parent);
    EXPECT_EQ(child.mWidgetManager, &f.mManager);
    EXPECT_EQ(f.mManager.GetFocusWidget(), &child);
    // The parent is attached before its child. The child takes the focus inside its own attach
    // hook, so gaining the focus is logged before its attach entry.
    EXPECT_EQ(f.Take(), (EventLog{"parent attached", "child gotfocus", "child attached"}));

    f.mManager.RemoveWidget(&parent);
    EXPECT_EQ(child.mWidgetManager, nullptr);
    EXPECT_EQ(parent.mParent, nullptr);
    // Removing the parent takes the subtree out of the manager but does not break it up. The focus
    // is given back before the child is detached.
    EXPECT_EQ(child.mParent, &parent);
    EXPECT_EQ(f.mManager.GetFocusWidget(), nullptr);
    // The child's detach hook runs from its own detach and again from its parent's walk.
    EXPECT_EQ(f.Take(),
              (EventLog{"child lostfocus", "child detached", "parent detached", "child detached"}));
}

TEST(WidgetAttach, DetachingClearsTheWidgetFromTheModalFloors)
{
    ManagerFixture f;
    auto* below = f.Make("below", 0, 0, 50, 50);
    auto* dialog = f.Make("dialog", 0, 0, 50, 50);
    below->mWantsFocus = true;
    f.mManager.SetFocus(below);
    // The floor remembers who had the focus, so that it can be given back when the floor is
    // removed.
    f.mManager.AddModalFloor(dialog, f.mManager.mDefaultBelowModalFlagsMod);
    ASSERT_EQ(f.mManager.mModalStack.size(), 1u);
    EXPECT_EQ(f.mManager.mModalStack.back().mPrevFocusWidget, below);
    f.mManager.RemoveWidget(below);
    // Without this the floor would keep a pointer to a removed widget, and removing the floor
    // would hand the focus to it.
    EXPECT_EQ(f.mManager.mModalStack.back().mPrevFocusWidget, nullptr);
    f.mManager.RemoveModalFloor(dialog);
    EXPECT_EQ(f.mManager.GetFocusWidget(), nullptr);
}

TEST(WidgetAttach, RemoveAllWidgetsDeletesWhenAsked)
{
    ManagerFixture f;
    EventLog log;
    // Made with new and kept out of the fixture's own list, because RemoveAllWidgets is asked to
    // delete both. A second owner would delete them twice.
    auto* parent = new RecordingWidget("parent", &log, 0, 0, 10, 10);
    auto* child = new RecordingWidget("child", &log, 0, 0, 5, 5);
    parent->AddWidget(child);
    f.mManager.AddWidget(parent);
    f.mManager.RemoveAllWidgets(true, true);
    EXPECT_TRUE(f.mManager.mWidgets.empty());
    // AddressSanitizer reports a leak or a double delete here.
}

TEST(WidgetAttach, PositionInManagerAddsTheParents)
{
    ManagerFixture f;
    auto* dialog = f.Make("dialog", 100, 50, 200, 200);
    auto* panel = f.Make("panel", 20, 10, 100, 100, dialog);
    auto* button = f.Make("button", 5, 7, 10, 10, panel);
    // Positions are relative to the parent and add up: 100 + 20 + 5 = 125 and 50 + 10 + 7 = 67.
    EXPECT_EQ(button->GetPositionInManager(), Kite::Point(125, 67));
}

// --- Widget state ---

TEST(WidgetState, ColourTable)
{
    RecordingWidget w("w", nullptr);
    const Kite::Color red(255, 0, 0, 128);
    // Setting index 5 in an empty table grows it to six entries and fills the gap with opaque
    // black. Reading outside the table gives the same black, or the caller's fallback with
    // GetColorOr, and a negative index is ignored when writing.
    w.SetColor(5, red);
    ASSERT_EQ(w.mColors.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.GetColor(i), Kite::Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColor(5), red);
    EXPECT_EQ(w.GetColor(6), Kite::Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColor(-1), Kite::Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColorOr(9, red), red);
    w.SetColor(-3, red);
    EXPECT_EQ(w.mColors.size(), 6u);

    const int rgb[2][3] = {{1, 2, 3}, {4, 5, 6}};
    // Replaces the table instead of merging into it, so six entries become two. The three-number
    // form makes the colours opaque; the four-number form keeps the given alpha.
    w.SetColorsRGB(rgb, 2);
    EXPECT_EQ(w.mColors, (std::vector<Kite::Color>{{1, 2, 3, 255}, {4, 5, 6, 255}}));
    const int rgba[1][4] = {{7, 8, 9, 10}};
    w.SetColorsRGBA(rgba, 1);
    EXPECT_EQ(w.mColors, (std::vector<Kite::Color>{{7, 8, 9, 10}}));
}

TEST(WidgetState, CountDigits)
{
    RecordingWidget w("w", nullptr);
    // Zero still takes one digit, and a negative number counts as one digit whatever its size. The
    // largest int has ten.
    const std::pair<int, int> cases[] = {{0, 1},    {9, 1},  {10, 2},   {999, 3},
                                         {1000, 4}, {-5, 1}, {-500, 1}, {2147483647, 10}};
    for (const auto& [number, digits] : cases)
        EXPECT_EQ(w.CountDigits(number), digits) << number;
}

TEST(WidgetState, ClickCodesAreSplitIntoButtonAndCount)
{
    EventLog log;
    RecordingWidget w("w", &log);
    // The sign and size of the code carry both values: 1 and 2 are one and two clicks of button 0,
    // -1 and -2 the same for button 1, and 3 is a single click of button 2.
    w.MouseDown(1, 2, 1);
    w.MouseDown(1, 2, 2);
    w.MouseDown(1, 2, -1);
    w.MouseDown(1, 2, -2);
    w.MouseDown(1, 2, 3);
    w.MouseUp(1, 2, -2);
    EXPECT_EQ(log, (EventLog{"w down 1,2 b0 n1", "w down 1,2 b0 n2", "w down 1,2 b1 n1",
                             "w down 1,2 b1 n2", "w down 1,2 b2 n1", "w up 1,2 b1 n2"}));
}

TEST(WidgetState, HitRectAndContains)
{
    RecordingWidget w("w", nullptr, 10, 20, 30, 40);
    w.mMouseInsets = Kite::Insets(1, 2, 3, 4);
    // The insets are left, top, right and bottom: 10 + 1 = 11, 20 + 2 = 22, 30 - 1 - 3 = 26 and 40
    // - 2 - 4 = 34. Contains below uses the full rectangle and ignores them.
    EXPECT_EQ(w.GetMouseHitRect(), Kite::Rect(11, 22, 26, 34));
    EXPECT_TRUE(w.Contains(10, 20));
    EXPECT_TRUE(w.Contains(39, 59));
    // The right and bottom ends are exclusive: 10 + 30 = 40 is already outside, and so is 20 + 40
    // = 60.
    EXPECT_FALSE(w.Contains(40, 59));
    EXPECT_FALSE(w.Contains(39, 60));
    RecordingWidget other("o", nullptr, 40, 20, 10, 10);
    // Sharing an edge at x = 40 is no overlap; after the move to (39, 59) one common pixel is
    // enough.
    EXPECT_FALSE(w.Intersects(&other));
    other.Move(39, 59);
    EXPECT_TRUE(w.Intersects(&other));
    // A rectangle of zero width overlaps nothing, even though its corner lies inside w.
    other.Resize(20, 30, 0, 5);
    EXPECT_FALSE(w.Intersects(&other));
}
