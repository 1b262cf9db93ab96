// What one drawing of a bubble shows: the items at their places, the hearts, the money on the
// counter, the check mark, and the pictures that may be missing or odd.
#include "tests/game/customers/bubble/BubbleFixture.h"

namespace BubbleTest {
namespace {

using namespace Kite;
using ImageObjectTest::PixelAt;

using BubbleDraw = BubbleFixture;

// MakeBubble stands the bubble at the single anchor, so this also covers the move: with two items
// wanted, the update and draw in DrawOnce choose look 3 and take the bubble from x 300 to the
// double anchor at 260.
TEST_F(BubbleDraw, ACakeAndADrinkShowAsTwoItems)
{
    auto customer = Waiting();
    Want(*customer);
    GiveDrink(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    auto target = DrawOnce(*bubble);
    EXPECT_EQ(bubble->look, 3);
    EXPECT_TRUE(bubble->IsDouble());
    EXPECT_EQ(bubble->mX, kDoubleX);
    EXPECT_PRED2(Near, PixelAt(*target, kDoubleX + 1, kAnchorY + 1), kDouble);
    // The last column of the 160 wide picture, x 419. A single picture at the same place would end
    // at x 359.
    EXPECT_PRED2(Near, PixelAt(*target, kDoubleX + kDoubleWidth - 1, kAnchorY + 1), kDouble);
    // The cake stands on the first treat place, the drink is centred on the second drink place.
    Treat& cake = *customer->GetOrderItems()[0];
    // A treat place is the middle of the item's lower edge, relative to the bubble's corner: the
    // first place (40, 70) lies at (300, 270) on the target.
    EXPECT_EQ(cake.mX, kDoubleX + 40 - cake.GetWidth() / 2);
    EXPECT_EQ(cake.mY, kAnchorY + 70 - cake.GetHeight());
    EXPECT_FLOAT_EQ(cake.mScale, 0.9f);
    Treat& drink = *customer->GetOrderDrink();
    // A drink place is the drink's centre instead, so half of both sizes comes off: x = 260 + 120
    // - 8 = 372 and y = 200 + 40 - 15 = 225.
    EXPECT_EQ(drink.mX, kDoubleX + 120 - kDrinkWidth / 2);
    EXPECT_EQ(drink.mY, kAnchorY + 40 - kDrinkHeight / 2);
    EXPECT_FLOAT_EQ(drink.mScale, 0.9f);
    EXPECT_PRED2(Near, PixelAt(*target, kDoubleX + 120, kAnchorY + 40), kDrink);
}

TEST_F(BubbleDraw, APairWantingThreeItemsShowsTheTwoCakesAndTheDrinkWaits)
{
    // The leader wants a cake and a drink, its partner a cake: the two-item bubble shows the
    // cakes, and the drink takes the freed place once a cake has been handed over.
    auto customer = Waiting();
    auto* partner = new BubbleCustomer(Template());
    customer->SetPartner(partner);
    Want(*customer);
    Want(*partner);
    GiveDrink(*customer);
    // The leader's total counts the partner's cake too. With fewer than three items nothing would
    // have to wait, so the test stops here if the setup falls short.
    ASSERT_EQ(customer->GetTotalOrderItemCount(), 3);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    auto target = DrawOnce(*bubble);
    EXPECT_EQ(bubble->look, 3);
    EXPECT_TRUE(bubble->IsDouble());
    EXPECT_PRED2(Near, PixelAt(*target, kDoubleX + 1, kAnchorY + 1), kDouble);
    Treat& first = *customer->GetOrderItems()[0];
    Treat& second = *partner->GetOrderItems()[0];
    EXPECT_EQ(first.mX, kDoubleX + 40 - first.GetWidth() / 2);
    EXPECT_EQ(second.mX, kDoubleX + 110 - second.GetWidth() / 2);
    EXPECT_EQ(CountNear(*target, kDrink), 0);

    // One cake and the drink are left, still two items, so the look stays 3.
    partner->CancelOrderCakes();
    target = DrawOnce(*bubble);
    EXPECT_EQ(bubble->look, 3);
    EXPECT_PRED2(Near, PixelAt(*target, kDoubleX + 120, kAnchorY + 40), kDrink);
}

TEST_F(BubbleDraw, ADrinkAloneStandsAtTheFirstDrinkPlace)
{
    auto customer = Waiting();
    GiveDrink(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    auto target = DrawOnce(*bubble);
    EXPECT_EQ(bubble->look, 0);
    EXPECT_FALSE(bubble->IsDouble());
    EXPECT_PRED2(Near, PixelAt(*target, kSingleX + 1, kAnchorY + 1), kSingle);
    Treat& drink = *customer->GetOrderDrink();
    // A lone drink takes firstDrinkPos (30, 40), not singleTreatPos (50, 70): x = 300 + 30 - 8 =
    // 322 and y = 200 + 40 - 15 = 225.
    EXPECT_EQ(drink.mX, kSingleX + 30 - kDrinkWidth / 2);
    EXPECT_EQ(drink.mY, kAnchorY + 40 - kDrinkHeight / 2);
    EXPECT_PRED2(Near, PixelAt(*target, kSingleX + 30, kAnchorY + 40), kDrink);
}

TEST_F(BubbleDraw, OneHeartPerSlotUpToTheHeartsLeft)
{
    // The layout has two slots, so 5 hearts still show 2, while 0 and -1 show none.
    const struct
    {
        int hearts;
        bool flipped;
        int shown;
    } cases[] = {
        {0, false, 0}, {-1, false, 0}, {1, false, 1}, {2, false, 2},
        {5, false, 2}, {1, true, 1},   {5, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hearts << " hearts, flipped " << c.flipped);
        auto customer = Waiting();
        Want(*customer);
        customer->hearts = c.hearts;
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
        bubble->SetFlipped(c.flipped);
        // The heart picture is 10 x 10 but a slot is 12 x 10, so each heart must be stretched to
        // cover its 120 pixels.
        auto target = DrawOnce(*bubble);
        // Slots of 12 x 10 at (5, 5) and (5, 25); flipped, they keep 5 pixels from the right.
        EXPECT_EQ(CountNear(*target, kHeart), c.shown * 12 * 10);
        // Flipping mirrors the slot inside the 100 wide bubble: x = 300 + 100 - 12 - 5 = 383
        // against 305 unflipped. The y values stay at 205 and 225.
        const int x = kSingleX + (c.flipped ? kSingleWidth - 12 - 5 : 5);
        for (int slot = 0; slot < c.shown; ++slot)
            ExpectFilled(*target, x, kAnchorY + 5 + 20 * slot, 12, 10, kHeart);
    }
}

TEST_F(BubbleDraw, HeartListsOfUnequalLengthGiveNoSlots)
{
    auto customer = Waiting();
    Want(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    BubbleTemplate layout = Layout();
    // Two positions now face one size. The expected result is no hearts at all, not one heart for
    // the pair that still matches.
    layout.heartSizes.pop_back();
    bubble->ApplyTemplate(layout);
    auto target = DrawOnce(*bubble);
    EXPECT_EQ(CountNear(*target, kHeart), 0);
    EXPECT_PRED2(Near, PixelAt(*target, kSingleX + 1, kAnchorY + 1), kSingle);
}

TEST_F(BubbleDraw, TheMoneyLeftShowsItsSizeClassStandingOnTheMoneyPoint)
{
    // The amounts sit on both sides of the limits: 24 is still small, 25 to 44 medium, 45 big.
    const struct
    {
        int amount;
        bool hovered;
        int size;
        uint32_t colour;
    } cases[] = {
        {24, false, 0, kMoneySmall}, {25, false, 1, kMoneyMedium}, {44, false, 1, kMoneyMedium},
        {45, false, 2, kMoneyBig},   {45, true, 2, kMoneyHl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << ", hovered " << c.hovered);
        auto customer = Waiting();
        customer->stateQueue = {AWAY1};
        customer->hearts = 0;
        customer->orderValue = c.amount;
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
        // Set directly, because DrawOnce sends no mouse move.
        bubble->moneyHovered = c.hovered;
        auto target = DrawOnce(*bubble);
        // The same formula as for the fixture's pictures: 20 x 10, 30 x 20 and 40 x 30. The money
        // point is the middle of the lower edge, so the big picture starts at (380, 270).
        const int width = 20 + 10 * c.size;
        const int height = 10 + 10 * c.size;
        ExpectFilled(*target, 400 - width / 2, 300 - height, width, height, c.colour);
        // The three highlighted pictures share one colour, so the pointer tells which of them was
        // chosen.
        EXPECT_EQ(bubble->moneyImageShown, c.hovered ? moneyHl[c.size] : money[c.size]);
        // The order's bubble itself is not drawn.
        EXPECT_EQ(CountNear(*target, kSingle), 0);
    }
}

TEST_F(BubbleDraw, TheCheckMarkIsDimmedUnlessTheHeroineHeadsForTheCustomer)
{
    for (const bool heading : {false, true}) {
        SCOPED_TRACE(heading);
        auto customer = Waiting();
        Want(*customer);
        customer->SetClickable(true);
        floor.heroineCustomer = heading ? customer.get() : nullptr;
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
        auto target = DrawOnce(*bubble);
        EXPECT_EQ(bubble->markDimmed, !heading);
        // Half its size, centred on the bubble.
        const uint32_t centre = PixelAt(*target, kSingleX + 50, kAnchorY + 40);
        // The 24 pixel mark is drawn at 12, so it starts 6 pixels left of and above the centre
        // (350, 240). The exact colour of a dimmed mark is left open; it must match neither the
        // full mark nor the plain bubble.
        if (heading)
            ExpectFilled(*target, kSingleX + 50 - 6, kAnchorY + 40 - 6, 12, 12, kMark);
        else
            EXPECT_TRUE(!Near(centre, kMark) && !Near(centre, kSingle)) << std::hex << centre;
    }
}

TEST_F(BubbleDraw, TheMenuSignOrTheQuestionMarkTakeTheItemsPlace)
{
    auto reading = Waiting();
    Want(*reading);
    // Waiting leaves menuPending false, so here the MENU state alone calls for the question mark.
    // The other customer stays IDLE and gets the menu sign through menuPending.
    reading->stateQueue = {MENU};
    auto pending = Waiting();
    pending->menuPending = true;
    Want(*pending);
    const struct
    {
        const char* name;
        BubbleCustomer* customer;
        int x;
        int y;
        int size;
        uint32_t colour;
    } cases[] = {
        {"the menu pending", pending.get(), 40, 20, 24, kMenu},
        {"reading the menu", reading.get(), 30, 30, 20, kQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*c.customer);
        auto target = DrawOnce(*bubble);
        // These signs are placed by their upper left corner, unlike the treats: the menu sign
        // starts at (340, 220), the question mark at (330, 230).
        ExpectFilled(*target, kSingleX + c.x, kAnchorY + c.y, c.size, c.size, c.colour);
        // The wanted cake is not shown.
        EXPECT_EQ(c.customer->GetOrderItems()[0]->mX, 0.0f);
    }
}

TEST_F(BubbleDraw, TheHeldSignStandsOnEachShownItem)
{
    // One item has its sign at (360, 208), two have theirs at (320, 208) and (390, 208). The
    // layout's doubleRestrict holds that pair as a flat list of x, y, x, y.
    const struct
    {
        int cakes;
        std::vector<Point> signs;
    } cases[] = {
        {1, {Point(kSingleX + 60, kAnchorY + 8)}},
        {2, {Point(kDoubleX + 60, kAnchorY + 8), Point(kDoubleX + 130, kAnchorY + 8)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cakes);
        auto customer = Waiting();
        for (int n = 0; n < c.cakes; ++n)
            Want(*customer);
        customer->Hold();
        ASSERT_TRUE(customer->IsHeld());
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
        auto target = DrawOnce(*bubble);
        // Held looks lie 2 above the plain ones: 2 instead of 0 for one item, 5 instead of 3 for
        // two.
        EXPECT_EQ(bubble->look, c.cakes == 1 ? 2 : 5);
        // Counting over the whole target rules out a sign beyond the expected ones: 256 pixels for
        // one item, 512 for two.
        EXPECT_EQ(CountNear(*target, kRestrict), static_cast<int>(c.signs.size()) * 16 * 16);
        for (const Point& sign : c.signs)
            ExpectFilled(*target, sign.mX, sign.mY, 16, 16, kRestrict);
    }
}

TEST_F(BubbleDraw, NothingLeftToWantTurnsTheBubbleIntoTheMoney)
{
    // Nothing wanted and the order not served: both customers are gone and the money shows.
    auto customer = Waiting();
    auto* partner = new BubbleCustomer(Template());
    customer->SetPartner(partner);
    customer->hearts = 0;
    customer->orderValue = 10;
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    // The test never sets GONE itself: the leader starts IDLE, and showing a bubble with an empty
    // order takes both customers away. The value 10 is below 25, so the small money shows.
    auto target = DrawOnce(*bubble);
    EXPECT_EQ(customer->GetState(), GONE);
    EXPECT_EQ(partner->GetState(), GONE);
    EXPECT_EQ(bubble->moneyImageShown, money[0]);
    EXPECT_FALSE(bubble->IsShowingOrder());
    // Served, with nothing left for the partner either: nothing is drawn, nobody leaves.
    auto served = Waiting();
    Want(*served);
    // This order is empty because a wanted cake was cancelled, and the three hearts from Waiting
    // are untouched.
    served->CancelOrderCakes();
    std::unique_ptr<ProbeBubble> quiet = MakeBubble(*served);
    target = DrawOnce(*quiet);
    EXPECT_EQ(served->GetState(), IDLE);
    EXPECT_EQ(CountNear(*target, kBackdrop), 800 * 600);
}

TEST_F(BubbleDraw, ATelephoneBubbleShowsTheOrderWithTheCallersHearts)
{
    TestSupport::FakePhoneBubbleHost phone;
    // MakeBubble needs a customer, so a telephone bubble gets its layout, pictures and place by
    // hand. Its order, phase and hearts come from the host.
    ProbeBubble bubble(&phone);
    bubble.ApplyTemplate(Layout());
    GivePictures(bubble);
    bubble.SetPosition(kSingleX, kAnchorY, false);
    phone.hearts = 1;
    // No order: nothing at all.
    auto target = DrawOnce(bubble);
    EXPECT_EQ(CountNear(*target, kSingle), 0);
    phone.orderTreat = std::make_shared<PictureDrink>(drinkPicture);
    // Phase 0 shows the question mark in place of the treat and holds the hearts back; phase 1
    // brings the treat and the one heart.
    phone.phase = 0;
    target = DrawOnce(bubble);
    ExpectFilled(*target, kSingleX + 30, kAnchorY + 30, 20, 20, kQuestion);
    EXPECT_EQ(CountNear(*target, kHeart), 0);
    phone.phase = 1;
    target = DrawOnce(bubble);
    EXPECT_EQ(CountNear(*target, kQuestion), 0);
    EXPECT_EQ(CountNear(*target, kHeart), 12 * 10);
    // Here the drink stands on singleTreatPos as a cake would, not centred on a drink place: x =
    // 300 + 50 - 8 = 342 and y = 200 + 70 - 30 = 240.
    EXPECT_EQ(phone.orderTreat->mX, kSingleX + 50 - kDrinkWidth / 2);
    EXPECT_EQ(phone.orderTreat->mY, kAnchorY + 70 - kDrinkHeight);
}

TEST_F(BubbleDraw, MissingOrOddPicturesDrawWithoutACrash)
{
    // A clicked money bubble without the big money picture: the money, and no mark by it.
    auto paying = Waiting();
    paying->stateQueue = {AWAY1};
    paying->hearts = 0;
    paying->orderValue = 10;
    paying->SetClickable(true);
    for (const bool anyMoney : {false, true}) {
        SCOPED_TRACE(anyMoney);
        // Built bare, since MakeBubble would supply every money picture. The value 10 asks for the
        // small one, which the first pass lacks and the second has.
        ProbeBubble bubble(paying.get());
        bubble.SetMarkImage(mark);
        if (anyMoney)
            bubble.SetMoneyImages(money[0], moneyHl[0], 0);
        bubble.SetMoneyImages(money[2], nullptr, 2);
        bubble.SetMoneyPosition(400, 300);
        bubble.moneyClicked = true;
        auto target = DrawOnce(bubble);
        EXPECT_EQ(CountNear(*target, kMark), 0);
        EXPECT_EQ(CountNear(*target, kMoneySmall), anyMoney ? 20 * 10 : 0);
    }

    // A special picture of no rows counts as one row.
    auto anything = Waiting();
    Want(*anything);
    anything->acceptAnything = true;
    std::unique_ptr<ProbeBubble> special = MakeBubble(*anything);
    MemoryImage* strip = Solid(20, 30, kRestrict);
    // The row count divides the strip's height into cels, so 0 needs its own rule: taken as one
    // row, the cel is the full 30 pixels.
    strip->mRows = 0;
    special->SetSpecialImage(strip);
    EXPECT_EQ(special->GetSpecialHeight(), 30);
    auto target = DrawOnce(*special);
    // The special picture stands on the single treat place, starting at (340, 240).
    ExpectFilled(*target, kSingleX + 50 - 10, kAnchorY + 70 - 30, 20, 30, kRestrict);

    // A third cake waits its turn: the two-item bubble shows the first two.
    auto hungry = Waiting();
    for (int n = 0; n < 3; ++n)
        Want(*hungry);
    std::unique_ptr<ProbeBubble> three = MakeBubble(*hungry);
    target = DrawOnce(*three);
    EXPECT_EQ(three->look, 3);
    const auto& cakes = hungry->GetOrderItems();
    EXPECT_EQ(cakes[0]->mX, kDoubleX + 40 - cakes[0]->GetWidth() / 2);
    EXPECT_EQ(cakes[1]->mX, kDoubleX + 110 - cakes[1]->GetWidth() / 2);
    // Drawing gives a shown cake its position, so 0 means that the third was not placed.
    EXPECT_EQ(cakes[2]->mX, 0.0f);
}

} // namespace
} // namespace BubbleTest
