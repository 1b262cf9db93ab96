// Which look the bubble takes from its customer's state, patience, order and the heroine's
// cake, and where each look stands.
#include "tests/game/customers/bubble/BubbleFixture.h"

#include <string>

namespace BubbleTest {
namespace {

using namespace Kite;

// A customer whose answers to the bubble's questions are scripted.
class ScriptedCustomer : public Customer
{
public:
    using Customer::Customer;

    // The defaults describe a customer that gives look 0: IDLE, three hearts, one item, no menu
    // and not held up. A test therefore changes just the answers it is about, and the rest cannot
    // push the bubble to another look.
    int state = IDLE;
    int heartsLeft = 3;
    bool menu = false;
    int items = 1;
    bool heldUp = false;
    bool wants = true;

    // The bubble asks through these virtual calls, so the scripted values decide the look while
    // the base class's own state queue and hearts stay untouched. WantsTreat ignores which treat
    // it is given and answers the same for any of them.
    int GetState() override { return state; }
    int GetHearts() override { return heartsLeft; }
    bool IsMenuPending() override { return menu; }
    int GetTotalOrderItemCount() override { return items; }
    bool IsHeld() override { return heldUp; }
    bool WantsTreat(Treat*) override { return wants; }
};

using BubbleLook = BubbleFixture;

// Looks 0 to 2 belong to the single bubble and 3 to 5 to the double one, in the same order: plain,
// a welcome hover, then refused or out of patience. An unwanted cake over two items is thus 3 + 2
// = 5. Look 6 means nothing to show.
TEST_F(BubbleLook, FollowsTheCustomerAndTheCarriedCake)
{
    // Rows that set two conditions at once fix which one wins. Being held up beats a wanted cake
    // (2, not 1), a wanted cake beats the last heart (1, not 2), and a pending menu keeps an upset
    // customer with two items on the single bubble (2, not 5). Reading the menu shows a bubble
    // even with no items, where a waiting customer would give 6.
    const struct
    {
        const char* name;
        int state;
        int hearts;
        int items;
        bool heldUp;
        bool carried;
        bool hovered;
        bool wanted;
        bool menuPending;
        int look;
    } cases[] = {
        {"one item", IDLE, 3, 1, false, false, false, true, false, 0},
        {"two items", IDLE, 3, 2, false, false, false, true, false, 3},
        {"the last heart, nothing carried", IDLE, 1, 1, false, false, false, true, false, 2},
        {"the last heart, two items", IDLE, 1, 2, false, false, false, true, false, 5},
        {"upset", UPSET, 3, 1, false, false, false, true, false, 2},
        {"held up by a VIP", IDLE, 3, 1, true, true, true, true, false, 2},
        {"held up, two items", IDLE, 3, 2, true, false, false, true, false, 5},
        {"a wanted cake over it", IDLE, 3, 1, false, true, true, true, false, 1},
        {"a wanted cake over two items", IDLE, 3, 2, false, true, true, true, false, 4},
        {"an unwanted cake over it", IDLE, 3, 1, false, true, true, false, false, 2},
        {"an unwanted cake over two items", IDLE, 3, 2, false, true, true, false, false, 5},
        {"a cake carried, not over it", IDLE, 3, 1, false, true, false, false, false, 0},
        {"hovered with empty hands", IDLE, 3, 1, false, false, true, true, false, 0},
        {"a wanted cake over the last heart", IDLE, 1, 1, false, true, true, true, false, 1},
        {"nothing wanted", IDLE, 3, 0, false, false, false, true, false, 6},
        {"three items: two shown, one waits", IDLE, 3, 3, false, false, false, true, false, 3},
        {"reading the menu", MENU, 3, 0, false, false, false, true, false, 0},
        {"reading the menu, hovered", MENU, 3, 0, false, true, true, false, false, 1},
        {"reading the menu, held up", MENU, 3, 0, true, false, true, true, false, 2},
        {"reading the menu, the last heart", MENU, 1, 0, false, false, false, true, false, 2},
        {"the menu pending", IDLE, 3, 0, false, false, false, true, true, 0},
        {"the menu pending, upset", UPSET, 3, 2, false, false, false, true, true, 2},
        {"walking out", AWAY1, 3, 1, false, false, false, true, false, 6},
        {"leaving angry", AWAY2, 3, 1, false, false, false, true, false, 6},
        {"gone", GONE, 3, 1, false, false, false, true, false, 6},
    };
    std::unique_ptr<Zozu> cake = Cake();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCustomer customer(Template());
        customer.state = c.state;
        customer.heartsLeft = c.hearts;
        customer.items = c.items;
        customer.heldUp = c.heldUp;
        customer.wants = c.wanted;
        customer.menu = c.menuPending;
        // The floor outlives the loop pass, so the pointer is written for every row; a row with
        // empty hands must clear the cake that an earlier row left there.
        floor.heldZozu = c.carried ? cake.get() : nullptr;
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(customer);
        bubble->hovered = c.hovered;
        bubble->UpdateLook();
        EXPECT_EQ(bubble->look, c.look);
    }
}

TEST_F(BubbleLook, EachLookStandsAtItsAnchor)
{
    const struct
    {
        int items;
        float x;
    } cases[] = {{1, kSingleX}, {2, kDoubleX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        ScriptedCustomer customer(Template());
        customer.items = c.items;
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(customer);
        // Starting from the origin makes the coordinates checked below the work of UpdateLook,
        // which moves the bubble to the anchor of the look it has just chosen.
        bubble->SetPosition(0, 0, false);
        bubble->UpdateLook();
        EXPECT_EQ(bubble->mX, c.x);
        EXPECT_EQ(bubble->mY, kAnchorY);
        // The look's picture shows from the next update on.
        bubble->Update(ImageObjectTest::kDesign);
        EXPECT_EQ(bubble->appliedLook, bubble->look);
        EXPECT_EQ(bubble->GetWidth(), c.items == 1 ? kSingleWidth : kDoubleWidth);
    }
    // Nothing to show leaves the bubble where it stands.
    ScriptedCustomer customer(Template());
    // With no items an IDLE customer gets look 6, which has no anchor of its own, so neither call
    // below may move the bubble from (5, 6).
    customer.items = 0;
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(customer);
    bubble->SetPosition(5, 6, false);
    bubble->ApplyLook();
    bubble->UpdateLook();
    EXPECT_EQ(bubble->mX, 5.0f);
    EXPECT_EQ(bubble->mY, 6.0f);
}

} // namespace
} // namespace BubbleTest
