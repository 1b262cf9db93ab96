// How the order bubble draws: the order with its hearts, the money left on the counter, the
// check mark, the "held" sign, the phone order and the box.
#include "game/customers/Bubble.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/app/SoundCommand.h"
#include "game/customers/BubbleIndicator.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/PhoneBubbleHost.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"

#include <algorithm>
#include <cmath>

namespace Kite {

namespace {

// The viewport for each Update made from inside a draw: the bubble's own after a change of look,
// and a treat's once it has been placed.
const Rect kDesignViewport(0, 0, 800, 600);

// A special customer's bubble is tinted blue.
const Color kSpecialTint(150, 150, 255, 255);
// The check mark is dimmed while the heroine is heading elsewhere.
const Color kDimmedMark(255, 255, 255, 178);

// The bubble grows by 8 percent on the odd beats of the countdown and has its own size on the even
// ones.
constexpr float kCountdownBeatScale = 1.08f;
constexpr float kItemScale = 0.9f;
// The box's wall and the treat in it show until the lid comes down.
constexpr int kBoxLidFrame = 12;

// Amounts below these show the small and the medium money picture; from the second up the
// big one.
constexpr int kMediumMoney = 25;
// With these limits 24 shows the small picture, 25 and 44 the medium one, and 45 the big one.
constexpr int kBigMoney = 45;

// Never below 1, so the last frame index in DrawBox, rows minus one, cannot go negative.
int GridRows(const Image& image)
{
    return std::max(image.mRows, 1);
}

} // namespace

// Shows one thing at a time, and the first match wins: the box, the phone order, the money,
// nothing, or the customer's order. The phone case has to return before the lines below, which use
// the customer.
void Bubble::Draw(Graphics* graphics)
{
    if (graphics == nullptr)
        return;
    mMirrorOnce = flipped;
    if (boxing) {
        DrawBox(graphics);
        return;
    }
    if (phone != nullptr) {
        DrawPhoneOrder(graphics);
        DrawMark(graphics);
        return;
    }
    // Also true for a bubble without a customer, so below this return the customer is not null.
    if (HaveAllLeft()) {
        DrawMoney(graphics);
        return;
    }
    if (customer->IsLeavingWhenServed())
        return;
    Customer* partner = customer->GetPartner();
    // A customer is finished only when the order is served and no drink is still wanted. In a pair
    // both must be finished before the bubble disappears.
    const auto servedAll = [](Customer* someone) {
        return someone->IsOrderServed() && someone->GetOrderDrink() == nullptr;
    };
    if (servedAll(customer) && (partner == nullptr || servedAll(partner)))
        return;
    const std::vector<std::shared_ptr<Treat>> items = GatherWantedItems();
    // IsDouble answers from this value, so it describes the last order drawn; the early returns
    // above leave it unchanged.
    doubleShown = items.size() == 2;
    if (items.empty()) {
        // Everything was handed over: the bubble turns into the money on the counter.
        if (partner != nullptr)
            partner->SetState(GONE, false);
        // Drawing itself changes the customers' state here. The money is drawn in the same call
        // instead of waiting for the next one.
        customer->SetState(GONE, false);
        DrawMoney(graphics);
        return;
    }
    UpdateLook();
    // appliedLook is the look that the position and animation already belong to, so the move, the
    // new animation and the extra Update happen only when the look changes.
    if (look != appliedLook) {
        appliedLook = look;
        MoveToAnchor(look);
        ShowLookAnimation(look);
        Update(kDesignViewport);
    }
    // The tint goes into the image object's own colour, which is set back to 255 after the draw so
    // that it colours the bubble picture alone.
    const Color tint = customer->HasSpecialBehaviour() ? kSpecialTint : Color::White;
    mRed = tint.mRed;
    mGreen = tint.mGreen;
    mBlue = tint.mBlue;
    mAlpha = tint.mAlpha;
    // The scale stays set after the picture is drawn, because DrawOrder reads it to make the menu
    // sign beat along.
    SetScale(CountdownScale());
    ImageObjectSingle::Draw(graphics);
    mRed = mGreen = mBlue = mAlpha = 255;
    // The order matters from here on: the held sign lies over the items, the hearts over the sign,
    // and the check mark over them all.
    DrawOrder(graphics, items);
    DrawRestrict(graphics);
    DrawHearts(graphics);
    DrawMark(graphics);
}

// Works on a copy of the customer's list, so removing and cutting entries leaves the order
// untouched. The treats themselves are shared, so what DrawItem sets on them is set on the ordered
// treats.
std::vector<std::shared_ptr<Treat>> Bubble::GatherWantedItems()
{
    std::vector<std::shared_ptr<Treat>> items = customer->GetOrderItems();
    if (Customer* partner = customer->GetPartner()) {
        const std::vector<std::shared_ptr<Treat>>& cakes = partner->GetOrderItems();
        items.insert(items.end(), cakes.begin(), cakes.end());
        if (partner->GetOrderDrink() != nullptr)
            items.push_back(partner->GetOrderDrink());
    }
    if (customer->GetOrderDrink() != nullptr)
        items.push_back(customer->GetOrderDrink());
    // Nulls go before the cut to two, so an empty entry cannot take the place of a wanted item:
    // cake, null, drink becomes cake, drink, and both are shown.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // The bubble has places for two items. A pair can want a third (the leader's drink on top
    // of two cakes); the items come cakes first, so the last one waits off the bubble until
    // one of those shown has been handed over.
    if (items.size() > static_cast<size_t>(kShownItems))
        items.resize(kShownItems);
    return items;
}

// Turns the elapsed time into a beat number and enlarges the bubble on odd beats. The indicator
// must exist, even when no countdown is running.
float Bubble::CountdownScale()
{
    if (!indicator->active)
        return 1.0f;
    // The rate starts a little above 2 and grows as the remaining time shrinks. The larger of the
    // two values is the divisor, so it cannot reach zero: with a minimum of 0.5 the rate stops
    // growing at 0.5 / 0.5 + 2 = 3.
    const float rate = indicator->minimumRemaining <= 0.0f
                           ? 1.0f
                           : 0.5f / std::max(indicator->duration - indicator->elapsed,
                                             indicator->minimumRemaining) +
                                 2.0f;
    // Rounded up, so the first beat starts as soon as any time has passed. With a duration of 10
    // and 1 second elapsed the rate is about 2.06, which gives beat 3, an enlarged one.
    const auto beats = static_cast<long long>(std::ceil(indicator->elapsed * rate));
    if (beats % 2 == 0)
        return 1.0f;
    // The flag is cleared on the first enlarged beat drawn, so the sound does not repeat on later
    // beats.
    if (warningPending) {
        SoundCommand("PLAY,SOUND_WARNING_SPECIAL,ITER");
        warningPending = false;
    }
    return kCountdownBeatScale;
}

// The menu sign goes before the question mark, and either one replaces the items. If the picture
// for a sign is not set, the next choice is tried.
void Bubble::DrawOrder(Graphics* graphics, const std::vector<std::shared_ptr<Treat>>& items)
{
    const Point origin = Origin();
    if (customer->IsMenuPending() && menuImage != nullptr) {
        const Point at(origin.mX + menuPos.mX, origin.mY + menuPos.mY);
        if (mScale > 1.0f) {
            // The menu sign beats with the bubble, about its own centre.
            const int width = static_cast<int>(static_cast<float>(menuImage->mWidth) * mScale);
            const int height = static_cast<int>(static_cast<float>(menuImage->mHeight) * mScale);
            // A sign 50 pixels wide becomes 54 at scale 1.08 and starts 25 - 27 = 2 pixels further
            // left, so it grows evenly to both sides.
            graphics->DrawImage(menuImage, at.mX + menuImage->mWidth / 2 - width / 2,
                                at.mY + menuImage->mHeight / 2 - height / 2, width, height);
        } else {
            graphics->DrawImage(menuImage, at.mX, at.mY);
        }
        return;
    }
    if (customer->GetState() == MENU && questionImage != nullptr) {
        graphics->DrawImage(questionImage, origin.mX + questionPos.mX, origin.mY + questionPos.mY);
        return;
    }
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i)
        DrawItem(graphics, *items[i], i, count);
}

