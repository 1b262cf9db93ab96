// The phone: its rings, the answered order with its bubble, the caller's hearts, the delivery
// and its booking, and what the order bubble asks of it.
#include "tests/game/shopfloor/phone_tv/PhoneTvFixture.h"

#include "game/customers/Bubble.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/TMMessage.h"

#include <algorithm>

namespace {

using namespace PhoneTv;

// Takes one phone through calls that ring out, are answered, are delivered, are replaced or cost
// the caller all hearts, and checks the money, the sounds and the heroine's queue after each. A
// call starts with StartRinging, a click turns it into an open order with a bubble, and PutTreat
// or the last lost heart closes it. Time passes in updates of 0.01 s, so 100 updates make a
// second. The bubble's place and layer come from the shared equipment manager, which the fixture
// sets and puts back.
constexpr int kPhoneX = 200;
constexpr int kPhoneY = 100;
constexpr int kPhoneWidth = 60;
constexpr int kPhoneHeight = 80;
// Inside the phone, and beside it.
constexpr int kOnX = 230;
constexpr int kOnY = 140;
constexpr int kOffX = 50;
constexpr int kOffY = 50;

// Holds a phone with one resting and four ring pictures, and a default order. The tests reach the
// phone's timers and results directly, so they need no drawing except where the ring pictures are
// chosen.
class PhoneTest : public PhoneTvTest
{
protected:
    void SetUp() override
    {
        PhoneTvTest::SetUp();
        Kite::EquipmentManager* manager = Kite::EquipmentManager::Instance();
        // The bubble's place and layer differ from the phone's own place, so a bubble put at the
        // phone would be noticed.
        manager->orderPhoneX = 320;
        manager->orderPhoneY = 40;
        manager->phoneLayer = 7;
        mPhone = std::make_unique<Kite::Phone>(0, 0);
        // The resting picture and four ring pictures.
        std::vector<Kite::Image*> pictures;
        for (uint32_t colour : {0xFF303030u, 0xFF503030u, 0xFF305030u, 0xFF303050u, 0xFF505030u})
            pictures.push_back(Solid(kPhoneWidth, kPhoneHeight, colour));
        mPhone->AddImages(pictures);
        mPhone->SetXY(kPhoneX, kPhoneY);
        mPhone->SetNodeIds({4});
        mPhone->Update(kDesign);
        mCake = Order(kSquare);
    }
    // The phone goes first, while the base game still stands; as a member it would otherwise
    // outlive the base TearDown. The manager is shared between tests, so its place and layer are
    // set back too.
    void TearDown() override
    {
        mPhone.reset();
        Kite::EquipmentManager* manager = Kite::EquipmentManager::Instance();
        manager->orderPhoneX = manager->orderPhoneY = 0;
        manager->phoneLayer = -1;
        PhoneTvTest::TearDown();
    }

    static std::shared_ptr<Kite::Zozu> Order(int layer, int frosting = kCream)
    {
        return std::shared_ptr<Kite::Zozu>(Frosted(layer, frosting));
    }
    // Sets the values that the phone's clock and pay depend on: the hearts at the start, the
    // seconds of grace before the first heart is at risk, the seconds per heart after that, and
    // the tip for each heart left.
    static Kite::CustomerTemplate Caller(int heartStart, int menuRate, float heartRate, int tip)
    {
        Kite::CustomerTemplate caller;
        caller.heartStart = heartStart;
        caller.menuRate = menuRate;
        caller.heartRate = heartRate;
        caller.tip = tip;
        return caller;
    }

    // A ringing call answered by a click on the phone.
    void Answer(const std::shared_ptr<Kite::Zozu>& cake, const Kite::CustomerTemplate& caller)
    {
        // The caller must be known before the click, because the answered order starts with that
        // caller's hearts and grace. A failed ASSERT in here leaves this helper alone, and the
        // calling test goes on.
        mPhone->SetCaller(caller);
        ASSERT_TRUE(mPhone->StartRinging(cake));
        ASSERT_TRUE(mPhone->OnMouseDown(kOnX, kOnY, 0));
        ASSERT_TRUE(mPhone->HasOpenOrder());
    }

