#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/WidgetFlags.h"
#include "framework/widgets/WidgetFlagsMod.h"
#include "framework/widgets/WidgetFlagsState.h"

#include <list>

namespace Kite {

class Graphics;
class Widget;
class WidgetManager;

// A node of the widget tree: an ordered list of child widgets (first drawn first, kept in
// non-decreasing z-order), a rectangle in the parent's coordinates, a dirty flag and a modifier
// of the flags that the walks pass down. Containers do not own their children; only
// RemoveAllWidgets with its delete argument deletes them.
//
// Dirty marking is resolved at the root: a root decides which of its children are redrawn
// because of what overlaps what; the levels below only pass the marking upward.
class WidgetContainer
{
public:
    using WidgetList = std::list<Widget*>;

    WidgetContainer();
    // Children still listed lose their link to this container and, with their whole
    // subtree, to the manager; no hook runs.
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual Rect GetRect();
    // Both rectangles overlap with a non-empty area (right and bottom edges excluded).
    virtual bool Intersects(WidgetContainer* other);
    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    virtual bool HasWidget(Widget* widget);
    virtual void ForgetWidget(Widget* widget);
    virtual void RemoveAllWidgets(bool deleteThem, bool recursive);
    virtual void SetFocus(Widget* widget);
    // Whether `a` comes before `b` in a depth-first walk in drawing order (a parent comes
    // before its own descendants); false when neither is met.
    virtual bool IsBelow(Widget* a, Widget* b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* widget);
    virtual void SendToBack(Widget* widget);
    virtual void MoveBehind(Widget* widget, Widget* other);
    virtual void MoveInFront(Widget* widget, Widget* other);
    virtual Point GetPositionInManager();
    virtual void MarkChildDirty(WidgetContainer* child);
    virtual void MarkDirty();
    virtual void MarkChildDirtyOverlapping(WidgetContainer* child);
    virtual void MarkDirtyOverlapping();
    // Marks only `area` (in this container's coordinates) to be drawn again: the root redraws,
    // clipped to it, every widget over it. A container already marked whole needs nothing
    // more; a root that keeps no areas marks itself whole.
    virtual void MarkDirtyArea(const Rect& area);
    virtual void OnAttachedToManager(WidgetManager* manager);
    virtual void OnDetachedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateTree(WidgetFlagsState* state);
    virtual void UpdateSmooth(float fraction);
    virtual void UpdateSmoothTree(WidgetFlagsState* state, float fraction);
    virtual void Draw(Graphics* g);
    virtual void DrawTree(WidgetFlagsState* state, Graphics* g);
    virtual void SystemColorsChangedTree();
    virtual void SystemColorsChanged();

    // Inserts `widget` into the child list from `hint`: past the lower z-orders, directly
    // before the first equal one, else after the last one that is not higher.
    void InsertByZOrder(WidgetList::iterator hint, Widget* widget);
    // The hit test, with the point in this container's coordinates: the topmost widget that
    // takes the mouse there, searching each child's subtree before the child itself. `found`,
    // `widgetX` and `widgetY` may be null; the last two receive the point in the widget's
    // coordinates.
    Widget* FindWidgetAt(int x, int y, WidgetFlags flags, bool* found, int* widgetX, int* widgetY);

    WidgetList mWidgets;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    // The update walks' position in mWidgets; removing or reordering the child it points at
    // moves it on and sets mUpdateIteratorModified, so the walk neither skips nor repeats.
    WidgetList::iterator mUpdateIterator;
    bool mUpdateIteratorModified = false;
    int mLastWMUpdateCount = 0; // the manager's update counter at the last Update
    int mUpdateCount = 0;
    bool mDirty = false;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    // Marking it also marks what lies under it; it never covers what lies under it.
    bool mTranslucent = false;
    // Whether the clip flag may clip its drawing to its bounds.
    bool mClip = true;
    WidgetFlagsMod mWidgetFlagsMod;
    int mPriority = 0;
    int mZOrder = 0;
    bool mTakeFocusOnAttach = false;

protected:
    // A widget destroyed while still listed unlinks itself.
    friend class Widget;

    // Takes `widget` out of the child list without any hook, first moving the update walk on
    // when it points at it; false when it is not a child.
    bool UnlinkChild(Widget* widget);
    // The container's own area (0, 0, width, height).
    Rect GetOwnArea() const;

private:
    // The root's part of MarkChildDirtyOverlapping.
    void MarkOverlappingAtRoot(WidgetContainer* child);
    WidgetList::iterator FindChild(const WidgetContainer* child);
    // IsBelow over this subtree: 1 when `a` is met first, 0 when `b` is, -1 when neither.
    int FindFirstOf(Widget* a, Widget* b);
    // Marks every visible child from `from` to the top that overlaps `child`.
    void MarkOverlappingFrom(WidgetList::iterator from, WidgetContainer* child);
    // The update walks' pass over the children, bottom to top, through mUpdateIterator; the
    // above-modal mark is set on reaching the manager's base-modal widget.
    template <typename Visit>
    void WalkChildrenForUpdate(WidgetFlagsState* state, WidgetManager* manager, Visit visit);
    // Re-inserts a child from the position `hint` gives once it is unlinked.
    template <typename HintFn> void Reorder(Widget* widget, HintFn hint);
};

} // namespace Kite
