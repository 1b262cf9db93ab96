// A customer's own drawing and mouse handling: when it shows, what a click posts, what it
// answers, and the hand over it.
#include "tests/game/customers/bubble/BubbleFixture.h"

#include "framework/widgets/MouseClickCode.h"

namespace BubbleTest {
namespace {

using namespace Kite;

// Counted through CountSound to tell how many check marks were set: two when a click marks both
// partners, none for a tap-only click.
const std::string kServedCheckMark = "PLAY,SOUND_GALOCHKA,ITER";
// The colour of the customers' fixture's strips.
constexpr uint32_t kStrip = 0xFF804020;

class CustomerInput : public BubbleFixture
{
protected:
    // A customer standing at (100, 100), laid out by one update.
    std::unique_ptr<BubbleCustomer> Standing(int x = 100)
    {
        auto customer = Waiting();
        customer->SetPosition(x, 100, false);
        // Without this update the customer would have its position but not yet the layout that the
        // hit tests and drawing below rely on.
        customer->Update(ImageObjectTest::kDesign);
        return customer;
    }
};

// One click yields one message per partner, the clicked one first, and each message is chosen from
// that customer's own menu progress and not from the partner's.
TEST_F(CustomerInput, AClickOnAFollowerClicksItsLeaderToo)
{
    auto leader = Standing();
    auto* follower = new BubbleCustomer(Template());
    GiveStrips(*follower);
    leader->SetPartner(follower);
    // Different spot indexes let the messages show whose spot they carry: 2 for the follower and 1
    // for the leader.
    leader->SetSpotIndex(1);
    follower->SetSpotIndex(2);
    follower->OnMouseDown(0, 0, MOUSE_BUTTON_LEFT);
    // The follower still has to read the menu and asks for it; the leader, who has read it,
    // asks to be served.
    ASSERT_EQ(floor.messages.size(), 2u);
    EXPECT_EQ(floor.messages[0]->customer, follower);
    EXPECT_EQ(floor.messages[0]->action, kMessageActionMenu);
    EXPECT_EQ(floor.messages[0]->index, 2);
    EXPECT_EQ(floor.messages[1]->customer, leader.get());
    EXPECT_EQ(floor.messages[1]->action, kMessageActionClick);
    EXPECT_EQ(floor.messages[1]->index, 1);
    EXPECT_TRUE(follower->IsMarked());
    EXPECT_TRUE(leader->IsMarked());
    EXPECT_EQ(CountSound(kServedCheckMark), 2);
    // Asked once, the menu is not asked for again: the next click asks for service for both.
    follower->OnMouseDown(0, 0, MOUSE_BUTTON_LEFT);
    // Two more messages join the first two, since the list is not cleared between the clicks;
    // entries 2 and 3 belong to the second click.
    ASSERT_EQ(floor.messages.size(), 4u);
    EXPECT_EQ(floor.messages[2]->action, kMessageActionClick);
    EXPECT_EQ(floor.messages[3]->action, kMessageActionClick);
}

TEST_F(CustomerInput, ATapOnlyClickAsksToBeServedAndLeavesNoMark)
{
    auto customer = Standing();
    // A customer from Standing already asks for service on a plain click, as the leader does in
    // the test above. Clearing the flag makes the tap state the reason for the service request
    // here.
    customer->menuRequested = false;
    customer->SetTapState(true, 0);
    customer->OnMouseDown(105, 110, MOUSE_BUTTON_LEFT);
    ASSERT_EQ(floor.messages.size(), 1u);
    EXPECT_EQ(floor.messages[0]->action, kMessageActionClick);
    EXPECT_FALSE(customer->IsMarked());
    EXPECT_EQ(CountSound(kServedCheckMark), 0);
}

TEST_F(CustomerInput, TheClickIsTakenOnlyForTheLeftButtonOnItsPixels)
{
    // The strip is 20 pixels wide and starts at x 100, so 105 lies on it and 130 beside it. The
    // third row shows that CLICK_LEFT is a different code from MOUSE_BUTTON_LEFT and does not
    // count as the left button.
    const struct
    {
        const char* name;
        int x;
        int button;
        bool taken;
    } cases[] = {
        {"left button on it", 105, MOUSE_BUTTON_LEFT, true},
        {"right button on it", 105, MOUSE_BUTTON_RIGHT, false},
        {"a left click code on it", 105, CLICK_LEFT, false},
        {"left button beside it", 130, MOUSE_BUTTON_LEFT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The floor is shared by all rows, so its messages are dropped before each one; otherwise
        // the count of one below would hold for the first row alone. The customer is new each time
        // and starts unmarked.
        floor.messages.clear();
        auto customer = Standing();
        EXPECT_EQ(customer->OnMouseDown(c.x, 110, c.button), c.taken);
        // The request goes out whatever the answer.
        EXPECT_EQ(floor.messages.size(), 1u);
        EXPECT_TRUE(customer->IsMarked());
    }
}

TEST_F(CustomerInput, TheHandShowsOverTheCustomerOrItsPartner)
{
    auto leader = Standing();
    auto* follower = new BubbleCustomer(Template());
    GiveStrips(*follower);
    // Leader at 100 and partner at 200 leave a gap between their strips, and x 150 falls into it.
    follower->SetPosition(200, 100, false);
    follower->Update(ImageObjectTest::kDesign);
    leader->SetPartner(follower);
    const struct
    {
        const char* name;
        int x;
        bool hit;
    } cases[] = {
        {"on the leader", 105, true}, {"on the partner", 205, true}, {"beside", 150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each move, so that a 1 read afterwards was set by this move and not left
        // over from the row before.
        mApp.mCursorKind = 0;
        EXPECT_EQ(leader->OnMouseMove(c.x, 110), c.hit);
        EXPECT_EQ(leader->HitTest(c.x, 110), c.hit);
        EXPECT_EQ(mApp.mCursorKind, c.hit ? 1 : 0);
    }
    // The partner stays as it was. The same point on the leader that hit above must now miss and
    // leave the cursor alone.
    leader->stateQueue = {GONE};
    mApp.mCursorKind = 0;
    EXPECT_FALSE(leader->OnMouseMove(105, 110));
    EXPECT_EQ(mApp.mCursorKind, 0);
    // A customer who has left is no longer drawn: it hides nothing below it (the money it
    // left on the counter), while its partner still standing is hit.
    EXPECT_FALSE(leader->HitTest(105, 110));
    EXPECT_TRUE(leader->HitTest(205, 110));
}

TEST_F(CustomerInput, ACustomerShowsUntilItIsGone)
{
    // Three rules meet here. GONE hides the customer even with a cake wanted; a follower vanishes
    // as soon as it walks out, while a customer without a leader is still drawn in AWAY1; and once
    // the animation has finished, a customer shows only while a cake is wanted.
    const struct
    {
        const char* name;
        int state;
        bool follower;
        bool playing;
        bool cakeWanted;
        bool shown;
    } cases[] = {
        {"waiting", IDLE, false, true, false, true},
        {"gone", GONE, false, true, true, false},
        {"walking out", AWAY1, false, true, false, true},
        {"a follower walking out", AWAY1, true, true, true, false},
        {"a follower leaving angry", AWAY2, true, true, true, false},
        {"a waiting follower", IDLE, true, true, false, true},
        {"finished with nothing wanted", IDLE, false, false, false, false},
        {"finished with a cake wanted", IDLE, false, false, true, true},
        {"a finished follower whose leader wants a cake", IDLE, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The leader waits at x 300, clear of the follower at 100. If drawing the follower also
        // drew the leader, the count would be 1200 pixels instead of 600.
        auto leader = Standing(300);
        BubbleCustomer* shown = leader.get();
        if (c.follower) {
            auto* follower = new BubbleCustomer(Template());
            GiveStrips(*follower);
            leader->SetPartner(follower);
            follower->SetPosition(100, 100, false);
            follower->Update(ImageObjectTest::kDesign);
            shown = follower;
        } else {
            leader->SetPosition(100, 100, false);
            leader->Update(ImageObjectTest::kDesign);
        }
        // The wish is given to the leader even when the follower is drawn, because a finished
        // follower stays visible on its leader's account.
        if (c.cakeWanted)
            Want(*leader);
        // State and playing flag are written after the last Update, so nothing can advance them
        // before Draw reads them.
        shown->stateQueue = {c.state};
        shown->mPlaying = c.playing;
        auto target = ImageObjectTest::Target(800, 600, kBackdrop);
        Graphics g(target.get());
        shown->Draw(&g);
        // A full strip is 20 * 30 = 600 pixels; a partly drawn or doubled one fails as surely as a
        // missing one.
        EXPECT_EQ(CountNear(*target, kStrip), c.shown ? 20 * 30 : 0);
    }
}

TEST_F(CustomerInput, TheCustomerDrawsWhatItHoldsAndTellsItsBubbleTheBoxPoint)
{
    auto customer = Standing();
    // The bubble has to exist before SetBoxPoint is called, as the customer passes the point on to
    // it.
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    customer->SetBoxPoint(450, 380);
    EXPECT_EQ(customer->GetBoxPoint(), Point(450, 380));
    EXPECT_EQ(bubble->boxPosition, Point(450, 380));
    PictureDrink held(drinkPicture);
    // Placed far from the customer at x 100, the drink cannot cover the strip, so both can be
    // checked in full on one picture.
    held.SetPosition(500, 100, true);
    customer->SetHeldObject(&held);
    auto target = ImageObjectTest::Target(800, 600, kBackdrop);
    Graphics g(target.get());
    customer->Draw(&g);
    ExpectFilled(*target, 500, 100, kDrinkWidth, kDrinkHeight, kDrink);
    EXPECT_EQ(CountNear(*target, kStrip), 20 * 30);
}

} // namespace
} // namespace BubbleTest