    std::unique_ptr<Kite::Phone> mPhone;
    // A square cake with cream, worth 20. It is shared with the phone, so a test can check that
    // GetOrder returns this very object.
    std::shared_ptr<Kite::Zozu> mCake;
};

TEST_F(PhoneTest, ACallRingsOutAfterSixRingsAndKeepsItsOrderForTheAnswer)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(mPhone->StartRinging(mCake));
    // The refused call must not touch the order either, which the next check shows.
    EXPECT_FALSE(mPhone->StartRinging(Order(kRound))) << "refused while ringing";
    EXPECT_EQ(mPhone->GetOrder(), mCake);
    TakeCommands();

    // Six rings of four seconds: 2400 updates, give or take the float sum.
    RunUpdates(*mPhone, 2395);
    EXPECT_TRUE(mPhone->IsWorking());
    EXPECT_TRUE(TakeCommands().empty());
    RunUpdates(*mPhone, 10);
    EXPECT_FALSE(mPhone->IsWorking()) << "rung out";
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"STOP,ZVYAK_ZVYAK"});
    EXPECT_EQ(mPhone->mCurrentAnimation, 0);
    EXPECT_EQ(mPhone->GetOrder(), mCake);
    EXPECT_FALSE(mPhone->HasOpenOrder());

    // The silent phone still answers the kept order.
    Kite::MessageRouter::Instance()->ready = true;
    ASSERT_TRUE(mPhone->OnMouseDown(kOnX, kOnY, 0));
    // The stop is sent again although the phone has already gone silent, so answering does not
    // depend on the ring still running.
    EXPECT_EQ(TakeCommands(),
              (std::vector<std::string>{"STOP,ZVYAK_ZVYAK", "PLAY,SOUND_PHONEORDER"}));
    EXPECT_TRUE(mPhone->HasOpenOrder());
    EXPECT_FALSE(Kite::MessageRouter::Instance()->ready) << "the click's mouse-up must not walk";
    EXPECT_TRUE(Heroine()->actions.empty()) << "answering sends nobody";
    ASSERT_NE(mPhone->bubble, nullptr);
    EXPECT_TRUE(mPhone->bubble->IsPhoneBubble());
    EXPECT_FLOAT_EQ(mPhone->bubble->mX, 320.0f);
    EXPECT_FLOAT_EQ(mPhone->bubble->mY, 40.0f);
    EXPECT_TRUE(screen->mDrawList.Contains(mPhone->bubble)) << "added at once";
    EXPECT_EQ(screen->mDrawList.GetLayer(mPhone->bubble), 7);
}

TEST_F(PhoneTest, ClicksOnThePhone)
{
    EXPECT_FALSE(mPhone->OnMouseDown(kOffX, kOffY, 0)) << "beside it, without a bubble";
    EXPECT_TRUE(mPhone->OnMouseDown(kOnX, kOnY, 0)) << "no call: taken, nothing happens";
    EXPECT_FALSE(mPhone->HasOpenOrder());
    EXPECT_TRUE(TakeCommands().empty());

    Answer(mCake, Caller(3, 1, 2.0f, 1));
    TakeCommands();
    // A new call rings during the open order; a click stops it and sends the heroine.
    ASSERT_TRUE(mPhone->StartRinging(mCake));
    ASSERT_TRUE(mPhone->OnMouseDown(kOnX, kOnY, 0));
    EXPECT_FALSE(mPhone->IsWorking());
    // With an order open the click sends no ring stop and no answer sound, just the tick of a
    // posted request.
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_GALOCHKA,ITER"});
    ASSERT_EQ(Heroine()->actions.size(), 1u);
    const Kite::TMMessage& posted = *Heroine()->actions.front();
    EXPECT_EQ(posted.equipment, mPhone.get());
    EXPECT_EQ(posted.type, Kite::kMessageTypeEquipment);
    EXPECT_EQ(posted.destination, Kite::kMessageDestinationHeroine);
    EXPECT_EQ(posted.action, Kite::kMessageActionHandOver);
    EXPECT_EQ(posted.index, 0);
    EXPECT_EQ(posted.nodeIds, std::vector<int>{4});
    EXPECT_TRUE(mPhone->selected);
}

