/*
 * Keeps each container's children in a z-ordered list and runs the passes over the resulting tree:
 * attaching and detaching, dirty marking, updating, drawing and hit testing. Dirty marks climb
 * through the parent links to the root, where overlaps between its children decide what else is
 * redrawn. The update and draw walks go down from bottom to top with one shared WidgetFlagsState,
 * while the hit test goes from top to bottom with flags passed by value. Update walks keep their
 * position in a member, so hooks may remove or reorder the child being visited as long as they go
 * through UnlinkChild.
 */
#include "framework/widgets/WidgetContainer.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetGeometry.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace Kite {

namespace {

// Clears the manager link of a whole subtree, without hooks.
void ClearManagerLinks(WidgetContainer* container)
{
    for (Widget* child : container->mWidgets) {
        child->mWidgetManager = nullptr;
        ClearManagerLinks(child);
    }
}

} // namespace

// Outside a walk the iterator rests at end(), which equals no child's position, so UnlinkChild
// leaves it alone. mWidgets is declared first and therefore already exists here.
WidgetContainer::WidgetContainer() : mUpdateIterator(mWidgets.end()) {}

WidgetContainer::~WidgetContainer()
{
    for (Widget* child : mWidgets) {
        // A child may outlive this container, and its own destructor unlinks it from its parent,
        // so the pointer must not be left dangling.
        child->mParent = nullptr;
        child->mWidgetManager = nullptr;
        ClearManagerLinks(child);
    }
}

