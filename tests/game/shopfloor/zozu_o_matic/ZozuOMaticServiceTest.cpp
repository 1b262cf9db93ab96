// What the robot does once switched on: one service a second for 40 seconds, the menu before
// the TV before a cookie, the TV on the channel its watchers miss most, the cookie for the
// least patient customer, a ray to every target, and a robot that works once per level.
#include "tests/game/shopfloor/zozu_o_matic/ZozuOMaticFixture.h"

#include "game/customers/CustomerState.h"
#include "game/toolkit/TailEffect.h"

namespace {

using namespace ZozuOMaticTest;

// Runs the robot through its services over a scripted floor and checks who or what each one
// reached. A test fills the shop and the floor, links the equipment again, starts the robot and
// runs it for whole service periods. Results are read from the customers' call logs, the channels
// recorded by the TV, the microwave's state and the robot's rays. The update counter that times
// the services is shared by all robots and reset only in the fixture's SetUp, so the number of
// updates run matters as much as the order of calls.
class ZozuOMaticServiceTest : public ZozuOMaticFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it makes the robot's picture, which MakeRobot adds, and resets the
        // shared counter.
        ZozuOMaticFixture::SetUp();
        robot = MakeRobot();
        // The shop is still empty here, so this links no machine. A test that calls BuildShop has
        // to link again afterwards.
        robot->LinkEquipment();
    }

    // The robot is switched on and runs to its first service.
    void StartAndServeOnce()
    {
        robot->Start();
        // With the counter at 0, the service falls on the last of these updates.
        Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    }

    // The newest ray runs from the robot to (x, y).
    void ExpectRayTo(int x, int y)
    {
        // A fatal failure leaves only this helper, which is enough to keep back() off an empty
        // list.
        ASSERT_FALSE(robot->rays.empty());
        const Dulcetta3HelperLib::TailEffect& last = *robot->rays.back();
        // The start is compared with where the robot is now, so this must be called right after
        // the update that served; another update may hover the robot away from the ray's start.
        EXPECT_EQ(last.mStart,
                  Kite::Point(static_cast<int>(robot->mX), static_cast<int>(robot->mY)));
        EXPECT_EQ(last.mEnd, Kite::Point(x, y));
    }

    // Destroyed before the fixture's members, so the pictures the robot points to outlive it.
    std::unique_ptr<Kite::ZozuOMatic> robot;
};

TEST_F(ZozuOMaticServiceTest, ServesTheMenuBeforeTheTVBeforeACookie)
{
    BuildShop();
    robot->LinkEquipment();
    // The first customer stands at x = 200 + 50 * 1, which gives the ray's target of (250, 400).
    ScriptedCustomer& customer = AddCustomer({.hearts = 1, .wantsMenu = true}, 2);
    microwave.SetTreat(new Kite::Cookie(0), 0);

    robot->Start();
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService - 1);
    EXPECT_TRUE(customer.calls.empty()) << "the first service comes a second after the start";
    Run(*robot, 1);
    EXPECT_EQ(customer.calls, Strings{"ForceMenu"});
    EXPECT_TRUE(tv.switches.empty());
    ExpectRayTo(250, 400);

    // The script wants a menu until told otherwise. With that cleared, the next service falls
    // through to the TV, although a cookie is ready too.
    customer.script.wantsMenu = false;
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(tv.switches, std::vector<int>{1}) << "its preference 2 is channel 1";
    EXPECT_EQ(customer.calls, Strings{"ForceMenu"});
    ExpectRayTo(600, 100);

    // RecordingTV only notes the request and never starts playing, so the test marks it as
    // working; otherwise this service would go to the TV again.
    tv.working = true;
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(customer.calls, (Strings{"ForceMenu", "TakeTreat 4"}));
    EXPECT_EQ(tv.switches, std::vector<int>{1}) << "a playing TV is left alone";
    EXPECT_EQ(microwave.GetPlaceContent(0), nullptr) << "the cookie is taken out and deleted";
    EXPECT_TRUE(microwave.IsWorking()) << "the emptied microwave bakes again";
    ExpectRayTo(250, 400);
}