// Works out the updates on which hearts should fall with the same float steps as the shop's clock,
// then runs the phone and compares update by update.
TEST_F(PhoneTest, TheCallerLosesAHeartPerHeartRateAfterTheGraceAndTheCakeIsCharged)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    Answer(mCake, Caller(4, 3, 5.0f, 2));
    EXPECT_EQ(mPhone->GetWaitState(), 0);
    EXPECT_EQ(mPhone->GetHearts(), 4);

    // The timeline as the shop's float clock gives it: the grace counted down by 0.01 to
    // 0 or below, then a heart each time the heart timer exceeds 5.
    std::vector<int> expectedLosses;
    int expectedGraceEnd = 0;
    {
        // The timer is counted down step by step rather than divided, because 0.01 has no exact
        // float value and the summed error can shift the end by an update.
        float timer = 3.0f;
        int update = 0;
        while (timer > 0) {
            timer -= 0.01f;
            ++update;
        }
        expectedGraceEnd = update;
        // The heart timer already gains its first step on the update that ends the grace, so no
        // update is added here.
        timer = 0.01f;
        for (int hearts = 4; hearts > 0;) {
            while (timer <= 5.0f) {
                timer += 0.01f;
                ++update;
            }
            // Taking off 5 instead of setting the timer to 0 carries the overshoot into the next
            // heart. That keeps the hearts about 500 updates apart: 801, 1301, 1801, 2301.
            timer -= 5.0f;
            --hearts;
            expectedLosses.push_back(update);
        }
    }
    // Must hold before front and back are called, which are undefined on an empty vector.
    ASSERT_EQ(expectedLosses.size(), 4u);
    // About 3 s + a little over 5 s for the first heart, 23 s for the last.
    EXPECT_NEAR(expectedLosses.front(), 801, 2);
    EXPECT_NEAR(expectedLosses.back(), 2301, 4);

    std::vector<int> losses;
    int graceEnd = 0;
    int charged = 0;
    int hearts = 4;
    // Ends on the update that closes the order; the limit of 2400 keeps a phone that never charges
    // from looping forever.
    for (int update = 1; update <= 2400 && charged == 0; ++update) {
        mPhone->Update(kDesign);
        if (graceEnd == 0 && mPhone->GetWaitState() != 0)
            graceEnd = update;
        if (mPhone->GetHearts() < hearts) {
            hearts = mPhone->GetHearts();
            losses.push_back(update);
        }
        if (!mPhone->HasOpenOrder())
            charged = update;
    }
    EXPECT_EQ(graceEnd, expectedGraceEnd);
    EXPECT_EQ(losses, expectedLosses);
    EXPECT_EQ(charged, expectedLosses.back()) << "charged on the update of the last heart";
    EXPECT_EQ(mPhone->GetWaitState(), 2);
    EXPECT_EQ(mPhone->GetResult(), -20) << "the cake's price";
    EXPECT_EQ(mPhone->GetOrder(), nullptr);
    EXPECT_EQ(mPhone->bubble, nullptr);
    // The phone books its loss on the level itself, as a positive amount, while GetResult gives it
    // as -20.
    EXPECT_EQ(screen->mLevelHud.mMoneyLost, 20);
    ASSERT_EQ(screen->mFlyingMoney.size(), 1u);
    EXPECT_EQ(screen->mFlyingMoney[0]->mText, "-$20");
}

