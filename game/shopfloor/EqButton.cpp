/*
 * Turns mouse events on a machine's button into requests to the machine and into the button's own
 * look. A click posts the request through the owner, marks the owner done and sets clicked and
 * pressed: clicked holds the lit look, pressed the marker until Release. Update then compares
 * these flags with the owner's state and puts the button back to rest when they no longer fit.
 * Drawing has two ways, state pictures or a cycling strip, chosen by the images added.
 */
#include "game/shopfloor/EqButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/app/LevelManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/HandCursor.h"
#include "game/customers/HeroineManager.h"
#include "game/shopfloor/CelStrip.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/ShopMarker.h"

namespace Kite {

namespace {

constexpr uint32_t kPulsePeriodMs = 212;
constexpr float kStripStep = 0.01f;

bool InTutorial()
{
    return LevelManager::Instance()->mGameMode == kGameModeTutorial;
}

} // namespace

EqButton::EqButton(Equipment* owner, int value) : value(value), owner(owner) {}

bool EqButton::OnDrinkMachine() const
{
    return owner->GetType() == kEquipmentDrinkMachine;
}

void EqButton::Pulse(float base, float peak)
{
    // The scale is set first so that the pulse starts out from the base.
    SetScale(base);
    StartPulse(peak, kPulsePeriodMs, 0);
}

void EqButton::ResetScale()
{
    SetScale(1.0f);
}

bool EqButton::HitTest(int x, int y)
{
    // This is more than a query: the result stays in hovered, which Update and DrawStrip read
    // later.
    hovered = HitTestPixel(x, y, 0, -1);
    return hovered;
}

bool EqButton::OnMouseMove(int x, int y)
{
    const bool hit = HitTest(x, y);
    if (enabled && hit) {
        // Hovering enlarges the button, so further moves over it stay silent while it is enlarged.
        if (mScale <= 1.0f && !mPulseActive)
            SoundCommand("PLAY,MOUSE_OVER_EQUIPMENT,ITER");
        // Once the machine is marked done, the mouse no longer changes the picture or the pulse,
        // but the move still counts as handled.
        if (!owner->IsDone()) {
            if (OnDrinkMachine())
                Pulse(1.25f, 1.3f);
            else
                Pulse(1.35f, 1.4f);
            ShowHandCursor();
            SetState(2);
            hovered = true;
        }
        return true;
    }
    // A clicked button keeps its look when the mouse leaves; Update takes it back later.
    if (!clicked) {
        ResetScale();
        SetState(0);
    }
    return false;
}

bool EqButton::OnMouseDown(int x, int y, int button)
{
    // A machine at work takes no new request from its buttons, and the click is left to others.
    if (owner->IsWorking())
        return false;
    if (enabled && HitTest(x, y)) {
        const int type = owner->GetType();
        // Outside the tutorial, button 1 on a froster or decorator asks for RequestApply; other
        // clicks ask for RequestWork.
        if (!InTutorial() && button == 1 &&
            (type == kEquipmentFroster || type == kEquipmentDecorator)) {
            if (owner->GetPlaceCount() > 0) {
                owner->RequestApply(value);
                SetState(2);
            }
        } else {
            owner->RequestWork(value);
        }
        SoundCommand("PLAY,SOUND_EQUIPMENT_BUTTON,ITER");
        SoundCommand("PLAY,SOUND_GALOCHKA,ITER");
        // The TV's click leaves pressed unset, so it brings up no marker.
        if (type != kEquipmentTV)
            pressed = true;
        clicked = true;
        // The machine is marked done only in here, so a further click before it is cleared repeats
        // the request and the sounds but not the pulse.
        if (!owner->IsDone()) {
            if (OnDrinkMachine())
                Pulse(1.1f, 1.14f);
            else
                Pulse(1.12f, 1.17f);
            owner->MarkDone();
            hovered = true;
            SetState(1);
        }
        if (owner->HasTutorialStep() && type == kEquipmentFroster)
            owner->UnlockPlaces();
        return true;
    }
    if (!clicked) {
        SetState(0);
        ResetScale();
    }
    return false;
}

bool EqButton::OnMouseUp(int, int, int)
{
    return false;
}

void EqButton::Update(const Rect& viewport)
{
    // A period of 0 stands for a still strip; without this test the loop below would never end.
    if (usesStrip && stripPeriod != 0) {
        stripTimer += kStripStep;
        while (stripTimer >= stripPeriod)
            stripTimer -= stripPeriod;
    }
    const bool lit = clicked || mPulseActive || GetState() != 0;
    // The machine neither works nor has a request pending and the mouse is elsewhere, so nothing
    // justifies the lit look any more.
    if (lit && !owner->IsWorking() && !owner->IsDone() && !hovered) {
        ResetScale();
        clicked = false;
        SetState(0);
    }
    // While the machine works, a button that was not clicked goes back to rest once the mouse is
    // off it. The clicked one keeps its look.
    if (!clicked && !hovered && owner->IsWorking() && (mPulseActive || GetState() != 0)) {
        ResetScale();
        SetState(0);
    }
    ImageObjectSingle::Update(viewport);
}

void EqButton::Draw(Graphics* g)
{
    if (usesStrip)
        DrawStrip(g);
    else
        ImageObjectSingle::Draw(g);
    // The colour is left at opaque black for whatever is drawn next.
    g->SetColor(Color(0, 0, 0, 255));
}

void EqButton::DrawStrip(Graphics* g)
{
    if (!enabled)
        return;
    const Point at = TruncatedPosition();
    // The halo goes first so that the strip, set 5 pixels in from its corner, lies on top of it.
    if (hovered && haloImage)
        g->DrawImage(haloImage, at.mX, at.mY);
    if (stripPeriod == 0 || !stripImage)
        return;
    const int cel =
        static_cast<int>(static_cast<float>(stripImage->mRows - 1) * stripTimer / stripPeriod);
    DrawStripCel(g, stripImage, at.mX + 5, at.mY + 5, cel);
}

void EqButton::DrawMarker(Graphics* g)
{
    if (!markerImage || !pressed || !enabled)
        return;
    const TMMessage& current = HeroineManager::Instance()->current;
    // Only the machine and the action are compared, not the value, so this holds for each pressed
    // button of the machine the heroine is heading for.
    const bool heading = current.equipment == owner && current.action == kMessageActionStartWork;
    const Point at = TruncatedPosition();
    // The marker is given the middle of the button: at x 100 with a width of 40 that is 120.
    DrawShopMarker(g, markerImage, at.mX + GetWidth() / 2, at.mY + GetHeight() / 2, heading);
}

void EqButton::AddStateImage(Image* image)
{
    if (!image)
        return;
    if (image->mRows == 1) {
        AddImage(image);
        // The button stays on its normal picture however many are added.
        SetState(0);
    } else {
        stripImage = image;
        usesStrip = true;
    }
}

void EqButton::SetMarkerImage(Image* image)
{
    markerImage = image;
}

void EqButton::Release()
{
    pressed = false;
}

int EqButton::GetValue()
{
    return value;
}

void EqButton::SetHaloImage(Image* image)
{
    haloImage = image;
}

void EqButton::SetEnabled(bool enable)
{
    enabled = enable;
}

bool EqButton::IsEnabled()
{
    return enabled;
}

void EqButton::SetState(int state)
{
    // A button with a single picture therefore stays on it when asked for state 1 or 2.
    if (state >= 0 && state < GetAnimationCount())
        SetAnimation(state);
}

} // namespace Kite