// Each watcher adds 5 minus their hearts to the channel one below their preference, and the
// highest sum wins. In the first case channel 1 gets 5 - 2 = 3, channel 2 gets 1 + 2 = 3 and
// channel 3 gets 1; the tie goes to channel 1. Where nobody counts all sums are 0, and the same
// rule picks channel 0.
TEST_F(ZozuOMaticServiceTest, TheTVGoesToTheChannelItsWatchersMissMost)
{
    struct Watcher
    {
        int preference;
        int hearts;
        bool specialStatus = false;
    };
    struct Case
    {
        const char* name;
        std::vector<Watcher> watchers;
        int channel;
    };
    const Case cases[] = {
        {"scores 0, 3, 3, 1: the lower of the tied channels", {{2, 2}, {3, 4}, {3, 3}, {4, 4}}, 1},
        {"no preference, or one outside 1 to 4, counts for nothing", {{0, 0}, {5, 0}, {4, 4}}, 3},
        {"a customer of special status does not count", {{1, 4}, {2, 0, true}}, 0},
        {"nobody counts: the lowest channel", {{0, 3}}, 0},
    };
    BuildShop();
    robot->LinkEquipment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The floor holds plain pointers to these customers, so it is emptied before they are
        // deleted.
        Floor().clear();
        customers.clear();
        tv.switches.clear();
        for (const Watcher& w : c.watchers)
            AddCustomer({.hearts = w.hearts, .specialStatus = w.specialStatus}, w.preference);
        // A robot works only once, so each case needs its own. Each runs exactly one service
        // period, which keeps the shared counter in step for the next case.
        auto fresh = MakeRobot();
        fresh->LinkEquipment();
        fresh->Start();
        Run(*fresh, Kite::ZozuOMatic::kUpdatesPerService);
        EXPECT_EQ(tv.switches, std::vector<int>{c.channel});
    }
}

TEST_F(ZozuOMaticServiceTest, ACustomerOfSpecialStatusGetsNoMenu)
{
    BuildShop();
    robot->LinkEquipment();
    AddCustomer({.wantsMenu = true, .specialStatus = true});
    AddCustomer({.wantsMenu = true});
    StartAndServeOnce();
    // The leading 1 is the floor index: the special customer at 0 is passed over, and the search
    // goes on to the next one instead of giving up.
    EXPECT_EQ(CustomerCalls(), Strings{"1 ForceMenu"});
    EXPECT_TRUE(tv.switches.empty());
}

TEST_F(ZozuOMaticServiceTest, TheCookieGoesToTheCandidateWithTheFewestHearts)
{
    // Without a TV, and with nobody wanting a menu, the service goes straight to the cookie.
    BuildShop(false, true);
    robot->LinkEquipment();
    // Has the fewest hearts of all, so choosing by hearts before checking the state would pick
    // this customer.
    AddCustomer({.state = Kite::AWAY1, .hearts = 0});
    AddCustomer({.hearts = 3});
    AddCustomer({.hearts = 2});
    AddCustomer({.hearts = 2});
    microwave.SetTreat(new Kite::Cookie(0), 0);
    StartAndServeOnce();
    EXPECT_EQ(CustomerCalls(), Strings{"2 TakeTreat 4"})
        << "the leaving customer is passed over; the first of two with 2 hearts is chosen";
    // The third customer added stands at x = 200 + 50 * 3 = 350.
    ExpectRayTo(350, 400);
}

// A candidate is in state IDLE, IDLE_NEXT or HAPPY, has fewer than 5 hearts and an order that is
// not complete. The rows that fail break one condition at a time. The check is called directly, so
// these customers never join the floor.
TEST_F(ZozuOMaticServiceTest, WhoMayHaveACookie)
{
    struct Case
    {
        CustomerScript script;
        bool candidate;
    };
    const Case cases[] = {
        {{.state = Kite::IDLE, .hearts = 4}, true},
        {{.state = Kite::IDLE_NEXT, .hearts = 0}, true},
        {{.state = Kite::HAPPY, .hearts = 2}, true},
        {{.state = Kite::MENU, .hearts = 2}, false},
        {{.state = Kite::EATING, .hearts = 2}, false},
        {{.state = Kite::AWAY1, .hearts = 2}, false},
        {{.state = Kite::AWAY2, .hearts = 2}, false},
        {{.state = Kite::GONE, .hearts = 2}, false},
        {{.state = Kite::IDLE, .hearts = 5}, false},
        {{.state = Kite::IDLE, .hearts = 2, .orderComplete = true}, false},
    };
    for (const Case& c : cases) {
        ScriptedCustomer customer(c.script);
        EXPECT_EQ(robot->IsCookieCandidate(&customer), c.candidate)
            << "state " << c.script.state << ", hearts " << c.script.hearts;
    }
}

TEST_F(ZozuOMaticServiceTest, AnEmptyMicrowaveIsStartedAndAWorkingOneLeftAlone)
{
    BuildShop(false, true);
    robot->LinkEquipment();
    ScriptedCustomer& customer = AddCustomer({.hearts = 1});
    StartAndServeOnce();
    // Starting the microwave takes up the whole service: the customer gets nothing yet, but the
    // ray goes to the machine.
    EXPECT_TRUE(microwave.IsWorking());
    EXPECT_TRUE(customer.calls.empty());
    ExpectRayTo(400, 80);

    const size_t rays = robot->rays.size();
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_TRUE(customer.calls.empty());
    // At most, not equal: the first ray may have faded out and been dropped during these updates.
    EXPECT_LE(robot->rays.size(), rays) << "no new ray for a working microwave";
}

