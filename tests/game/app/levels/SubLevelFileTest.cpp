// Reading a day's file: the goals and texts, a day of texts only, the treats, every kind of
// arrival with its fallbacks and extra orders, and the arrivals that lack what they need.
#include "tests/support/CapturedLog.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/DoubleCustomerAppear.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/app/ZozuDescriptor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::CustomerAppear;
using Kite::SubLevel;
using Kite::ZozuDescriptor;
using Kite::ZozuIdList;

// Gives each test a working folder of its own and a level manager that reads day files from it by
// relative path. The folder is declared first, so it is in place before the manager is built and
// goes away after it.
class SubLevelFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The paths used below are relative and only resolve while this folder is the current one.
        // A fatal failure here makes the test framework skip the test body.
        ASSERT_TRUE(mRoot.IsCurrent());
        mRoot.Write("Texts.xml", "<T><Text id=\"TEST_INTRO\" val=\"Welcome\"/>"
                                 "<Text id=\"TEST_SUCCESS\" val=\"Well done\"/>"
                                 "<Text id=\"TEST_NAME\" val=\"Monday\"/>"
                                 "<Text id=\"TEST_RUSH\" val=\"Rush\"/></T>");
        // The text manager is reached through a shared instance, not through the fixture, so the
        // texts are loaded before each test. The days look up their text ids in it while they are
        // read.
        Kite::TextManager::Instance()->LoadText("Texts.xml");
    }

    // The copy keeps the fixture's name under "Days/", which is why the day's path and the log
    // lines start with "Days/" and that name.
    std::unique_ptr<SubLevel> ReadFixture(const std::string& fixture)
    {
        mRoot.CopyFixture("levels/" + fixture, "Days/" + fixture);
        return mManager.ReadSubLevelFile(("Days/" + fixture).c_str());
    }
    std::unique_ptr<SubLevel> ReadText(const std::string& text)
    {
        // The same file is overwritten by each call, so a loop can read one variant after another.
        // A day that was read earlier is a separate object owned by the caller.
        mRoot.Write("Days/day.xml", text);
        return mManager.ReadSubLevelFile("Days/day.xml");
    }

    TestSupport::WorkingDataFolder mRoot;
    Kite::LevelManager mManager;
};

// Turns a missing descriptor into the ids 255, 255, 255, so that the tables can state "no
// descriptor" as a plain value and no null pointer is followed. A descriptor that really held
// these three ids would compare equal to a missing one.
ZozuIdList Shape(const std::shared_ptr<ZozuDescriptor>& descriptor)
{
    return descriptor ? descriptor->shape : ZozuIdList{255, 255, 255};
}

TEST_F(SubLevelFileTest, AFileThatDoesNotLoadGivesNoDay)
{
    EXPECT_EQ(mManager.ReadSubLevelFile("Days/missing.xml"), nullptr);
    // The text stops before its tag is closed, so the file exists but cannot be parsed. It ends in
    // a null day, just as a missing file and a null path do.
    EXPECT_EQ(ReadText("<Day backeryGoal=\"1\""), nullptr);
    EXPECT_EQ(mManager.ReadSubLevelFile(nullptr), nullptr);
}

TEST_F(SubLevelFileTest, ADayWithoutBackeryGoalKeepsOnlyItsTexts)
{
    const auto day = ReadFixture("TextOnlyDay.xml");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->path, "Days/TextOnlyDay.xml");
    EXPECT_EQ(day->backeryGoal, 0);
    EXPECT_EQ(day->backerySuperGoal, 0);
    EXPECT_EQ(day->time, 0);
    EXPECT_EQ(day->maxCustomers, 0);
    EXPECT_EQ(day->maxLayers, 0);
    EXPECT_EQ(day->speed, 3);
    EXPECT_FALSE(day->exchangeCustomers);
    // False and 20 are what a SubLevel built without arguments starts with. A day built from its
    // goals would start with exchangeCustomers set.
    EXPECT_EQ(day->orderForExistingZozu, 20);
    EXPECT_EQ(day->IntroText, "Welcome");
    EXPECT_EQ(day->SuccessText, "Well done");
    EXPECT_EQ(day->FailureText, "");
    EXPECT_EQ(day->SubLevelName, "Monday");
    EXPECT_EQ(day->SugarRushPath, "");
    EXPECT_TRUE(day->GetAllowedCakes().empty());
    EXPECT_EQ(day->GetArrivalCount(), 0);
}

