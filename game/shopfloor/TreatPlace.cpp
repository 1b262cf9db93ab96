/*
 * Holds at most one item for a machine and handles its ownership, position and hit tests. Put and
 * PutSilently both go through Place, which either fills the empty place or stacks a cake onto the
 * held one. Take hands the item back to the caller, while DeleteTreat and SetTreat destroy it.
 * Screen positions are worked out from the owner's current position on each call, so the owner
 * must outlive the place.
 */
#include "game/shopfloor/TreatPlace.h"

#include "game/app/SoundCommand.h"
#include "game/customers/HandCursor.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/Equipment.h"

namespace Kite {

namespace {

constexpr float kPlacedScale = 0.85f;
const Rect kDesign(0, 0, 800, 600);

} // namespace

TreatPlace::TreatPlace(Equipment* owner, int x, int y, int width, int height, float scale)
    : x(x), y(y), width(width), height(height), scale(scale), owner(owner)
{
}

// Defined here because the header only declares Treat, and unique_ptr needs the complete type to
// delete it.
TreatPlace::~TreatPlace() = default;

void TreatPlace::SetRect(int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void TreatPlace::OnMouseMove(int px, int py)
{
    // A disabled place still reacts while it holds an item.
    if (!enabled && !item)
        return;
    const Point origin = owner->TruncatedXY();
    const float left = static_cast<float>(origin.mX + x);
    const float top = static_cast<float>(origin.mY + y);
    const float fx = static_cast<float>(px);
    const float fy = static_cast<float>(py);
    const bool inside = fx >= left && fx <= left + width && fy >= top && fy <= top + height;
    if (inside || (item && item->HitTestPixel(px, py, 0, -1)))
        ShowHandCursor();
}

bool TreatPlace::Contains(int px, int py)
{
    const Point origin = owner->TruncatedXY();
    const int rx = px - origin.mX;
    const int ry = py - origin.mY;
    return rx >= x && rx <= x + width && ry >= y && ry <= y + height;
}

void TreatPlace::GetPosition(int& px, int& py)
{
    const Point origin = owner->TruncatedXY();
    px = origin.mX + x;
    py = origin.mY + y;
}

void TreatPlace::GetSize(int& w, int& h)
{
    w = width;
    h = height;
}

bool TreatPlace::Put(Treat* newItem)
{
    if (!enabled)
        return false;
    // Only an item already standing here is rescaled; one put onto an empty place keeps its own
    // scale.
    if (item)
        item->SetScale(kPlacedScale);
    return Place(newItem, true);
}

bool TreatPlace::PutSilently(Treat* newItem)
{
    return Place(newItem, false);
}

bool TreatPlace::Place(Treat* newItem, bool audible)
{
    if (item) {
        // Only a cake goes onto a cake; anything else leaves both where they are.
        if (!newItem || item->GetTreatType() != kTreatCake || newItem->GetTreatType() != kTreatCake)
            return false;
        // The type value alone does not prove the class, so both casts are checked before
        // stacking.
        auto* held = dynamic_cast<Zozu*>(item.get());
        auto* added = dynamic_cast<Zozu*>(newItem);
        if (!held || !added || !added->StackOnto(*held, true))
            return false;
        // Reached only after a successful stacking. The refusals above leave the new item alone,
        // as it is still the caller's.
        delete newItem;
    } else {
        // The owner is asked only when the place is empty; stacking skips this check.
        if (!newItem || !owner->CanAcceptTreat(newItem))
            return false;
        item.reset(newItem);
        Position(*item);
        item->Update(kDesign);
    }
    if (audible)
        SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
    return true;
}

Treat* TreatPlace::Take()
{
    if (owner->IsWorking() && owner->GetType() != kEquipmentOven)
        return nullptr;
    if (item)
        SoundCommand("PLAY,SOUND_ZOZU_PICKUP,ITER");
    // Ownership passes to the caller and the place is empty afterwards; an empty place gives null.
    return item.release();
}

Treat* TreatPlace::GetTreat()
{
    return item.get();
}

void TreatPlace::DeleteTreat()
{
    item.reset();
}

void TreatPlace::SetTreat(Treat* newItem)
{
    // The new item must not be the one already held, since reset would delete it.
    item.reset(newItem);
    if (!item)
        return;
    Position(*item);
    item->SetScale(kPlacedScale);
}

void TreatPlace::SetEnabled(bool enable)
{
    enabled = enable;
}

bool TreatPlace::IsEnabled()
{
    return enabled;
}

void TreatPlace::DrawTreat(Graphics* g)
{
    if (item)
        item->Draw(g);
}

void TreatPlace::Position(Treat& treat)
{
    const Point origin = owner->TruncatedXY();
    const int w = treat.GetWidth();
    const int h = treat.GetHeight();
    // A 60 wide item on a 40 wide place starts 10 to the left of it, so both centres match. Its
    // top is set so that the bottoms meet.
    treat.SetPosition(origin.mX + x - (w - width) / 2, origin.mY + y + height - h, true);
}

} // namespace Kite
