/*
 * Carries one phone order from ringing to payment or loss. StartRinging stores the cake,
 * AdvanceWork counts the rings, a click leads to Answer, and a further click requests the delivery
 * that PutTreat accepts. Meanwhile Update moves waitState from 0 to 1 and takes hearts away,
 * ending the order itself when none are left. Both endings set the result before ApplyResult books
 * it, and both drop the order and the bubble. SetCaller has to come before the answer, because
 * Answer takes the hearts and the grace period from the caller.
 */
#include "game/shopfloor/Phone.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Bubble.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HandCursor.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/TMMessage.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"
#include "game/screenbase/Screen.h"
#include "game/shopfloor/CurrentGameScreen.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"

#include <cstdint>
#include <utility>

namespace Kite {

namespace {

constexpr float kUpdateStep = 0.01f;
// The ring shakes through the phone's pictures in this many steps, then rests a second.
constexpr float kRingShakeSteps = 15.0f;
constexpr float kRingRest = 1.0f;

} // namespace

Phone::Phone(int upgradeStep, int bindPoint) : Equipment(kEquipmentPhone, upgradeStep, bindPoint) {}

Phone::~Phone()
{
    // A bubble still shown must leave the screen's list before it goes.
    if (bubble)
        if (auto* screen = dynamic_cast<Screen*>(ScreenManager::Instance()->GetCurrentScreen()))
            screen->mDrawList.Remove(bubble);
    delete bubble;
    order.reset();
}

// --- The call ---

bool Phone::StartRinging(std::shared_ptr<Zozu> cake)
{
    if (working)
        return false;
    ringTimer = 0;
    elapsed = 0;
    ringCount = 0;
    working = true;
    SetOrder(std::move(cake));
    // State 2 keeps Update from running the patience while the phone only rings.
    waitState = 2;
    return true;
}

void Phone::StopRinging()
{
    ringTimer = 0;
    elapsed = 0;
    ringCount = 0;
    // The order is left alone, so a call that has gone silent can still be answered by a click.
    working = false;
}

void Phone::AdvanceWork(float seconds)
{
    ringTimer += seconds;
    // A long step may hold several rings: 9 seconds at a period of 4 count two and leave 1. With
    // the defaults the sixth count, at 24 seconds, exceeds maxRings and ends the call.
    while (ringTimer >= ringPeriod) {
        ++ringCount;
        ringTimer -= ringPeriod;
        if (ringCount > maxRings) {
            StopRinging();
            SoundCommand("STOP,ZVYAK_ZVYAK");
            SetAnimation(0);
            break;
        }
    }
    Equipment::AdvanceWork(seconds);
}

void Phone::SetOrder(std::shared_ptr<Zozu> cake)
{
    order = std::move(cake);
}

std::shared_ptr<Zozu> Phone::GetOrder()
{
    return order;
}

void Phone::SetCaller(const CustomerTemplate& callerType)
{
    caller = callerType;
}

bool Phone::HasOpenOrder()
{
    return orderOpen;
}

int Phone::GetHearts()
{
    return hearts;
}

int Phone::GetWaitState()
{
    return waitState;
}

int Phone::GetResult()
{
    return result;
}

// --- Input ---

bool Phone::HitTest(int x, int y)
{
    return Equipment::HitTest(x, y);
}

bool Phone::OnMouseDown(int x, int y, int button)
{
    // A click beside the phone may still belong to the bubble, which then handles it.
    if (!HitTest(x, y)) {
        if (bubble && bubble->HitTestPixel(x, y, 0, -1)) {
            bubble->OnMouseDown(x, y, button);
            return true;
        }
        return false;
    }
    if (!orderOpen) {
        // Without an order the click does nothing but still counts as handled.
        if (order)
            Answer();
        return true;
    }
    if (order) {
        StopRinging();
        SetAnimation(0);
        RequestDelivery();
    }
    return true;
}

void Phone::Answer()
{
    SoundCommand("STOP,ZVYAK_ZVYAK");
    SoundCommand("PLAY,SOUND_PHONEORDER");
    // The mouse-up of this click must not send the heroine walking.
    MessageRouter::Instance()->ready = false;
    orderOpen = true;

    // The phone owns its bubble, so an earlier one must go before the pointer is overwritten.
    RemoveBubble();
    bubble = MakeOrderBubble();
    AddToScreen(bubble, EquipmentManager::Instance()->phoneLayer);
    bubble->SetBoxPosition(bubbleZozuOffsetX, bubbleZozuOffsetY);

    hearts = caller.heartStart;
    // The grace period: Update counts this down in state 0 before the hearts begin to go.
    waitTimer = static_cast<float>(caller.menuRate);
    waitState = 0;
    StopRinging();
    SetAnimation(0);
}

Bubble* Phone::MakeOrderBubble()
{
    ImageManager* images = ImageManager::Instance();
    EquipmentManager* manager = EquipmentManager::Instance();
    // The bubble reaches the phone through its PhoneBubbleHost side, where it can ask for the
    // order, the phase and the hearts. The caller of this method takes over the new object.
    auto* made = new Bubble(static_cast<PhoneBubbleHost*>(this));
    made->SetImages(images->GetImage("BUBBLE_SINGLE"), images->GetImage("BUBBLE_DOUBLE"),
                    images->GetImage("BUBBLE_SINGLE_HL"), images->GetImage("BUBBLE_DOUBLE_HL"),
                    images->GetImage("BUBBLE_SINGLE_RED"), images->GetImage("BUBBLE_DOUBLE_RED"),
                    images->GetImage("BUBBLE_HEART"), images->GetImage("BUBBLE_QUESTION"),
                    images->GetImage("BUBBLE_MENU"), images->GetImage("BUBBLE_RESTRICT"));
    made->SetMarkImage(images->GetImage("EQUIPMENT_CLICKED"));
    made->SetBoxImages(images->GetImage("PHONE_BOX_ANIMATION"), nullptr);
    if (const auto& layout = CustomerManager::Instance()->mBubbleTemplate)
        made->ApplyTemplate(*layout);
    made->SetPosition(static_cast<float>(manager->orderPhoneX),
                      static_cast<float>(manager->orderPhoneY), false);
    made->SetBoxPosition(manager->boxPhoneX, manager->boxPhoneY);
    made->SetFlipped(manager->phoneFlipped);
    return made;
}

bool Phone::OnMouseMove(int x, int y)
{
    const bool over = HitTest(x, y);
    if (over)
        ShowHandCursor();
    // While a bubble is shown every move is passed to it and reported as handled, even away from
    // the phone.
    if (bubble) {
        bubble->OnMouseMove(x, y);
        return true;
    }
    return over;
}

// --- Delivery ---

void Phone::RequestDelivery()
{
    // The base is named because the phone's own PostRequest, which takes no arguments, hides this
    // one and leads back here.
    Equipment::PostRequest(kMessageActionHandOver, 0);
    SoundCommand("PLAY,SOUND_GALOCHKA,ITER");
    // The bubble reads this flag through IsMarked.
    selected = true;
}

bool Phone::PutTreat(Treat* item, int)
{
    if (!item || item->GetTreatType() != kTreatCake || !orderOpen || !order)
        return false;
    // Only an equal cake is accepted; a wrong one leaves the order open and the patience running.
    if (!order->EqualsIfPresent(dynamic_cast<Zozu*>(item)))
        return false;
    SoundCommand("PLAY,SOUND_MONEY");
    orderOpen = false;
    // A price of 20 with 3 hearts left and a tip of 2 gives 26. It has to be worked out before the
    // order is released.
    result = order->GetPrice() + hearts * caller.tip;
    order.reset();
    if (bubble)
        bubble->StartBoxing();
    // Ends the patience; otherwise Update would run the hearts out later and book this result
    // again.
    waitState = 2;
    RemoveBubble();
    ApplyResult();
    return true;
}

// --- The caller's patience ---

void Phone::Update(const Rect& viewport)
{
    Equipment::Update(viewport);
    // When the grace period ends, the same update goes on into state 1 below.
    if (waitState == 0) {
        waitTimer -= kUpdateStep;
        if (waitTimer <= 0) {
            waitTimer = 0;
            waitState = 1;
        }
    }
    if (waitState == 1 && hearts > 0) {
        // The timer now counts up from 0. At a heart rate of 5 a heart goes each time it passes 5,
        // and the remainder carries over to the next heart.
        waitTimer += kUpdateStep;
        // A caller type without a heart rate would otherwise never leave the loop: its
        // hearts all go at once.
        while (hearts > 0 && waitTimer > caller.heartRate) {
            --hearts;
            waitTimer -= caller.heartRate;
        }
    }
    // Tested after the loop, so the order is lost in the same update as the last heart.
    if (waitState == 1 && hearts < 1) {
        StopRinging();
        orderOpen = false;
        if (order) {
            // Negative marks a loss: a cake priced 30 gives -30, which ApplyResult turns into a
            // subtraction of 30.
            result = -order->GetPrice();
            order.reset();
        }
        waitState = 2;
        RemoveBubble();
        ApplyResult();
    }
}

void Phone::ApplyResult()
{
    GameScreen* screen = CurrentGameScreen();
    if (!screen)
        return;
    // Both counters take unsigned amounts, so the sign picks the method and is removed before the
    // cast. A zero result books a loss of 0 and shows no flying money.
    if (result <= 0)
        screen->mLevelHud.SubtractMoney(static_cast<uint16_t>(-result));
    else
        screen->mLevelHud.AddMoney(static_cast<uint16_t>(result));
    if (result != 0)
        CustomerManager::Instance()->ShowFlyingMoney(mX + static_cast<float>(GetWidth() / 2), mY,
                                                     result);
}

// --- The bubble on the screen ---

void Phone::AddToScreen(Dulcetta3HelperLib::ImageObject* object, int layer)
{
    if (auto* screen = dynamic_cast<Screen*>(ScreenManager::Instance()->GetCurrentScreen()))
        screen->mDrawList.Add(object, static_cast<uint16_t>(layer));
}

void Phone::RemoveFromScreen(Dulcetta3HelperLib::ImageObject* object)
{
    if (auto* screen = dynamic_cast<Screen*>(ScreenManager::Instance()->GetCurrentScreen()))
        screen->DeleteLater(object);
}

void Phone::RemoveBubble()
{
    if (!bubble)
        return;
    // The member is cleared first, so the phone no longer refers to a bubble that is about to be
    // deleted.
    Bubble* leaving = std::exchange(bubble, nullptr);
    // Without a screen there is no deferred deletion to take it.
    if (ScreenManager::Instance()->GetCurrentScreen())
        RemoveFromScreen(leaving);
    else
        delete leaving;
}

void Phone::SetBubbleZozuOffset(int x, int y)
{
    bubbleZozuOffsetX = x;
    bubbleZozuOffsetY = y;
}

// --- Drawing ---

void Phone::Draw(Graphics* g)
{
    if (working)
        DrawRinging(g);
    else
        DrawIdle(g);
}

void Phone::DrawRinging(Graphics* g)
{
    // A period of 4 shakes for 3 seconds and rests for 1. The 3 seconds are split into 15 steps of
    // 0.2, and each step runs once through the pictures after the resting one.
    const float shaking = ringPeriod - kRingRest;
    if (ringTimer <= shaking) {
        const float step = shaking / kRingShakeSteps;
        float within = ringTimer;
        // Reduces the time to its position inside the current step; a step of 0 or less would
        // never end the inner loop.
        if (step > 0)
            while (within >= step)
                within -= step;
        const int count = GetAnimationCount();
        // With 4 pictures, 0.1 into a step of 0.2 gives 3 * 0.5 = 1.5, cut to 1, plus 1: picture
        // 2. Picture 0 is kept for resting.
        const int shown =
            step > 0 ? static_cast<int>(static_cast<float>(count - 1) * within / step) + 1 : 0;
        // With a single picture the result is 1, which is out of range, so the current picture
        // stays.
        if (shown >= 0 && shown < count)
            SetAnimation(shown);
    } else {
        SetAnimation(0);
    }
    Equipment::Draw(g);
}

void Phone::DrawIdle(Graphics* g)
{
    ImageObjectSingle::Draw(g);
    // Once the order is open the phone draws no marker of its own.
    if (mVisible && !orderOpen)
        DrawSelectionMarker(g);
}

// --- What the order bubble asks ---

std::shared_ptr<Treat> Phone::GetOrderTreat()
{
    // The returned pointer shares ownership, so the cake outlives the phone's reset for as long as
    // the receiver holds it.
    return order;
}

int Phone::GetPhase()
{
    return waitState;
}

bool Phone::IsMarked()
{
    return selected;
}

bool Phone::AcceptsClick()
{
    return orderOpen;
}

void Phone::PostRequest()
{
    // A request from the bubble takes the same path as a click on the phone with an open order.
    RequestDelivery();
}

// Nothing waits for the boxing: PutTreat has already booked the payment.
void Phone::OnBoxingFinished() {}

} // namespace Kite
