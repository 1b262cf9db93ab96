// The order bubble's set-up, look, clocks and queries.
#include "game/customers/Bubble.h"

#include "framework/graphics/Image.h"
#include "game/app/SoundCommand.h"
#include "game/customers/BubbleIndicator.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/Cookie.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/Drink.h"
#include "game/customers/PhoneBubbleHost.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"

#include <algorithm>

namespace Kite {

namespace {

// The fixed rectangle against which PlaceBoxedTreat updates a boxed treat.
const Rect kDesignViewport(0, 0, 800, 600);

// One update is 10 ms of every clock.
constexpr float kUpdateSeconds = 0.01f;

// The box closes with its sound while the clock passes this window.
constexpr float kBoxSoundAfter = 0.64f;
// The window is one update wide and open at its lower end: in round numbers the clock misses it at
// 0.64 and meets it at 0.65.
constexpr float kBoxSoundUntil = 0.65f;

// The drink id of any treat that is not a cake.
int TreatId(Treat* treat)
{
    if (auto* drink = dynamic_cast<Drink*>(treat))
        return drink->GetId();
    if (auto* cookie = dynamic_cast<Cookie*>(treat))
        return cookie->GetId();
    // Neither a drink nor a cookie, or no treat at all.
    return -1;
}

} // namespace

// A bubble belongs to a customer or to a phone host, and the methods tell the two apart by testing
// which pointer is set.
Bubble::Bubble(Customer* owner) : customer(owner)
{
    indicator = std::make_shared<BubbleIndicator>();
    InitLayout();
}

Bubble::Bubble(PhoneBubbleHost* owner) : phone(owner)
{
    indicator = std::make_shared<BubbleIndicator>();
    InitLayout();
}

Bubble::~Bubble() = default;

// Default places until ApplyTemplate replaces them. Entry i of heartPositions goes with entry i of
// heartSizes.
void Bubble::InitLayout()
{
    heartPositions = {Point(16, 6), Point(-3, 16), Point(-6, 34), Point(-7, 51), Point(-7, 67)};
    heartSizes = {Point(23, 19), Point(21, 17), Point(20, 16), Point(19, 15), Point(18, 15)};
    singleTreatPos = Point(42, 95);
    treatPositions = {Point(42, 95), Point(106, 95)};
}

void Bubble::SetImages(Image* single, Image* doubleItems, Image* singleHl, Image* doubleHl,
                       Image* singleRed, Image* doubleRed, Image* heart, Image* question,
                       Image* menu, Image* restrict)
{
    // All ten images or none: a single missing one returns before anything is changed, so the
    // earlier set stays in use.
    for (Image* image : {single, doubleItems, singleHl, doubleHl, singleRed, doubleRed, heart,
                         question, menu, restrict})
        if (image == nullptr)
            return;
    Clear();
    lookFrames.clear();
    // The order is that of the look numbers: 0 to 2 are plain, highlighted and red for one item, 3
    // to 5 the same for two. UpdateLook counts on these offsets.
    Image* const byLook[] = {single, singleHl, singleRed, doubleItems, doubleHl, doubleRed};
    for (int lookShown = 0; lookShown < kLookNone; ++lookShown) {
        AddImage(byLook[lookShown]);
        lookFrames[lookShown] = lookShown;
    }
    heartImage = heart;
    questionImage = question;
    menuImage = menu;
    restrictImage = restrict;
}

void Bubble::SetMoneyImages(Image* normal, Image* highlighted, int size)
{
    if (normal == nullptr || highlighted == nullptr || size < 0 ||
        size >= static_cast<int>(moneyImages.size()))
        return;
    moneyImages[size] = MoneyPictures{normal, highlighted};
}

void Bubble::SetBoxImages(Image* animation, Image* wall)
{
    boxAnimation = animation;
    boxWall = wall;
}

void Bubble::ApplyTemplate(const BubbleTemplate& layout)
{
    // The lists are emptied first, so a template with five heart positions but four sizes leaves
    // no heart slots at all, not the default ones.
    heartPositions.clear();
    heartSizes.clear();
    treatPositions.clear();
    questionPos = layout.questionPos;
    menuPos = layout.menuPos;
    singleTreatPos = layout.singleTreatPos;
    firstDrinkPos = layout.firstDrinkPos;
    secondDrinkPos = layout.secondDrinkPos;
    boxTreatPos = layout.boxTreatPos;
    boxWallPos = layout.boxBackWall;
    singleRestrictPos = layout.singleRestrict;
    doubleRestrictPos1 = Point(layout.doubleRestrict[0], layout.doubleRestrict[1]);
    doubleRestrictPos2 = Point(layout.doubleRestrict[2], layout.doubleRestrict[3]);
    treatPositions.assign(layout.treatPos.begin(), layout.treatPos.end());
    // Goes through SetBoxTime, so a time of zero or less keeps the earlier one.
    SetBoxTime(layout.boxAnimationTime);
    // A heart slot needs both its place and its size.
    if (layout.heartPositions.size() == layout.heartSizes.size()) {
        heartPositions = layout.heartPositions;
        heartSizes = layout.heartSizes;
    }
}

void Bubble::SetOption(bool on, int n)
{
    // Outside 0 to 2 the whole call is ignored, the on flag included.
    if (n < 0 || n > 2)
        return;
    option = on;
    optionValue = n;
}

void Bubble::SetSingleAnchor(float x, float y)
{
    singleAnchor = Anchor{x, y};
}

void Bubble::SetDoubleAnchor(float x, float y)
{
    doubleAnchor = Anchor{x, y};
}

void Bubble::ApplyLook()
{
    // A bubble without a look stays without one here; only a direct UpdateLook can bring it back.
    if (look == kLookNone)
        return;
    UpdateLook();
    MoveToAnchor(look);
}

void Bubble::MoveToAnchor(int lookShown)
{
    if (lookShown >= 0 && lookShown <= 2)
        SetPosition(singleAnchor.x, singleAnchor.y, false);
    else if (lookShown >= 3 && lookShown <= 5)
        SetPosition(doubleAnchor.x, doubleAnchor.y, false);
}

void Bubble::ShowLookAnimation(int lookShown)
{
    const auto frame = lookFrames.find(lookShown);
    if (frame != lookFrames.end())
        SetAnimation(frame->second);
}

void Bubble::UpdateLook()
{
    // Reset first, so that each early return below leaves the bubble with no look. A phone's
    // bubble, having no customer, ends that way.
    look = kLookNone;
    if (customer == nullptr)
        return;
    const int state = customer->GetState();
    if (state == AWAY1 || state == AWAY2 || state == GONE)
        return;
    const int hearts = customer->GetHearts();
    Zozu* held = GetCustomerFloorServices().GetHeldZozu();
    // Red: upset or down to the last heart, held up by a VIP, or the carried cake not wanted.
    const bool lastHeart = state == UPSET || hearts == 1;
    if (state != MENU && !customer->IsMenuPending()) {
        // A third item waits off the bubble, which keeps its two-item look.
        const int count = std::min(customer->GetTotalOrderItemCount(), kShownItems);
        // With nothing ordered there is no look to show.
        if (count != 1 && count != 2)
            return;
        // Three items count as two, so first is 3: a hovering cake that is wanted gives look 4, an
        // unwanted one 5.
        const int first = count == 1 ? 0 : 3;
        const int plain = first;
        const int highlighted = first + 1;
        const int red = first + 2;
        // The order decides: being held wins over everything, and a hovering cake wins over the
        // last heart, so a wanted one is highlighted even then.
        if (customer->IsHeld())
            look = red;
        else if (held != nullptr && hovered)
            look = customer->WantsTreat(held) ? highlighted : red;
        else
            look = lastHeart ? red : plain;
    } else if (customer->IsHeld()) {
        look = 2;
    } else {
        // While the menu is due only the one-item looks are used, and hovering wins over the last
        // heart.
        look = hovered ? 1 : (lastHeart ? 2 : 0);
    }
    MoveToAnchor(look);
}

void Bubble::Update(const Rect& viewport)
{
    // Done before the base update, so that a changed look already has its own animation when that
    // runs.
    if (look != appliedLook) {
        appliedLook = look;
        ShowLookAnimation(look);
    }
    ImageObjectSingle::Update(viewport);
    if (boxing) {
        // The sound is for customers' bubbles only, and a box time too short for the clock to
        // reach the window ends the boxing without it.
        if (customer != nullptr && boxClock > kBoxSoundAfter && boxClock <= kBoxSoundUntil)
            SoundCommand("PLAY,SOUND_BOXIT,ITER");
        boxClock += kUpdateSeconds;
        if (boxClock >= boxTime) {
            // Cleared before the host is told, so a host that starts a new boxing from the
            // callback does not have it switched off again.
            boxing = false;
            if (phone != nullptr)
                phone->OnBoxingFinished();
        }
    } else if (customer != nullptr && customer->IsAcceptingAnything() && specialPeriod > 0.0f) {
        specialClock += kUpdateSeconds;
        // Keeps the clock below the period without losing the remainder: 1.2 with a period of 0.5
        // becomes 0.2. The test for a period above zero is needed, since subtracting zero would
        // never end. The clock stands still during boxing.
        while (specialClock >= specialPeriod)
            specialClock -= specialPeriod;
    }
    if (indicator->active) {
        if (indicator->elapsed < indicator->duration)
            indicator->elapsed += kUpdateSeconds;
        // Tested after the step, so the countdown ends in the very update that reaches its
        // duration.
        if (indicator->elapsed >= indicator->duration)
            indicator->active = false;
    }
}

void Bubble::StartBoxing()
{
    // A boxing already under way starts over from zero.
    boxing = true;
    boxClock = 0.0f;
}

void Bubble::SetBoxPosition(int x, int y)
{
    boxPosition = Point(x, y);
    if (boxedTreat != nullptr)
        PlaceBoxedTreat();
}

void Bubble::SetBoxTime(float seconds)
{
    if (seconds > 0.0f)
        boxTime = seconds;
}

void Bubble::SetBoxedTreat(Treat* treat)
{
    // The bubble keeps a treat of its own and leaves the caller's alone; null just empties the
    // box.
    boxedTreat.reset();
    if (treat == nullptr)
        return;
    if (auto* cake = dynamic_cast<Zozu*>(treat);
        cake != nullptr && treat->GetTreatType() == kTreatCake)
        boxedTreat = std::make_unique<Zozu>(*cake);
    else
        boxedTreat = std::make_unique<Drink>(TreatId(treat));
    PlaceBoxedTreat();
}

void Bubble::PlaceBoxedTreat()
{
    // Centres the treat on the box point and stands its bottom edge on it. With the box at (100,
    // 200), an offset of (40, 60) and a treat 30 wide and 50 high, it goes to (125, 210). Both
    // callers make sure that boxedTreat is set.
    boxedTreat->SetPosition(boxPosition.mX + boxTreatPos.mX - boxedTreat->GetWidth() / 2,
                            boxPosition.mY + boxTreatPos.mY - boxedTreat->GetHeight(), false);
    boxedTreat->Update(kDesignViewport);
}

void Bubble::StartCountdown(float seconds)
{
    // A running countdown keeps its duration; a further call neither restarts nor lengthens it.
    if (indicator->active)
        return;
    indicator->active = true;
    indicator->duration = seconds;
    warningPending = true;
}

void Bubble::StopCountdown()
{
    indicator->active = false;
    // Running out in Update leaves the elapsed time where it ended; this is where it returns to
    // zero.
    indicator->elapsed = 0.0f;
}

int Bubble::GetSpecialWidth()
{
    return specialImage != nullptr ? specialImage->mWidth : 0;
}

int Bubble::GetSpecialHeight()
{
    // The height is that of one cel, while the width above is the whole image's.
    return specialImage != nullptr ? specialImage->GetCelHeight() : 0;
}

bool Bubble::HasLeft(Customer* someone)
{
    const int state = someone->GetState();
    // AWAY2 does not count as left here, although UpdateLook already gives no look in that state.
    return state == AWAY1 || state == GONE;
}

bool Bubble::HaveAllLeft()
{
    Customer* partner = customer->GetPartner();
    // A missing partner counts as gone, so a single customer decides alone. The customer itself
    // must be set.
    return HasLeft(customer) && (partner == nullptr || HasLeft(partner));
}

bool Bubble::IsShowingOrder()
{
    if (boxing)
        return false;
    // Has to come before HaveAllLeft, which reads the customer that a phone's bubble does not
    // have.
    if (phone != nullptr)
        return true;
    return !HaveAllLeft();
}

Point Bubble::Origin() const
{
    return TruncatedPosition();
}

} // namespace Kite
