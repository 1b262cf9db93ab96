// The bubble under the mouse: the money on the counter, clicks that count as the customer's,
// and the telephone's bubble.
#include "tests/game/customers/bubble/BubbleFixture.h"

#include "framework/widgets/MouseClickCode.h"

namespace BubbleTest {
namespace {

using namespace Kite;

const std::string kCheckMark = "PLAY,SOUND_GALOCHKA,ITER";

class BubbleInput : public BubbleFixture
{
protected:
    // A customer who has left 30 in money (the medium picture, 30 x 20 standing on (400, 300)),
    // drawn once.
    std::unique_ptr<BubbleCustomer> Paying()
    {
        auto customer = Waiting();
        // Replaces the IDLE state from Waiting. No order is filled in: the state, the missing
        // hearts and the value are enough for the money to show.
        customer->stateQueue = {AWAY1};
        customer->hearts = 0;
        // Between the limits 25 and 45, hence size class 1.
        customer->orderValue = 30;
        customer->SetSpotIndex(3);
        return customer;
    }
};

TEST_F(BubbleInput, OnlyTheMoneyPictureIsHitWhileItShows)
{
    auto customer = Paying();
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    // The draw comes first because it picks the money picture; the assertion makes sure it is the
    // one the cases are measured on.
    DrawOnce(*bubble);
    ASSERT_EQ(bubble->moneyImageShown, money[1]);
    // The picture spans x 385 to 415 and y 280 to 300. Both far edges count as hits, although the
    // last pixel drawn is (414, 299); one step further, at 416 or 301, is a miss.
    const struct
    {
        int x;
        int y;
        bool hit;
    } cases[] = {
        {385, 280, true},
        {415, 300, true},
        {400, 290, true},
        {384, 290, false},
        {416, 290, false},
        {400, 279, false},
        {400, 301, false},
        // The bubble's own rectangle no longer counts.
        {kSingleX + 10, kAnchorY + 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // HitTest also sets the cursor, to 1 on a hit, and leaves it alone on a miss. The reset
        // keeps an earlier hit from showing through.
        mApp.mCursorKind = 0;
        EXPECT_EQ(bubble->HitTest(c.x, c.y), c.hit);
        EXPECT_EQ(mApp.mCursorKind, c.hit ? 1 : 0);
    }
}

TEST_F(BubbleInput, AClickOnTheMoneySendsTheHeroineForIt)
{
    auto customer = Paying();
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    DrawOnce(*bubble);
    EXPECT_FALSE(bubble->OnMouseDown(300, 500, MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(floor.messages.empty());
    EXPECT_FALSE(customer->IsMarked());
    // A repeated click is not swallowed: each one sends its own message and plays the check mark
    // sound again.
    for (int click = 1; click <= 2; ++click) {
        EXPECT_TRUE(bubble->OnMouseDown(400, 290, MOUSE_BUTTON_LEFT));
        ASSERT_EQ(floor.messages.size(), static_cast<size_t>(click));
        const TMMessage& message = *floor.messages.back();
        EXPECT_EQ(message.action, kMessageActionTakeMoney);
        EXPECT_EQ(message.index, 3);
        EXPECT_EQ(message.customer, customer.get());
        EXPECT_EQ(message.type, kMessageTypeCustomer);
        EXPECT_EQ(message.destination, kMessageDestinationHeroine);
    }
    EXPECT_TRUE(customer->IsMarked());
    EXPECT_TRUE(bubble->moneyClicked);
    EXPECT_EQ(CountSound(kCheckMark), 2);
    // The mark stands by the money, at half its size.
    floor.heroineCustomer = customer.get();
    // With the heroine now heading for this customer the mark is drawn undimmed, which the exact
    // colour check needs.
    auto target = DrawOnce(*bubble);
    // (400 + 15 - 20 - 6, 300 + 10 - 30 - 6) for the medium money beside the big one.
    ExpectFilled(*target, 389, 274, 12, 12, kMark);
    // A box on the way takes no click.
    bubble->StartBoxing();
    // The same point was a hit before boxing began.
    EXPECT_FALSE(bubble->OnMouseDown(400, 290, MOUSE_BUTTON_LEFT));
    EXPECT_EQ(floor.messages.size(), 2u);
}

TEST_F(BubbleInput, AClickOnAWaitingCustomersBubbleIsTheCustomersClick)
{
    auto customer = Waiting();
    Want(*customer);
    customer->SetSpotIndex(1);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    DrawOnce(*bubble);
    EXPECT_FALSE(bubble->OnMouseDown(700, 500, MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(floor.messages.empty());
    // On the bubble's pixels, but not the customer's: the customer's answer.
    EXPECT_FALSE(bubble->OnMouseDown(kSingleX + 10, kAnchorY + 10, MOUSE_BUTTON_LEFT));
    // The false return does not mean that the click was lost: a message reached the floor and the
    // customer is marked.
    ASSERT_EQ(floor.messages.size(), 1u);
    EXPECT_EQ(floor.messages[0]->action, kMessageActionClick);
    EXPECT_EQ(floor.messages[0]->index, 1);
    EXPECT_TRUE(customer->IsMarked());
}

TEST_F(BubbleInput, HoveringTheBubbleHighlightsItAndShowsTheHand)
{
    auto customer = Waiting();
    Want(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    DrawOnce(*bubble);
    mApp.mCursorKind = 0;
    // A move on the bubble returns true, sets hovered and asks for cursor 1. A move off it clears
    // hovered but leaves the cursor as it was, hence the reset in between.
    EXPECT_TRUE(bubble->OnMouseMove(kSingleX + 10, kAnchorY + 10));
    EXPECT_TRUE(bubble->hovered);
    EXPECT_EQ(mApp.mCursorKind, 1);
    mApp.mCursorKind = 0;
    EXPECT_FALSE(bubble->OnMouseMove(700, 500));
    EXPECT_FALSE(bubble->hovered);
    EXPECT_EQ(mApp.mCursorKind, 0);
    // Once the customer has left, the big money picture's place is the hovered one.
    customer->stateQueue = {AWAY1};
    // The 40 x 30 big picture would cover y 270 to 300, so 275 is inside and 269 just above it. No
    // draw has followed the change of state, so hovering does not wait for the money to be drawn.
    bubble->OnMouseMove(400, 275);
    EXPECT_TRUE(bubble->moneyHovered);
    bubble->OnMouseMove(400, 269);
    EXPECT_FALSE(bubble->moneyHovered);
}

TEST_F(BubbleInput, ATelephoneClickPostsTheRequestOnlyForAnOrderThatTakesClicks)
{
    // A request needs both an order and the host's consent, so one case in four posts it.
    const struct
    {
        bool order;
        bool accepts;
        int requests;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << ", accepts " << c.accepts);
        TestSupport::FakePhoneBubbleHost phone;
        ProbeBubble bubble(&phone);
        GivePictures(bubble);
        bubble.SetPosition(kSingleX, kAnchorY, false);
        bubble.Update(ImageObjectTest::kDesign);
        if (c.order)
            phone.orderTreat = std::make_shared<PictureDrink>(drinkPicture);
        phone.acceptsClick = c.accepts;
        EXPECT_FALSE(bubble.OnMouseDown(700, 500, MOUSE_BUTTON_LEFT));
        EXPECT_EQ(phone.Count("PostRequest"), 0);
        // The bubble takes the click in all four cases, returning true even when it posts nothing.
        EXPECT_TRUE(bubble.OnMouseDown(kSingleX + 1, kAnchorY + 1, MOUSE_BUTTON_LEFT));
        EXPECT_EQ(phone.Count("PostRequest"), c.requests);
        EXPECT_TRUE(floor.messages.empty());
    }
}

TEST_F(BubbleInput, ATelephoneBubbleTurnsRedForTheWrongCake)
{
    TestSupport::FakePhoneBubbleHost phone;
    ProbeBubble bubble(&phone);
    GivePictures(bubble);
    bubble.SetPosition(kSingleX, kAnchorY, false);
    bubble.Update(ImageObjectTest::kDesign);
    std::shared_ptr<Zozu> ordered = Cake(1);
    phone.orderTreat = ordered;
    // A separate object made like the ordered cake, so the match cannot rest on comparing
    // pointers.
    std::unique_ptr<Zozu> same = Cake(1);
    std::unique_ptr<Zozu> other = Cake(2);
    // Look 0 is the bubble at rest, 1 highlighted, 2 red. One bubble runs through the cases in
    // order, so the last also shows that red is dropped once the mouse is over neither bubble nor
    // telephone, even with the wrong cake still held.
    const struct
    {
        const char* name;
        Zozu* held;
        int x;
        bool onPhone;
        int look;
    } cases[] = {
        {"over it, empty hands", nullptr, kSingleX + 1, false, 1},
        {"over it, the ordered cake", same.get(), kSingleX + 1, false, 1},
        {"over it, another cake", other.get(), kSingleX + 1, false, 2},
        {"over the telephone, another cake", other.get(), 700, true, 2},
        {"elsewhere", other.get(), 700, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        floor.heldZozu = c.held;
        phone.hit = c.onPhone;
        mApp.mCursorKind = 0;
        // Over the telephone the bubble turns red, yet the move returns false and the cursor stays
        // at 0: these two follow the bubble's own picture.
        EXPECT_EQ(bubble.OnMouseMove(c.x, kAnchorY + 1), c.x == kSingleX + 1);
        EXPECT_EQ(bubble.phoneLook, c.look);
        // The picture changes within the move itself, as no update runs before this check.
        EXPECT_EQ(bubble.mCurrentAnimation, c.look);
        EXPECT_EQ(mApp.mCursorKind, c.x == kSingleX + 1 ? 1 : 0);
    }
}

} // namespace
} // namespace BubbleTest