// Two hearts at a tip of 3 add 6 to the price of 20, which gives 26. No update runs between answer
// and delivery, so both hearts are still there.
TEST_F(PhoneTest, TheRightCakeIsPaidWithATipPerHeartFromThePhonesTopCentre)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    // 10 + 7 + 3.
    std::shared_ptr<Kite::Zozu> order(
        Cake(kRound, {{Kite::kZozuFrosting, kMint}, {Kite::kZozuDecoration, kCherry}}));
    ASSERT_EQ(order->GetPrice(), 20);
    Answer(order, Caller(2, 3, 5.0f, 3));
    // Kept before the delivery, because the phone clears its own pointer then. It is used below as
    // an address to search for and is not followed.
    Kite::Bubble* shown = mPhone->bubble;
    TakeCommands();

    // A second cake with the same parts: the phone compares what a cake is made of, not which
    // object it is.
    std::unique_ptr<Kite::Zozu> delivered(
        Cake(kRound, {{Kite::kZozuFrosting, kMint}, {Kite::kZozuDecoration, kCherry}}));
    // The place index 3 makes no difference to the phone.
    ASSERT_TRUE(mPhone->PutTreat(delivered.get(), 3));
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_MONEY"});
    EXPECT_FALSE(mPhone->HasOpenOrder());
    EXPECT_EQ(mPhone->GetResult(), 26);
    EXPECT_EQ(mPhone->GetOrder(), nullptr);
    EXPECT_EQ(mPhone->GetWaitState(), 2);
    EXPECT_EQ(mPhone->bubble, nullptr);
    EXPECT_NE(std::find(screen->mDeleteLater.begin(), screen->mDeleteLater.end(), shown),
              screen->mDeleteLater.end())
        << "the bubble leaves through the screen's deferred deletion";
    EXPECT_EQ(screen->mLevelHud.mMoneyEarned, 26);
    ASSERT_EQ(screen->mFlyingMoney.size(), 1u);
    EXPECT_EQ(screen->mFlyingMoney[0]->mText, "$26");
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mX, kPhoneX + kPhoneWidth / 2);
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mY, kPhoneY);

    // The test still owns the delivered cake and can offer it again; it is refused because the
    // order is closed.
    EXPECT_FALSE(mPhone->PutTreat(delivered.get(), 0)) << "no order open any more";
}

TEST_F(PhoneTest, RefusesAnythingButTheOrderedCake)
{
    std::unique_ptr<Kite::Zozu> right(Frosted(kSquare));
    EXPECT_FALSE(mPhone->PutTreat(right.get(), 0)) << "before any call";
    mPhone->StartRinging(mCake);
    EXPECT_FALSE(mPhone->PutTreat(right.get(), 0)) << "ringing, not answered";
    ASSERT_TRUE(mPhone->OnMouseDown(kOnX, kOnY, 0));

    // Each wrong cake differs from the order in one part alone, so the layer and the frosting are
    // both shown to count.
    std::unique_ptr<Kite::Zozu> wrongFrosting(Frosted(kSquare, kMint));
    std::unique_ptr<Kite::Zozu> wrongLayer(Frosted(kRound));
    Kite::Drink drink(0);
    Kite::Cookie cookie(0);
    const std::pair<const char*, Kite::Treat*> refused[] = {
        {"another frosting", wrongFrosting.get()},
        {"another layer", wrongLayer.get()},
        {"a drink", &drink},
        {"a cookie", &cookie},
        {"nothing", nullptr},
    };
    for (auto [name, item] : refused)
        EXPECT_FALSE(mPhone->PutTreat(item, 0)) << name;
    // A refusal leaves the order open, so the right cake can still be delivered after any number
    // of wrong ones.
    EXPECT_TRUE(mPhone->HasOpenOrder());
    EXPECT_TRUE(mPhone->PutTreat(right.get(), 0));
}

