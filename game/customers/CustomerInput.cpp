// A customer under the mouse: its hit test, the hand cursor, the click that sends the heroine
// and the check mark it leaves.
#include "framework/widgets/MouseClickCode.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/HandCursor.h"

namespace Kite {

bool Customer::HitTest(int x, int y)
{
    if (partner != nullptr && partner->HitTest(x, y))
        return true;
    // A customer who has left is not drawn: it takes no press and hides nothing below it,
    // such as the money it left on the counter.
    return GetState() != GONE && HitTestPixel(x, y, 0, -1);
}

bool Customer::OnMouseMove(int x, int y)
{
    if (GetState() == GONE)
        return false;
    const bool hit = HitTestPixel(x, y, 0, -1);
    if (hit)
        ShowHandCursor();
    const bool partnerHit = partner != nullptr && partner->OnMouseMove(x, y);
    return hit || partnerHit;
}

bool Customer::OnMouseDown(int x, int y, int button)
{
    // The customer manager only hands a click to the customer under the cursor, so the
    // requests go out whatever the pixel test says.
    if (tapOnly) {
        RequestServe();
        if (leader != nullptr)
            leader->OnMouseDown(x, y, button);
    } else {
        if (!RequestMenu())
            RequestServe();
        if (leader != nullptr)
            leader->OnMouseDown(x, y, button);
        SetClickable(true);
    }
    return HitTestPixel(x, y, 0, -1) && button == MOUSE_BUTTON_LEFT;
}

void Customer::SetClickable(bool on)
{
    if (on)
        SoundCommand("PLAY,SOUND_GALOCHKA,ITER");
    marked = on;
}

void Customer::SetBoxPoint(int x, int y)
{
    boxPoint = Point(x, y);
    if (bubble != nullptr)
        bubble->SetBoxPosition(x, y);
}

} // namespace Kite
