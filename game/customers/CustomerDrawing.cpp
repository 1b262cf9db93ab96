// How a customer draws itself: its cell, the club striking it, the overlay effect and the
// object it holds.
#include "game/customers/AttachedClub.h"
#include "game/customers/Customer.h"

namespace Kite {

void Customer::Draw(Graphics* graphics)
{
    const int state = GetState();
    if (state == GONE)
        return;
    const bool walkingOut = state == AWAY1 || state == AWAY2;
    if (leader != nullptr && walkingOut)
        return;
    Customer* orderer = leader != nullptr ? leader : this;
    if (!mPlaying && orderer->GetOrderItems().empty())
        return;
    ImageObjectCell::Draw(graphics);
    if (!walkingOut) {
        // A strike may drop the club while it is drawn: keep it alive through the call.
        if (const std::shared_ptr<AttachedClub> striking = club)
            striking->Draw(graphics);
    }
    DrawOverlay(graphics);
    DrawHeldObject(graphics);
}

void Customer::PlaceOverlay()
{
    const int x = static_cast<int>(mX);
    const int y = static_cast<int>(mY);
    overlay->SetPosition(x + (GetWidth() - overlay->GetWidth()) / 2,
                         y + GetHeight() - overlay->GetHeight(), false);
}

void Customer::DrawOverlay(Graphics* graphics)
{
    if (!overlayActive || !overlay->mPlaying)
        return;
    PlaceOverlay();
    overlay->Draw(graphics);
}

void Customer::DrawHeldObject(Graphics* graphics)
{
    if (heldObject != nullptr)
        heldObject->Draw(graphics);
}

} // namespace Kite