TEST_F(SubLevelFileTest, TheGoalsAndSettingsOfAPlayableDay)
{
    const auto day = ReadFixture("ArrivalsDay.xml");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->backeryGoal, 100);
    EXPECT_EQ(day->backerySuperGoal, 200);
    EXPECT_EQ(day->time, 3);
    EXPECT_EQ(day->maxCustomers, 4);
    EXPECT_EQ(day->maxLayers, 2);
    EXPECT_EQ(day->speed, 2);
    // The 7 replaces the 20 that a day without this setting keeps.
    EXPECT_EQ(day->orderForExistingZozu, 7);
    EXPECT_TRUE(day->exchangeCustomers);
    // A repeated text element overwrites; a text id without a text shows as itself.
    EXPECT_EQ(day->IntroText, "Well done");
    EXPECT_EQ(day->SugarRushPath, "Rush");
    // Only the first "Cakes" counts; repeated and negative ids are dropped.
    EXPECT_EQ(day->GetAllowedCakes(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(day->GetAllowedFrostings(), (std::vector<int>{4}));
}

// The comparison is exact and sensitive to case. Any other value tried here, even "0" or an empty
// one, leaves the flag set, which is also how a day built from its goals starts.
TEST_F(SubLevelFileTest, OnlyTheExactFalseClearsExchangeCustomers)
{
    const struct
    {
        const char* value;
        bool expected;
    } cases[] = {{"false", false}, {"False", true}, {"0", true}, {"", true}, {"no", true}};
    for (const auto& c : cases) {
        // backeryGoal has to be present, because a day without it keeps only its texts and the
        // flag would stay false whatever the attribute says.
        const auto day = ReadText(std::string("<D backeryGoal=\"1\" backerySuperGoal=\"1\" "
                                              "time=\"1\" maxCustomers=\"1\" maxLayers=\"1\" "
                                              "exchangeCustomers=\"") +
                                  c.value + "\"/>");
        ASSERT_NE(day, nullptr) << c.value;
        EXPECT_EQ(day->exchangeCustomers, c.expected) << c.value;
    }
}

// Numbers beyond their type's range stop at its nearest end where the day is read: an int at
// INT_MIN or INT_MAX, an execute time at the largest finite float; "inf" and "nan" read as 0.
TEST_F(SubLevelFileTest, EdgeValuesStayInTheirTypesRange)
{
    struct Case
    {
        const char* text;
        int integer;
        float seconds;
    };
    // Integers and floats read the same text differently. For "1e39" the integer stops at the "e"
    // and gives 1, while the float takes the exponent, passes the largest finite value (about
    // 3.4e38) and is held there. The row with the long run of nines is too large for both types.
    // Near 2147483648 neighbouring floats lie more than 1 apart, so the expected seconds are
    // rounded just as the value read is.
    const Case cases[] = {
        {"2147483648", INT_MAX, 2147483648.0f},
        {"-2147483649", INT_MIN, -2147483649.0f},
        {"1e39", 1, FLT_MAX},
        {"-1e39", -1, -FLT_MAX},
        {"599999999999999999999999999999999999999", INT_MAX, FLT_MAX},
        {"inf", 0, 0.0f},
        {"nan", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string v = c.text;
        // One text goes into the day's numbers and into those of its arrival, so each row checks
        // both the integer and the float reading at once.
        const auto day = ReadText(
            "<Day backeryGoal=\"" + v + "\" backerySuperGoal=\"" + v + "\" time=\"" + v +
            "\" maxCustomers=\"" + v + "\" maxLayers=\"" + v + "\" speed=\"" + v +
            "\"><Customer guid=\"Customer_Lily\" time=\"" + v + "\" difficulty=\"" + v +
            "\" zozu=\"" + v + "\" executeTime1=\"" + v + "\" executeTime2=\"" + v + "\"/></Day>");
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->backeryGoal, c.integer);
        EXPECT_EQ(day->time, c.integer);
        EXPECT_EQ(day->maxLayers, c.integer);
        EXPECT_EQ(day->speed, c.integer);
        // The arrival is kept even when its time reads as 0 or is negative: what counts is that
        // the attribute is there, not what it holds.
        ASSERT_EQ(day->GetArrivalCount(), 1);
        const CustomerAppear* arrival = day->GetArrival(0);
        EXPECT_EQ(arrival->GetTime(), c.integer);
        EXPECT_EQ(arrival->GetDifficulty(), c.integer);
        EXPECT_EQ(arrival->GetZozu(), c.integer);
        EXPECT_EQ(arrival->GetExecuteTime1(), c.seconds);
        EXPECT_EQ(arrival->GetExecuteTime2(), c.seconds);
    }
}

TEST_F(SubLevelFileTest, EveryArrivalKindWithItsFallbacks)
{
    // The log has to be captured before the file is read, because the messages about skipped
    // arrivals are written during the read.
    TestSupport::CapturedLog log;
    const auto day = ReadFixture("ArrivalsDay.xml");
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->GetArrivalCount(), 5);

    // One row for each arrival, in file order. Kind 0 is a single customer, 1 a pair and 2 a phone
    // order. The cake column is compared with GetZozu. Drink id 0 is a real drink, as the first
    // row shows, so hasDrink tells whether there is one; without a drink the id is -1.
    const struct
    {
        int kind;
        const char* name;
        int difficulty;
        int time;
        bool hasDrink;
        int drinkID;
        int cake;
        int zozu1;
        ZozuIdList first;
        ZozuIdList second;
        float executeTime1;
        float executeTime2;
    } expected[] = {
        {0, "Customer_Lily", 2, 5, true, 0, 1, -1, {1, 2}, {3}, 4.0f, 4.0f},
        {0, "Customer_Bruno", 1, 6, false, -1, 2, 1, {7}, {255, 255, 255}, 2.5f, 4.0f},
        {1, "Customer_Lily", 1, 7, false, -1, 2, 0, {4}, {5}, 4.0f, 6.0f},
        {2, "Phone", 0, 8, false, -1, 2, 0, {0, 1}, {255, 255, 255}, 4.0f, 4.0f},
        {2, "Phone", 1, 9, false, -1, 1, 0, {255, 255, 255}, {255, 255, 255}, 4.0f, 4.0f},
    };
    for (int n = 0; n < 5; ++n) {
        const CustomerAppear* entry = day->GetArrival(n);
        const auto& e = expected[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(entry->GetKind(), e.kind);
        EXPECT_EQ(entry->GetName(), e.name);
        EXPECT_EQ(entry->GetDifficulty(), e.difficulty);
        EXPECT_EQ(entry->GetTime(), e.time);
        EXPECT_EQ(entry->HasDrink(), e.hasDrink);
        EXPECT_EQ(entry->GetDrinkID(), e.drinkID);
        EXPECT_EQ(entry->GetZozu(), e.cake);
        EXPECT_EQ(entry->GetZozu1(), e.zozu1);
        EXPECT_EQ(Shape(entry->GetZozuDescriptor()), e.first);
        EXPECT_EQ(Shape(entry->GetZozuDescriptor1()), e.second);
        EXPECT_FLOAT_EQ(entry->GetExecuteTime1(), e.executeTime1);
        EXPECT_FLOAT_EQ(entry->GetExecuteTime2(), e.executeTime2);
    }
    // With five arrivals the valid places are 0 to 4, and a place on either side gives null
    // instead of an error.
    EXPECT_EQ(day->GetArrival(5), nullptr);
    EXPECT_EQ(day->GetArrival(-1), nullptr);

    // The partner's data is only reachable through the pair's own type, and place 2 is the row of
    // kind 1.
    const auto* pair = dynamic_cast<const Kite::DoubleCustomerAppear*>(day->GetArrival(2));
    ASSERT_NE(pair, nullptr);
    std::string partner;
    int partnerDifficulty = 0;
    // The partner comes back through the two arguments. They start empty and at 0, so a call that
    // left them alone would fail the checks below.
    pair->GetPartner(partner, partnerDifficulty);
    EXPECT_EQ(partner, "Customer_Bruno");
    EXPECT_EQ(partnerDifficulty, 2);
    // The two halves of a pair have separate drinks: the first customer has none in the table
    // above, while the partner has drink 2.
    EXPECT_TRUE(pair->PartnerHasDrink());
    EXPECT_EQ(pair->GetPartnerDrinkID(), 2);

    // Each skipped arrival names the file, its line and what it lacks.
    const std::string text = log.Text();
    // Skipped arrivals leave no gap in the places, since the count above is exactly the five that
    // were kept. The line numbers belong to the fixture, so adding or removing a line before these
    // elements means changing them here too.
    for (const char* line :
         {"Days/ArrivalsDay.xml, line 42: a <Customer> without \"time\" is skipped",
          "Days/ArrivalsDay.xml, line 43: a <Customer> without \"guid\" is skipped",
          "Days/ArrivalsDay.xml, line 44: a <DoubleCustomer> without \"difficulty1\" is skipped",
          "Days/ArrivalsDay.xml, line 45: a <Phone> without \"time\" is skipped"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(SubLevelFileTest, ExtraOrdersTakeTheLooksOfTheArrivalElement)
{
    const auto day = ReadFixture("ArrivalsDay.xml");
    ASSERT_NE(day, nullptr);

    const auto& single = day->GetArrival(1)->GetMultiOrders();
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].firstZozu, 1);
    EXPECT_EQ(single[0].secondZozu, 2);
    EXPECT_EQ(single[0].drinkID, 1);
    // An extra order is kept even when its two cakes and its drink are all -1, so the list still
    // has two entries.
    EXPECT_EQ(single[1].firstZozu, -1);
    EXPECT_EQ(single[1].secondZozu, -1);
    EXPECT_EQ(single[1].drinkID, -1);
    // Both orders carry the looks 8 and 9, even the one that names no cakes, and the arrival's own
    // first look is 7. The looks of extra orders are thus shared by all orders of the arrival and
    // kept apart from its main order.
    for (const auto& order : single) {
        EXPECT_EQ(Shape(order.firstDescriptor), (ZozuIdList{8}));
        EXPECT_EQ(Shape(order.secondDescriptor), (ZozuIdList{9}));
    }
    EXPECT_TRUE(day->GetArrival(0)->GetMultiOrders().empty());

    const auto* pair = dynamic_cast<const Kite::DoubleCustomerAppear*>(day->GetArrival(2));
    ASSERT_NE(pair, nullptr);
    const auto& own = pair->GetMultiOrders();
    const auto& partner = pair->GetPartnerMultiOrders();
    // Each extra order of a pair adds one entry to both lists, so the same index in the two lists
    // belongs to the same order.
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(partner.size(), 2u);
    // "zozu1" is the first order's second cake and the partner order's first.
    EXPECT_EQ(own[0].firstZozu, 1);
    EXPECT_EQ(own[0].secondZozu, 2);
    EXPECT_EQ(partner[0].firstZozu, 2);
    EXPECT_EQ(partner[0].secondZozu, 3);
    EXPECT_EQ(partner[0].drinkID, 0);
    // In the first order the cakes 1, 2, 3 split into 1, 2 for the customer and 2, 3 for the
    // partner. In the second only the shared middle cake is set, so 1 appears on both sides and
    // the outer two are -1.
    EXPECT_EQ(own[1].firstZozu, -1);
    EXPECT_EQ(own[1].secondZozu, 1);
    EXPECT_EQ(partner[1].firstZozu, 1);
    EXPECT_EQ(partner[1].secondZozu, -1);
    EXPECT_EQ(Shape(own[0].firstDescriptor), (ZozuIdList{4}));
    // A look that is absent stays a null descriptor, which Shape shows as three times 255. It is
    // not filled in from the neighbouring look 4 or 5.
    EXPECT_EQ(Shape(own[0].secondDescriptor), (ZozuIdList{255, 255, 255}));
    EXPECT_EQ(Shape(partner[0].firstDescriptor), (ZozuIdList{5}));
    EXPECT_EQ(Shape(partner[0].secondDescriptor), (ZozuIdList{6}));
}

// The declaration and the comment before the root are passed over, and the root may have any name.
// The customer sits one level deeper, inside "Wrap", so it is not taken as an arrival although it
// has its time, guid and difficulty.
TEST_F(SubLevelFileTest, TheRootIsTheFirstElementAndOnlyItsChildrenCount)
{
    const auto day = ReadText("<?xml version=\"1.0\"?><!-- c --><Anything backeryGoal=\"5\" "
                              "backerySuperGoal=\"6\" time=\"7\" maxCustomers=\"0\" "
                              "maxLayers=\"1\"><Wrap><Customer time=\"1\" guid=\"a\" "
                              "difficulty=\"0\"/></Wrap></Anything>");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->backeryGoal, 5);
    EXPECT_EQ(day->GetArrivalCount(), 0);
}

// The copy holds the same arrival objects as the original, so a change to an arrival would show in
// both days. The goals and the treat lists are compared by value.
TEST_F(SubLevelFileTest, CopiesShareTheArrivals)
{
    const auto day = ReadFixture("ArrivalsDay.xml");
    ASSERT_NE(day, nullptr);
    SubLevel copy;
    copy = *day;
    EXPECT_EQ(copy.GetArrivalCount(), 5);
    EXPECT_EQ(copy.GetArrival(0), day->GetArrival(0));
    EXPECT_EQ(copy.GetAllowedCakes(), day->GetAllowedCakes());
    EXPECT_EQ(copy.backeryGoal, 100);
}

} // namespace