void Bubble::DrawItem(Graphics* graphics, Treat& item, int index, int count)
{
    const bool anything = customer->IsAcceptingAnything();
    const bool drink = item.GetTreatType() == kTreatDrink;
    Point place;
    // A drink's place depends on its index: alone or first it takes the first drink place, after a
    // cake the second. When the customer accepts anything, drinks use the cake places instead.
    if (drink && !anything)
        place = index == 0 ? firstDrinkPos : secondDrinkPos;
    else if (count == 1)
        place = singleTreatPos;
    else if (static_cast<size_t>(index) < treatPositions.size())
        place = treatPositions[index];
    else
        return; // no place for a third cake
    const Point origin = Origin();
    const int x = origin.mX + place.mX;
    const int y = origin.mY + place.mY;
    if (anything) {
        // The place is the bottom centre of the special picture, hence half its width and its full
        // height are taken off.
        DrawSpecial(graphics, x - GetSpecialWidth() / 2, y - GetSpecialHeight());
        return;
    }
    item.SetScale(kItemScale);
    // A drink stands in the middle of its place, a cake on it.
    const int height = item.GetHeight();
    // For a treat 60 high and a place at y 100, a cake starts at 40 and ends on the place, while a
    // drink starts at 70 and is centred on it.
    item.SetPosition(x - item.GetWidth() / 2, y - (drink ? height / 2 : height), false);
    item.Update(kDesignViewport);
    item.Draw(graphics);
}