// Covers both halves: a customer but no linked machine, then linked machines but an empty floor.
// The robot stays active between them, so the second half needs no new start.
TEST_F(ZozuOMaticServiceTest, WithoutMachinesOrCustomersNothingIsServed)
{
    AddCustomer({.hearts = 1}, 1);
    StartAndServeOnce();
    EXPECT_TRUE(robot->rays.empty()) << "no TV, no microwave";

    Floor().clear();
    BuildShop();
    robot->LinkEquipment();
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_TRUE(tv.switches.empty()) << "no customers";
    EXPECT_FALSE(microwave.IsWorking());
    EXPECT_TRUE(robot->rays.empty());
}

TEST_F(ZozuOMaticServiceTest, ServesFortyTimesAndWorksOncePerLevel)
{
    ScriptedCustomer& customer = AddCustomer({.wantsMenu = true});
    robot->Start();
    // Ten periods more than the robot works, so a 41st service would show in the count. The
    // customer wants a menu throughout, which makes each service one logged call.
    Run(*robot, 50 * Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(customer.calls.size(), 40u);
    EXPECT_FALSE(robot->active);

    robot->Start();
    // The click still lands on the robot and returns true; only the start behind it has no effect.
    EXPECT_TRUE(robot->OnClick(kRobotX + 40, kRobotY + 40));
    Run(*robot, 2 * Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(customer.calls.size(), 40u) << "a used robot does not start again";
}

TEST_F(ZozuOMaticServiceTest, AStoppedRobotDoesNotStartAgain)
{
    ScriptedCustomer& customer = AddCustomer({.wantsMenu = true});
    robot->Start();
    robot->Start();
    Run(*robot, Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(customer.calls.size(), 1u) << "a second start changed nothing";
    // Stopped after one service out of 40: the robot counts as used from its start, not from
    // finishing its run.
    robot->Stop();
    robot->Start();
    Run(*robot, 3 * Kite::ZozuOMatic::kUpdatesPerService);
    EXPECT_EQ(customer.calls.size(), 1u);
}

TEST_F(ZozuOMaticServiceTest, EveryRobotAdvancesTheOneCounter)
{
    ScriptedCustomer& customer = AddCustomer({.wantsMenu = true});
    robot->Start();
    Run(*robot, 60);
    robot->Stop();
    // These updates come from a stopped robot and must not count; otherwise the second robot's
    // service would fall elsewhere.
    Run(*robot, 200);
    EXPECT_TRUE(customer.calls.empty()) << "the counter stands while no robot is active";

    auto second = MakeRobot();
    second->Start();
    // The first robot left the counter at 60, so 39 more updates bring it to 99 and the next one
    // reaches 100, where the service is due.
    Run(*second, 39);
    EXPECT_TRUE(customer.calls.empty());
    Run(*second, 1);
    EXPECT_EQ(customer.calls, Strings{"ForceMenu"}) << "the start does not reset the counter";
}

TEST_F(ZozuOMaticServiceTest, RaysCarryTheRayPictureAndLeaveOnceFinished)
{
    // Coordinates are truncated toward zero, not rounded: 100.9 becomes 100 and 300.2 becomes 300.
    robot->ShootRay(100.9f, 200.9f, 300.2f, 200.0f);
    ASSERT_EQ(robot->rays.size(), 1u);
    const auto& shot = *robot->rays.front();
    EXPECT_EQ(shot.mStart, Kite::Point(100, 200));
    EXPECT_EQ(shot.mEnd, Kite::Point(300, 200));
    EXPECT_EQ(shot.mImage, ray.get());
    EXPECT_FLOAT_EQ(shot.mSpeed, 4000.0f);
    EXPECT_FLOAT_EQ(shot.mFadeTime, 0.2f);
    EXPECT_EQ(shot.mMaxAlpha, 70);
    EXPECT_EQ(shot.mOwner, robot.get());

    robot->ShootRay(100, 200, 100, 200);
    EXPECT_EQ(robot->rays.size(), 2u) << "even a ray of no length is kept until an update";
    robot->UpdateRays(kView);
    EXPECT_EQ(robot->rays.size(), 1u) << "the finished one is dropped";
    // The limit of 100 updates ends the loop even if a ray never finishes, so the check below
    // fails instead of the test hanging.
    for (int n = 0; n < 100 && !robot->rays.empty(); ++n)
        robot->UpdateRays(kView);
    EXPECT_TRUE(robot->rays.empty()) << "the ray faded out within a second";
}

} // namespace