TEST_F(PhoneTest, ANewCallDuringAnOpenOrderReplacesItAndStopsTheHearts)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    Answer(mCake, Caller(4, 1, 1.0f, 1));
    // With 1 s of grace and 1 s per heart, 150 updates fall after the grace, which ends near 100,
    // and before the first loss near 200.
    RunUpdates(*mPhone, 150);
    ASSERT_EQ(mPhone->GetWaitState(), 1);
    const int hearts = mPhone->GetHearts();
    ASSERT_EQ(hearts, 4);

    std::shared_ptr<Kite::Zozu> next(Cake(kRound));
    ASSERT_TRUE(mPhone->StartRinging(next));
    EXPECT_EQ(mPhone->GetWaitState(), 2);
    EXPECT_TRUE(mPhone->HasOpenOrder());
    // Ten seconds would cost all four hearts if they still ran, yet they are shorter than the 24 s
    // of ringing, so the new call has not rung out.
    RunUpdates(*mPhone, 1000);
    EXPECT_EQ(mPhone->GetHearts(), hearts) << "the open order's hearts stopped";
    EXPECT_TRUE(mPhone->HasOpenOrder());

    std::unique_ptr<Kite::Zozu> first(Frosted(kSquare));
    EXPECT_FALSE(mPhone->PutTreat(first.get(), 0)) << "the replaced order";
    std::unique_ptr<Kite::Zozu> second(Cake(kRound));
    // The new cake is accepted without a click on the ringing phone, because the earlier order is
    // still open and its order was replaced.
    ASSERT_TRUE(mPhone->PutTreat(second.get(), 0));
    EXPECT_EQ(mPhone->GetResult(), 10 + 4 * 1) << "the new cake's price";
    EXPECT_EQ(screen->mLevelHud.mMoneyEarned, 14);
}

TEST_F(PhoneTest, AnswersTheOrderBubblesQuestions)
{
    EXPECT_EQ(mPhone->GetOrderTreat(), nullptr);
    EXPECT_FALSE(mPhone->AcceptsClick());
    EXPECT_FALSE(mPhone->IsMarked());
    // A phone without a caller answers the same phase as one whose order has been closed.
    EXPECT_EQ(mPhone->GetPhase(), 2);
    EXPECT_TRUE(mPhone->HitTest(kOnX, kOnY));
    EXPECT_FALSE(mPhone->HitTest(kOffX, kOffY));

    Answer(mCake, Caller(3, 1, 2.0f, 1));
    // From here on the phone is asked through the interface that its bubble uses.
    Kite::PhoneBubbleHost& host = *mPhone;
    EXPECT_EQ(host.GetOrderTreat(), mCake);
    EXPECT_EQ(host.GetHearts(), 3);
    EXPECT_EQ(host.GetPhase(), 0) << "the caller is asking";
    EXPECT_TRUE(host.AcceptsClick());
    EXPECT_TRUE(host.HitTest(kOnX, kOnY));
    EXPECT_FALSE(host.HitTest(kOffX, kOffY));
    // One update more than the second of grace, in case the float steps leave a small rest after
    // 100.
    RunUpdates(*mPhone, 101);
    EXPECT_EQ(host.GetPhase(), 1) << "the order shows";
    host.OnBoxingFinished();
    EXPECT_TRUE(mPhone->HasOpenOrder());

    TakeCommands();
    // Has the same effect as a click on the phone during an open order.
    host.PostRequest();
    EXPECT_TRUE(host.IsMarked());
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_GALOCHKA,ITER"});
    ASSERT_EQ(Heroine()->actions.size(), 1u);
    EXPECT_EQ(Heroine()->actions.front()->action, Kite::kMessageActionHandOver);
}

TEST_F(PhoneTest, TheRingShakesThroughThePicturesAndRestsInTheLastSecond)
{
    auto target = Target(400, 300, 0xFF000000u);
    Kite::Graphics g(target.get());
    mPhone->StartRinging(mCake);
    // Each step of 0.2 s runs through the four ring pictures; the last second rests.
    const std::pair<float, int> shown[] = {
        {0.0f, 1}, {0.06f, 2}, {0.11f, 3}, {0.16f, 4}, {0.26f, 2}, {2.96f, 4}, {3.5f, 0},
    };
    for (auto [timer, animation] : shown) {
        // The picture is chosen in Draw from the ring timer alone. One picture lasts 0.05 s, so
        // 0.26 is 0.06 into the second step and gives picture 2. Past 0 the times stay clear of
        // the 0.05 borders, where rounding could pick the neighbour.
        mPhone->ringTimer = timer;
        mPhone->Draw(&g);
        EXPECT_EQ(mPhone->mCurrentAnimation, animation) << "at " << timer;
    }
}

} // namespace
