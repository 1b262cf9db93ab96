// The order bubble under the mouse: its hit tests, hovering and clicks, which count as the
// customer's, and the click on the money left on the counter.
#include "game/customers/Bubble.h"

#include "framework/graphics/Image.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/HandCursor.h"
#include "game/customers/PhoneBubbleHost.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Treat.h"
#include "game/customers/Zozu.h"

namespace Kite {

namespace {

// Looks of a telephone bubble.
constexpr int kPhoneLookNormal = 0;
// These values are also animation indices, in the order in which SetImages names the single
// pictures: normal, highlighted, red.
constexpr int kPhoneLookHighlighted = 1;
constexpr int kPhoneLookRefused = 2;

} // namespace

bool Bubble::IsOnMoneyPicture(Image* picture, int x, int y) const
{
    if (picture == nullptr)
        return false;
    const int left = moneyPosition.mX - picture->mWidth / 2;
    const int top = moneyPosition.mY - picture->mHeight;
    return x >= left && x <= left + picture->mWidth && y >= top && y <= moneyPosition.mY;
}

bool Bubble::HitTest(int x, int y)
{
    // Once DrawMoney has recorded a picture, the money alone is the target and the bubble's
    // rectangle no longer counts.
    if (moneyImageShown != nullptr) {
        const bool hit = IsOnMoneyPicture(moneyImageShown, x, y);
        if (hit)
            ShowHandCursor();
        return hit;
    }
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    return mX <= px && px <= mX + static_cast<float>(GetWidth()) && mY <= py &&
           py <= mY + static_cast<float>(GetHeight());
}

bool Bubble::OnMouseDown(int x, int y, int button)
{
    if (phone != nullptr)
        return OnPhoneClick(x, y, button);
    // Until the customer leaves, a click on either the customer or the bubble goes to the
    // customer, whose answer is returned.
    if (!HasLeft(customer)) {
        if (customer->HitTest(x, y) || HitTest(x, y))
            return customer->OnMouseDown(x, y, button);
        return false;
    }
    // While the box animation plays, the money cannot be collected yet.
    if (boxing || !HitTest(x, y))
        return false;
    PostCollectMoney();
    customer->SetClickable(true);
    // Lets DrawMark put the check mark on the money.
    moneyClicked = true;
    return true;
}

bool Bubble::OnMouseMove(int x, int y)
{
    if (phone != nullptr) {
        UpdatePhoneHover(x, y);
        // The phone's look changes over the whole rectangle or the telephone, but the result and
        // the hand cursor depend on the pixel test.
        const bool hit = HitTestPixel(x, y, 0, -1);
        if (hit)
            ShowHandCursor();
        return hit;
    }
    if (HasLeft(customer)) {
        moneyHovered = IsOnMoneyPicture(moneyImages[2].normal, x, y);
        if (moneyHovered)
            ShowHandCursor();
        hovered = HitTestPixel(x, y, 0, -1);
        return hovered;
    }
    if (HitTest(x, y) || customer->HitTest(x, y)) {
        hovered = HitTestPixel(x, y, 0, -1);
        if (hovered)
            ShowHandCursor();
    } else {
        phoneLook = kPhoneLookNormal;
        hovered = HitTestPixel(x, y, 0, -1);
    }
    return hovered;
}

// Chooses the look afresh on each move: normal away from the phone, highlighted over it, and
// refused when the heroine holds a cake that differs from the order. With empty hands or no order
// it stays highlighted.
void Bubble::UpdatePhoneHover(int x, int y)
{
    const int before = phoneLook;
    phoneLook = HitTest(x, y) || phone->HitTest(x, y) ? kPhoneLookHighlighted : kPhoneLookNormal;
    if (phoneLook == kPhoneLookHighlighted) {
        // The heroine brings a cake the caller did not order.
        Zozu* held = GetCustomerFloorServices().GetHeldZozu();
        const std::shared_ptr<Treat> order = phone->GetOrderTreat();
        // The cast gives null when the order is not a Zozu, and the held cake is then compared
        // with null.
        if (held != nullptr && order != nullptr &&
            !held->Equals(std::dynamic_pointer_cast<Zozu>(order)))
            phoneLook = kPhoneLookRefused;
    }
    // Switches only on a change, and only to an animation that exists, so a bubble without the red
    // picture keeps the one it has.
    if (phoneLook != before && phoneLook < GetAnimationCount())
        SetAnimation(phoneLook);
}

bool Bubble::OnPhoneClick(int x, int y, int)
{
    if (!HitTest(x, y))
        return false;
    // A click on the bubble counts as handled even when there is no order or the phone does not
    // accept it; only the request is left out.
    if (phone->GetOrderTreat() != nullptr && phone->AcceptsClick())
        phone->PostRequest();
    return true;
}

void Bubble::PostCollectMoney()
{
    if (customer == nullptr)
        return;
    // The request carries the customer's spot index, and the customer sends it itself.
    customer->SendMessage(
        MakeCustomerRequest(customer, kMessageActionTakeMoney, customer->GetSpotIndex()));
}

} // namespace Kite