void Bubble::DrawHearts(Graphics* graphics)
{
    if (heartImage == nullptr)
        return;
    const int hearts = customer != nullptr ? customer->GetHearts() : phone->GetHearts();
    const Point origin = Origin();
    const int width = GetWidth();
    // Hearts beyond the shorter of the two layout lists are not drawn, so a patience higher than
    // the layout allows for does no harm.
    for (int i = 0; i < hearts && static_cast<size_t>(i) < heartPositions.size() &&
                    static_cast<size_t>(i) < heartSizes.size();
         ++i) {
        const Point& slot = heartPositions[i];
        const Point& size = heartSizes[i];
        // Mirrors the slot within the bubble: in a bubble 120 wide, a heart 16 wide at 10 moves to
        // 120 - 16 - 10 = 94.
        const int x = flipped ? width - size.mX - slot.mX : slot.mX;
        graphics->DrawImage(heartImage, origin.mX + x, origin.mY + slot.mY, size.mX, size.mY);
    }
}

void Bubble::DrawMoney(Graphics* graphics)
{
    if (customer == nullptr)
        return;
    const int amount = customer->GetPayment();
    // Cleared first because HitTest takes a non-null value to mean that the money is on screen. It
    // stays null when the chosen picture is not set.
    moneyImageShown = nullptr;
    graphics->SetColor(Color::White);
    graphics->SetColorizeImages(false);
    const MoneyPictures& pictures =
        moneyImages[amount < kMediumMoney ? 0 : (amount < kBigMoney ? 1 : 2)];
    Image* picture = moneyHovered ? pictures.highlighted : pictures.normal;
    if (picture != nullptr) {
        // The money position is the bottom centre of the picture; IsOnMoneyPicture computes the
        // same rectangle and has to change together with this.
        graphics->DrawImage(picture, moneyPosition.mX - picture->mWidth / 2,
                            moneyPosition.mY - picture->mHeight);
        moneyImageShown = picture;
    }
    // Comes last, since the mark on the money is placed by the picture recorded just above.
    DrawMark(graphics);
}

// Draws up to two marks by separate rules: one on the money after it was clicked, and one in the
// middle of the bubble while its owner is marked.
void Bubble::DrawMark(Graphics* graphics)
{
    if (markImage == nullptr)
        return;
    markDimmed = !GetCustomerFloorServices().IsHeroineTarget(customer, phone);
    graphics->SetColor(markDimmed ? kDimmedMark : Color::White);
    graphics->SetColorizeImages(true);
    // The mark is drawn at half the size of its picture.
    const int markWidth = markImage->mWidth / 2;
    const int markHeight = markImage->mHeight / 2;
    // Placed by the big money picture: without one there is nowhere to put it.
    Image* bigMoney = moneyImages[2].normal;
    // When the big picture itself is shown, the mark is centred on it: for 80 by 60 and a mark of
    // 20 by 20 the offsets are 40 - 40 - 10 = -10 and 30 - 60 - 10 = -40.
    if (moneyImageShown != nullptr && moneyClicked && bigMoney != nullptr)
        graphics->DrawImage(
            markImage,
            moneyPosition.mX + moneyImageShown->mWidth / 2 - bigMoney->mWidth / 2 - markWidth / 2,
            moneyPosition.mY + moneyImageShown->mHeight / 2 - bigMoney->mHeight - markHeight / 2,
            markWidth, markHeight);
    const bool marked = customer != nullptr ? customer->IsMarked() : phone->IsMarked();
    if (!marked)
        return;
    // A customer who has left no longer has a bubble to put the mark on.
    if (phone != nullptr || !HasLeft(customer)) {
        const Point origin = Origin();
        graphics->DrawImage(markImage, origin.mX + GetWidth() / 2 - markWidth / 2,
                            origin.mY + GetHeight() / 2 - markHeight / 2, markWidth, markHeight);
    }
    graphics->SetColorizeImages(false);
}