Rect WidgetContainer::GetRect()
{
    return Rect(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::Intersects(WidgetContainer* other)
{
    return RectsOverlap(GetRect(), other->GetRect());
}

// Adding a child twice does nothing. The links are set before the attach hook runs, so the hook
// can already reach its parent and manager; without a manager no hook runs and no focus is taken.
void WidgetContainer::AddWidget(Widget* widget)
{
    if (HasWidget(widget))
        return;
    InsertByZOrder(mWidgets.end(), widget);
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    if (WidgetManager* manager = mWidgetManager) {
        widget->OnAttachedToManager(manager);
        // Unlike MarkDirty, this does not stop at a dirty flag that the attach hook has already
        // set, so the widgets underneath are still considered.
        widget->MarkDirtyOverlapping();
        manager->RefreshMouseOver();
        if (widget->mTakeFocusOnAttach)
            manager->SetFocus(widget);
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget)
{
    if (!HasWidget(widget))
        return;
    // Detaching comes first because marking the widget's area for redrawing needs the parent link
    // and the list entry that the next two steps remove.
    widget->DetachFromManager();
    widget->mParent = nullptr;
    UnlinkChild(widget);
}

bool WidgetContainer::HasWidget(Widget* widget)
{
    return std::find(mWidgets.begin(), mWidgets.end(), widget) != mWidgets.end();
}

void WidgetContainer::ForgetWidget(Widget*) {}

// Takes the front child afresh on each pass, since removal hooks may change the list and
// invalidate a kept iterator. With deletion but no recursion, grandchildren are not deleted; the
// child's destructor merely unlinks them.
void WidgetContainer::RemoveAllWidgets(bool deleteThem, bool recursive)
{
    while (!mWidgets.empty()) {
        Widget* child = mWidgets.front();
        RemoveWidget(child);
        if (recursive)
            child->RemoveAllWidgets(deleteThem, recursive);
        if (deleteThem)
            delete child;
    }
}

void WidgetContainer::SetFocus(Widget*) {}

// Tests each child before its subtree and never this container itself. When both arguments are the
// same widget, the result is 1 as soon as it is met.
int WidgetContainer::FindFirstOf(Widget* a, Widget* b)
{
    for (Widget* child : mWidgets) {
        if (child == a)
            return 1;
        if (child == b)
            return 0;
        const int inside = child->FindFirstOf(a, b);
        if (inside >= 0)
            return inside;
    }
    return -1;
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b)
{
    return FindFirstOf(a, b) == 1;
}

void WidgetContainer::MarkAllDirty()
{
    MarkDirty();
    for (Widget* child : mWidgets) {
        // With the flag already set, the MarkDirty inside the child's MarkAllDirty returns early
        // in MarkChildDirty, which saves an overlap search for each widget.
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

WidgetContainer::WidgetList::iterator WidgetContainer::FindChild(const WidgetContainer* child)
{
    return std::find_if(mWidgets.begin(), mWidgets.end(), [child](const Widget* w) {
        return static_cast<const WidgetContainer*>(w) == child;
    });
}

bool WidgetContainer::UnlinkChild(Widget* widget)
{
    const auto it = FindChild(widget);
    if (it == mWidgets.end())
        return false;
    // Erasing invalidates only this element's iterator, so the walk must step off it first. With
    // children A, B, C and A removing itself during its turn, the walk continues at B and the flag
    // stops it from advancing again to C.
    if (it == mUpdateIterator) {
        ++mUpdateIterator;
        mUpdateIteratorModified = true;
    }
    mWidgets.erase(it);
    return true;
}

// The hint is a callable because it must be worked out after the unlinking: an iterator taken
// earlier could point at the erased element, as begin() would for the first child.
template <typename HintFn> void WidgetContainer::Reorder(Widget* widget, HintFn hint)
{
    if (!UnlinkChild(widget))
        return;
    InsertByZOrder(hint(), widget);
    widget->OrderChanged();
}

void WidgetContainer::BringToFront(Widget* widget)
{
    Reorder(widget, [this] { return mWidgets.end(); });
}

void WidgetContainer::SendToBack(Widget* widget)
{
    Reorder(widget, [this] { return mWidgets.begin(); });
}

void WidgetContainer::MoveBehind(Widget* widget, Widget* other)
{
    // If other is not a child, or is the widget itself, which is unlinked by now, the search gives
    // end() and the widget lands on top of its z-order.
    Reorder(widget, [this, other] { return FindChild(other); });
}

void WidgetContainer::MoveInFront(Widget* widget, Widget* other)
{
    Reorder(widget, [this, other] {
        auto it = FindChild(other);
        return it == mWidgets.end() ? it : std::next(it);
    });
}

// The z-order wins over the hint, which only chooses a place among equals. In a list with z-orders
// 0, 1, 1, 2, a widget of z-order 1 goes before the first 1 when hinted at begin(), and between
// the last 1 and the 2 when hinted at end().
void WidgetContainer::InsertByZOrder(WidgetList::iterator hint, Widget* widget)
{
    const int z = widget->mZOrder;
    auto it = hint;
    while (it != mWidgets.end() && (*it)->mZOrder < z)
        ++it;
    if (it != mWidgets.end() && (*it)->mZOrder == z) {
        mWidgets.insert(it, widget);
        return;
    }
    while (it != mWidgets.begin() && (*std::prev(it))->mZOrder > z)
        --it;
    mWidgets.insert(it, widget);
}

// Adds up the offsets of all ancestors, the root's included: a button at (10, 5) in a panel at
// (100, 50) under a root at (0, 0) gives (110, 55).
Point WidgetContainer::GetPositionInManager()
{
    if (mParent == nullptr)
        return Point(mX, mY);
    const Point parent = mParent->GetPositionInManager();
    return Point(mX + parent.mX, mY + parent.mY);
}

void WidgetContainer::MarkDirty()
{
    if (mParent != nullptr)
        mParent->MarkChildDirty(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkChildDirty(WidgetContainer* child)
{
    // A dirty child has been handled already. This check also ends the recursion when overlapping
    // siblings mark one another.
    if (child->mDirty)
        return;
    MarkDirty();
    child->mDirty = true;
    // Overlap is resolved among the root's direct children only; deeper levels have done their
    // part by passing the mark up.
    if (mParent != nullptr)
        return;

    if (child->mTranslucent) {
        MarkChildDirtyOverlapping(child);
        return;
    }
    const auto it = FindChild(child);
    if (it != mWidgets.end())
        MarkOverlappingFrom(std::next(it), child);
}

void WidgetContainer::MarkOverlappingFrom(WidgetList::iterator from, WidgetContainer* child)
{
    for (auto it = from; it != mWidgets.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->Intersects(child))
            MarkChildDirty(above);
    }
}

void WidgetContainer::MarkDirtyOverlapping()
{
    if (mParent != nullptr)
        mParent->MarkChildDirtyOverlapping(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirtyArea(const Rect& area)
{
    if (mParent == nullptr) {
        mDirty = true;
        return;
    }
    // The area moves into the parent's coordinates at each level: (5, 5, 10, 10) in a container at
    // (100, 50) becomes (105, 55, 10, 10).
    if (!mDirty)
        mParent->MarkDirtyArea(Rect(area.mX + mX, area.mY + mY, area.mWidth, area.mHeight));
}

void WidgetContainer::MarkChildDirtyOverlapping(WidgetContainer* child)
{
    MarkDirtyOverlapping();
    // Must be set before the overlap search. Marking a widget below searches upward again and
    // comes back to this child, and only the flag stops it there.
    child->mDirty = true;
    if (mParent == nullptr)
        MarkOverlappingAtRoot(child);
}

void WidgetContainer::MarkOverlappingAtRoot(WidgetContainer* child)
{
    const auto position = FindChild(child);
    if (position == mWidgets.end())
        return;

    // Downward: what shows through the child's area, down to the first opaque widget that
    // covers the whole visible part of it.
    const Rect area = Rect::Intersection(child->GetRect(), GetOwnArea());
    // The reversed iterator starts at the sibling directly below the child. Two opposite corners
    // are enough to prove that a rectangle covers the area; for (10, 20, 30, 40) they are (10, 20)
    // and (39, 59), the last pixel inside.
    for (auto it = std::make_reverse_iterator(position); it != mWidgets.rend(); ++it) {
        Widget* below = *it;
        if (!below->mVisible)
            continue;
        if (!below->mHasTransparencies && !below->mTranslucent &&
            below->Contains(area.mX, area.mY) &&
            below->Contains(area.mX + area.mWidth - 1, area.mY + area.mHeight - 1)) {
            below->MarkDirty();
            break;
        }
        if (below->Intersects(child))
            MarkChildDirty(below);
    }

    // Upward: the child and everything above it that overlaps it.
    MarkOverlappingFrom(FindChild(child), child);
}

Rect WidgetContainer::GetOwnArea() const
{
    return Rect(0, 0, mWidth, mHeight);
}

// Works from the top down, giving each child its manager link before its focus request and its own
// hook. An override that does not call this leaves its descendants without the link.
void WidgetContainer::OnAttachedToManager(WidgetManager* manager)
{
    for (Widget* child : mWidgets) {
        child->mWidgetManager = manager;
        if (child->mTakeFocusOnAttach && manager != nullptr)
            manager->SetFocus(child);
        child->OnAttachedToManager(manager);
    }
    MarkDirty();
}

// The reverse of attaching: the manager drops the child first, and the link is cleared only after
// the child's hook, which can still use it. The manager must not be null here.
void WidgetContainer::OnDetachedFromManager(WidgetManager* manager)
{
    for (Widget* child : mWidgets) {
        manager->ForgetWidget(child);
        child->OnDetachedFromManager(manager);
        child->mWidgetManager = nullptr;
    }
}

void WidgetContainer::Update()
{
    ++mUpdateCount;
}

template <typename Visit>
void WidgetContainer::WalkChildrenForUpdate(WidgetFlagsState* state, WidgetManager* manager,
                                            Visit visit)
{
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        // Set before the visit, so the base-modal widget itself and everything walked after it use
        // the above-modal flags.
        if (manager != nullptr && child == manager->mBaseModalWidget)
            state->mIsAboveModal = true;
        visit(child);
        // Removing or reordering the child during its own walk already moved the iterator.
        if (!mUpdateIteratorModified)
            ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
}

void WidgetContainer::UpdateTree(WidgetFlagsState* state)
{
    const WidgetFlagsState saved = *state;
    state->ApplyMod(mWidgetFlagsMod);
    const WidgetFlags flags = state->InForce();

    if (flags & WIDGETFLAGS_MARK_DIRTY)
        MarkDirty();

    // The manager outlives every walk, even when this container leaves the tree during it.
    if (WidgetManager* manager = mWidgetManager) {
        // Comparing the counts limits Update to one call per manager count, even if the walk meets
        // the widget again after it was brought to the front during its own turn.
        if ((flags & WIDGETFLAGS_UPDATE) && mLastWMUpdateCount != manager->mUpdateCount) {
            mLastWMUpdateCount = manager->mUpdateCount;
            Update();
        }
        WalkChildrenForUpdate(state, manager, [state](Widget* child) { child->UpdateTree(state); });
    }

    // Siblings must not inherit this container's modifier, so both flag sets go back. The
    // above-modal mark is left as it is, because later siblings lie above the modal widget.
    state->mAboveModalFlags = saved.mAboveModalFlags;
    state->mBelowModalFlags = saved.mBelowModalFlags;
}

void WidgetContainer::UpdateSmooth(float) {}

// Has no update-count check and also works without a manager, so UpdateSmooth may run several
// times between two calls of Update.
void WidgetContainer::UpdateSmoothTree(WidgetFlagsState* state, float fraction)
{
    const WidgetFlagsState saved = *state;
    state->ApplyMod(mWidgetFlagsMod);

    if (state->InForce() & WIDGETFLAGS_UPDATE)
        UpdateSmooth(fraction);

    WalkChildrenForUpdate(state, mWidgetManager, [state, fraction](Widget* child) {
        child->UpdateSmoothTree(state, fraction);
    });

    state->mAboveModalFlags = saved.mAboveModalFlags;
    state->mBelowModalFlags = saved.mBelowModalFlags;
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawTree(WidgetFlagsState* state, Graphics* g)
{
    const WidgetFlagsState saved = *state;
    state->ApplyMod(mWidgetFlagsMod);
    const WidgetFlags flags = state->InForce();

    if (mClip && (flags & WIDGETFLAGS_CLIP))
        g->IntersectClip(0, 0, mWidth, mHeight);

    if (mWidgets.empty()) {
        if (flags & WIDGETFLAGS_DRAW)
            Draw(g);
    } else {
        // The children draw on copies, so only this container's own drawing is undone.
        if (flags & WIDGETFLAGS_DRAW) {
            g->PushState();
            Draw(g);
            g->PopState();
        }
        for (Widget* child : mWidgets) {
            if (!child->mVisible)
                continue;
            if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
                state->mIsAboveModal = true;
            Graphics childGraphics(*g);
            childGraphics.Translate(static_cast<float>(child->mX), static_cast<float>(child->mY));
            child->DrawTree(state, &childGraphics);
            // Cleared only for children that were visited; a hidden child keeps its mark, and this
            // container's own flag is left to its caller.
            child->mDirty = false;
        }
    }

    state->mAboveModalFlags = saved.mAboveModalFlags;
    state->mBelowModalFlags = saved.mBelowModalFlags;
}

void WidgetContainer::SystemColorsChangedTree()
{
    SystemColorsChanged();
    for (Widget* child : mWidgets)
        child->SystemColorsChangedTree();
}

void WidgetContainer::SystemColorsChanged() {}

// Searches from the last child backwards, since the last drawn is on top. A child's subtree is
// searched before its own rectangle is tested, so descendants reaching outside their parent can
// still be hit. A child without the mouse flag hides its whole subtree.
Widget* WidgetContainer::FindWidgetAt(int x, int y, WidgetFlags flags, bool* found, int* widgetX,
                                      int* widgetY)
{
    if (found != nullptr)
        *found = false;
    flags = mWidgetFlagsMod.Apply(flags);

    bool belowModal = false;
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* child = *it;
        WidgetFlags childFlags = child->mWidgetFlagsMod.Apply(flags);
        if (belowModal && mWidgetManager != nullptr)
            childFlags = mWidgetManager->mBelowModalFlagsMod.Apply(childFlags);

        if ((childFlags & WIDGETFLAGS_ALLOW_MOUSE) && child->mVisible) {
            const int childX = x - child->mX;
            const int childY = y - child->mY;
            if (Widget* inside =
                    child->FindWidgetAt(childX, childY, childFlags, found, widgetX, widgetY))
                return inside;
            // The hit rectangle is in this container's coordinates, while AcceptsMouseAt takes the
            // child's: the point (120, 60) over a child at (100, 50) is passed as (20, 10).
            if (child->mMouseVisible && RectContains(child->GetMouseHitRect(), x, y) &&
                child->AcceptsMouseAt(childX, childY)) {
                if (found != nullptr)
                    *found = true;
                if (widgetX != nullptr)
                    *widgetX = childX;
                if (widgetY != nullptr)
                    *widgetY = childY;
                return child;
            }
        }

        // Noted after the child's own test, so the base-modal widget keeps its normal flags and
        // only the siblings under it get the below-modal modifier.
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            belowModal = true;
    }
    return nullptr;
}

} // namespace Kite