void Bubble::DrawRestrict(Graphics* graphics)
{
    if (restrictImage == nullptr || customer == nullptr || !customer->IsHeld())
        return;
    const Point origin = Origin();
    // The sign follows the look: one for the single looks, one on each item for the double looks,
    // and none for look 6.
    if (look >= 0 && look <= 2) {
        graphics->DrawImage(restrictImage, origin.mX + singleRestrictPos.mX,
                            origin.mY + singleRestrictPos.mY);
    } else if (look >= 3 && look <= 5) {
        for (const Point& place : {doubleRestrictPos1, doubleRestrictPos2})
            graphics->DrawImage(restrictImage, origin.mX + place.mX, origin.mY + place.mY);
    }
}

void Bubble::DrawSpecial(Graphics* graphics, int x, int y)
{
    if (specialImage == nullptr || specialPeriod == 0.0f)
        return;
    // The clock's share of the period picks the row: with 8 rows and a period of 1 second, 0.5
    // gives cel 4. A period of zero was refused above, as it is the divisor.
    const int cel = static_cast<int>(static_cast<float>(GridRows(*specialImage)) * specialClock /
                                     specialPeriod);
    graphics->DrawImageCel(specialImage, x, y, cel);
}

void Bubble::DrawPhoneOrder(Graphics* graphics)
{
    // Without an order not even the empty bubble is drawn.
    const std::shared_ptr<Treat> order = phone->GetOrderTreat();
    if (order == nullptr)
        return;
    ImageObjectSingle::Draw(graphics);
    const Point origin = Origin();
    // Phase 1 shows the ordered treat with its hearts, phase 0 the question mark; in any other
    // phase the bubble stays empty.
    switch (phone->GetPhase()) {
    case 1:
        order->SetScale(kItemScale);
        order->SetPosition(origin.mX + singleTreatPos.mX - order->GetWidth() / 2,
                           origin.mY + singleTreatPos.mY - order->GetHeight(), false);
        order->Update(kDesignViewport);
        order->Draw(graphics);
        DrawHearts(graphics);
        break;
    case 0:
        if (questionImage != nullptr)
            graphics->DrawImage(questionImage, origin.mX + questionPos.mX,
                                origin.mY + questionPos.mY);
        break;
    default:
        break;
    }
}

void Bubble::DrawBox(Graphics* graphics)
{
    if (boxAnimation == nullptr || boxTime == 0.0f)
        return;
    graphics->SetColorizeImages(false);
    // With 21 rows and a box time of 1 second, a clock of 0.5 gives frame 10. The last row is
    // reached only when the clock equals the box time.
    const int frame =
        static_cast<int>(static_cast<float>(GridRows(*boxAnimation) - 1) * boxClock / boxTime);
    // The wall and then the treat are drawn before the box animation, which therefore covers them.
    // A phone bubble shows the animation alone.
    if (customer != nullptr && frame < kBoxLidFrame) {
        if (boxWall != nullptr)
            graphics->DrawImage(boxWall, boxPosition.mX + boxWallPos.mX,
                                boxPosition.mY + boxWallPos.mY);
        if (boxedTreat != nullptr)
            boxedTreat->Draw(graphics);
    }
    const int width = boxAnimation->GetCelWidth();
    const int height = boxAnimation->GetCelHeight();
    // The bottom centre of the box: its own position for a customer, the bubble's origin for a
    // phone.
    const Point base = customer != nullptr ? boxPosition : Origin();
    graphics->DrawImageCel(boxAnimation, base.mX - width / 2, base.mY - height, frame);
}

} // namespace Kite
