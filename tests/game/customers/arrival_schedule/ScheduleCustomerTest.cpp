// How one arrival becomes a scheduled customer: its type and exchange, its difficulty, the
// Executioner's cake, its pictures, the due times, phone orders and partners.
#include "tests/game/customers/arrival_schedule/ScheduleFixture.h"

#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerState.h"

#include <functional>

namespace {

using namespace ArrivalScheduleTest;
using Kite::DrinkRequest;

// The arguments of one Schedule() call; the time is not among them because the loop passes 0. A
// second cake of -1 means there is none.
struct Entry
{
    std::string name;
    int difficulty = 0;
    int zozu = 0;
    DrinkRequest drink{};
    int zozu1 = -1;
};

// What the customer must show afterwards, preset to an unchanged type with 3 hearts under table 0.
// A missing second cake reads back as 0 layers, not as the -1 it was scheduled with.
struct Expected
{
    std::string descriptor;
    int hearts = 3;
    int difficultyLevel = 0;
    DrinkRequest drink{};
    int zozu = 0;
    int zozu1 = 0;
};

// A null prepare means the case runs on the freshly reset manager.
struct Case
{
    const char* what;
    std::function<void(ScheduleFixture&)> prepare;
    Entry entry;
    Expected expected;
};

// Adds exchange types to the fixture. Names are looked up among the manager's types, then possibly
// exchanged, and the chosen type is adjusted by a difficulty table; the tests check the resulting
// customer along with the due times, sounds and picture loads it caused.
class ScheduleCustomerTest : public ScheduleFixture
{
public:
    void UseExchanges(std::initializer_list<int> ids)
    {
        // The order of the ids matters, because an exchange picks its type by index in this list.
        for (int id : ids)
            mManager->mExchangeTemplates.push_back(mManager->FindTemplate(id));
    }
};

TEST_F(ScheduleCustomerTest, AnEntryBecomesACustomerOfItsAdjustedType)
{
    const Case cases[] = {
        {"the name's type", nullptr, {"Lily"}, {"Lily"}},
        {"\"!\" keeps the type while exchanges are on",
         [](ScheduleFixture& f) { static_cast<ScheduleCustomerTest&>(f).UseExchanges({kRoseId}); },
         {"!Lily"},
         {"Lily"}},
        {"a unique type is not exchanged",
         [](ScheduleFixture& f) { static_cast<ScheduleCustomerTest&>(f).UseExchanges({kRoseId}); },
         {"Unique"},
         {"Unique"}},
        {"the fifth customer takes exchange type (4 x 907 + 1117) mod 3 = 2",
         [](ScheduleFixture& f) {
             // The index comes from the number of customers already scheduled: 4 x 907 + 1117 =
             // 4745, and 4745 mod 3 = 2, which is Tom in this list. The four earlier customers
             // carry "!" so that they are not exchanged themselves.
             static_cast<ScheduleCustomerTest&>(f).UseExchanges({kLilyId, kRoseId, kTomId});
             for (int n = 0; n < 4; ++n)
                 static_cast<ScheduleCustomerTest&>(f).Schedule("!Rose");
         },
         {"Lily"},
         {"Tom"}},
        {"difficulty 7 takes table 3", nullptr, {"Lily", 7}, {"Lily", 5, 3}},
        {"difficulty -3 takes table -1", nullptr, {"Lily", -3}, {"Lily", 2, -1}},
        {"hearts 5 + 2 are held at 5",
         [](ScheduleFixture& f) {
             // Difficulty 6 is halved to table 3, which adds 2 hearts: 5 + 2 = 7 is cut to 5.
             static_cast<ScheduleCustomerTest&>(f).TypeOf(kLilyId).heartStart = 5;
         },
         {"Lily", 6},
         {"Lily", 5, 3}},
        {"hearts 1 - 3 are held at 2",
         [](ScheduleFixture& f) {
             // Difficulty 4 is halved to table 2, which takes 3 hearts away: 1 - 3 = -2 is raised
             // to 2.
             static_cast<ScheduleCustomerTest&>(f).TypeOf(kLilyId).heartStart = 1;
         },
         {"Lily", 4},
         {"Lily", 2, 2}},
        {"a drink is ordered",
         nullptr,
         {"Lily", 0, 1, {true, 2}, 2},
         {"Lily", 3, 0, {true, 2}, 1, 2}},
        {"the Executioner's drink becomes its first cake",
         nullptr,
         {"Executioner", 0, 0, {true, 1}},
         {"Executioner", 3, 0, {false, -1}, 1, 0}},
        {"the Executioner with a cake takes a second one",
         nullptr,
         {"Executioner", 0, 2, {true, 1}},
         {"Executioner", 3, 0, {false, -1}, 2, 1}},
        {"a type exchanged for the Executioner drops the drink too",
         [](ScheduleFixture& f) {
             // With one exchange type the index is 0 whatever the count. The drink has to be
             // turned into a cake after the exchange, since the entry itself names Lily.
             static_cast<ScheduleCustomerTest&>(f).UseExchanges({kExecutionerId});
         },
         {"Lily", 0, 0, {true, 1}},
         {"Executioner", 3, 0, {false, -1}, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mManager->RemoveAllCustomers(nullptr);
        mManager->mExchangeTemplates.clear();
        // Some cases change heartStart on the manager's own types, so it is put back before each
        // case.
        for (int id : {kLilyId, kRoseId, kTomId})
            TypeOf(id).heartStart = 3;
        if (c.prepare)
            c.prepare(*this);
        // Counted after prepare, which may have scheduled customers of its own.
        const size_t before = mManager->mSchedule.size();
        Schedule(c.entry.name, c.entry.difficulty, 0, c.entry.zozu, c.entry.drink, c.entry.zozu1);
        ASSERT_EQ(mManager->mSchedule.size(), before + 1);

        Kite::Customer& customer = Last();
        EXPECT_EQ(customer.GetTemplate().descriptor, c.expected.descriptor);
        // Halving the difficulty cuts toward zero: 7 gives table 3, and -3 gives table -1 with one
        // heart less. Rounding -3 down would ask for table -2, which does not exist, and the entry
        // would be dropped.
        EXPECT_EQ(customer.GetHearts(), c.expected.hearts);
        EXPECT_EQ(customer.GetTemplate().difficultyLevel, c.expected.difficultyLevel);
        // The type's rate of 4 plus the table's 1. Table 0 leaves the hearts alone but still adds
        // to the rate, so 5 holds in every case.
        EXPECT_EQ(customer.GetTemplate().heartRate, 5.0f) << "the table's heartRate is added";
        EXPECT_EQ(customer.GetDrinkChoice().given, c.expected.drink.given);
        EXPECT_EQ(customer.GetDrinkChoice().id, c.expected.drink.id);
        EXPECT_EQ(customer.GetOrderLayers1(), c.expected.zozu);
        EXPECT_EQ(customer.GetOrderLayers2(), c.expected.zozu1);
        // The customer keeps the difficulty as it was scheduled, before halving: 7 stays 7
        // although table 3 was used.
        EXPECT_EQ(customer.GetArrivalValue(), c.entry.difficulty);
        EXPECT_EQ(customer.GetState(), Kite::IDLE) << "put into the waiting state";
    }
}

// A dropped entry leaves nothing behind: no customer, no due time and no sound. Rose's difficulty
// 1 is halved to table 0, which exists.
TEST_F(ScheduleCustomerTest, EntriesWithoutTypeOrTableAreDroppedAndTheRestScheduled)
{
    Schedule("Nobody");
    Schedule("Lily", 40); // table 20 does not exist
    Schedule("Rose", 1, 3);
    ASSERT_EQ(mManager->mSchedule.size(), 1u);
    EXPECT_EQ(Last().GetTemplate().descriptor, "Rose");
    EXPECT_EQ(mManager->mArrivalTimes, std::vector<float>{3.0f});
    EXPECT_EQ(mSounds, std::vector<std::string>{"PAUSE,SOUND_Rose"});
}

TEST_F(ScheduleCustomerTest, DueTimesAddUpAndANegativeTimeIsNone)
{
    mManager->mClock = 12.0f;
    // Each time is a delay after the customer before: 5, then 5 + 3 = 8, then 8 + 0 = 8. The -4
    // counts as 0, so the list never runs backwards.
    for (int time : {5, 3, 0, -4})
        Schedule("Lily", 0, time);
    EXPECT_EQ(mManager->mArrivalTimes, (std::vector<float>{5.0f, 8.0f, 8.0f, 8.0f}));
    EXPECT_EQ(mManager->mClock, 0.0f) << "scheduling starts the day's clock again";

    mManager->mArrivalTimes = {9.0f, 2.0f, 5.0f};
    mManager->SortArrivalTimes();
    EXPECT_EQ(mManager->mArrivalTimes, (std::vector<float>{2.0f, 5.0f, 9.0f}));
}

TEST_F(ScheduleCustomerTest, PicturesFollowTheShopsMachinesAndTheirRecords)
{
    // The shop without machines has to come first, because the loop adds machines and never
    // removes them.
    for (bool machines : {false, true}) {
        SCOPED_TRACE(machines ? "drink machine and microwave" : "neither machine");
        mManager->RemoveAllCustomers(nullptr);
        mImages.ForgetLoads();
        if (machines) {
            AddMachine(Kite::kEquipmentDrinkMachine);
            AddMachine(Kite::kEquipmentMicrowave);
        }
        Schedule("Lily");
        // The drinking and eating pictures are loaded only when the machine that leads to them is
        // in the shop, and once for this customer.
        EXPECT_EQ(mImages.Loads("lily/drinking.png"), machines ? 1 : 0);
        EXPECT_EQ(mImages.Loads("lily/eating.png"), machines ? 1 : 0);

        Kite::Customer& customer = Last();
        Kite::Image* idle = customer.mImages[Kite::IDLE];
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->mRows, 2);
        EXPECT_EQ(idle->mColumns, 3);
        // The 8 comes from the attribute in the idle record; the 2 is set in addition to it.
        EXPECT_EQ(static_cast<Kite::MemoryImage*>(idle)->mTextureFlags & (8 | 2), 8 | 2);
        // The record's 20 frames a second make 1000 / 20 = 50 ms a frame.
        EXPECT_EQ(customer.mFrameTimeMs, 50);
        // A picture without a record of the type's animations registers nothing.
        EXPECT_EQ(customer.mImages[Kite::DRINKING], nullptr);
    }
}

TEST_F(ScheduleCustomerTest, WalkingAwayShowsTheAwayPicturesWhenTheyAreLoaded)
{
    auto* happy = new Kite::MemoryImage();
    happy->Create(8, 8);
    happy->mFilePath = "Customers/away_happy.png";
    // The picture must be known under this name before Lily is scheduled, since the customer picks
    // it up at that moment.
    Kite::ImageManager::Instance()->AddImage(happy, "AWAY_HAPPY");

    Schedule("Lily");
    Kite::Customer& customer = Last();
    EXPECT_EQ(customer.mImages[Kite::AWAY1], happy);
    EXPECT_EQ(happy->mTextureFlags & 4, 4);
    EXPECT_EQ(customer.mImages[Kite::AWAY2], nullptr) << "AWAY_ANGRY is not loaded";
}

TEST_F(ScheduleCustomerTest, AScheduledCustomersPicturesOutliveTheCache)
{
    auto* happy = new Kite::MemoryImage();
    happy->Create(8, 8);
    happy->mFilePath = "Customers/away_happy.png";
    Kite::ImageManager::Instance()->AddImage(happy, "AWAY_HAPPY");
    Schedule("Lily");
    // The cache lets go of its pictures while the customer still uses them, so the customer has to
    // keep them alive itself.
    Kite::ImageManager::Instance()->ClearImages();

    // Freed pictures would fail under the address sanitizer here.
    Kite::Customer& customer = Last();
    EXPECT_EQ(customer.mImages[Kite::IDLE]->mColumns, 3);
    EXPECT_EQ(customer.mImages[Kite::AWAY1]->GetWidth(), 8);

    // The customer goes after the cache was emptied, so giving its pictures back must not rely on
    // their still being in it.
    mManager->RemoveAllCustomers(nullptr);
    EXPECT_EQ(mManager->mSchedule.size(), 0u);
}

TEST_F(ScheduleCustomerTest, APhoneOrderNeedsAPhoneAndTakesTheFullDifficulty)
{
    auto description = std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{1, 0});
    mManager->ScheduleCustomer(description, {}, "Phone", 3, 4, 2, false, false, -1, 0, 0);
    EXPECT_TRUE(mManager->mSchedule.empty()) << "a shop without a phone";

    AddMachine(Kite::kEquipmentPhone);
    // A phone order looks its difficulty up undivided. An ordinary customer's 7 would be halved to
    // table 3 and be accepted.
    mManager->ScheduleCustomer(description, {}, "Phone", 7, 4, 2, false, false, -1, 0, 0);
    EXPECT_TRUE(mManager->mSchedule.empty()) << "no table has the id 7 itself";

    mSounds.clear();
    // Table 3 must exist for the order to be taken, but its two extra hearts are not given: the
    // caller keeps 3 instead of 5. The single due time below shows that the two refused orders
    // added none.
    mManager->ScheduleCustomer(description, {}, "Phone", 3, 4, 2, false, false, -1, 0, 0);
    ASSERT_EQ(mManager->mSchedule.size(), 1u);
    Kite::Customer& caller = Last();
    EXPECT_EQ(caller.GetTemplate().descriptor, "Phone");
    EXPECT_EQ(caller.GetHearts(), 3) << "the table is not applied";
    EXPECT_EQ(caller.GetOrderLayers1(), 2);
    EXPECT_EQ(caller.GetOrderDescriptor1(), description.get());
    EXPECT_EQ(mManager->mArrivalTimes, std::vector<float>{4.0f});
    EXPECT_EQ(mSounds, std::vector<std::string>{"PAUSE,SOUND_Phone"});
}

TEST_F(ScheduleCustomerTest, APartnerJoinsTheLastCustomerAndNeedsOne)
{
    Schedule("Rose", 0, 0, 0, {}, -1, true);
    EXPECT_TRUE(mManager->mSchedule.empty()) << "nothing to join";

    Schedule("Lily", 0, 6);
    // Tom's difficulty 2 is halved to table 1, which makes 3 + 1 = 4 hearts. His time of 9 is
    // ignored, as he arrives with Lily.
    Schedule("Tom", 2, 9, 0, {true, 1}, -1, true);
    ASSERT_EQ(mManager->mSchedule.size(), 1u);
    EXPECT_EQ(mManager->mArrivalTimes, std::vector<float>{6.0f}) << "a partner has no due time";
    Kite::Customer* partner = Last().GetPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->GetTemplate().descriptor, "Tom");
    EXPECT_EQ(partner->GetLeader(), &Last());
    EXPECT_EQ(partner->GetHearts(), 4);

    // A second partner is dropped and does not replace the first.
    Schedule("Rose", 0, 0, 0, {}, -1, true);
    EXPECT_EQ(Last().GetPartner(), partner) << "one partner a customer";

    // The flag after the partner flag leaves out the step into the waiting state, so the customer
    // stays in NONE. The last two numbers are its waits for the menu and for the order.
    mManager->ScheduleCustomer(nullptr, {}, "Rose", 0, 0, 0, false, true, -1, 1.5f, 2.5f);
    EXPECT_EQ(Last().GetState(), Kite::NONE) << "the waiting state skipped";
    EXPECT_EQ(Last().GetMenuWaitTime(), 1.5f);
    EXPECT_EQ(Last().GetOrderWaitTime(), 2.5f);
}

TEST_F(ScheduleCustomerTest, AMutatorsTargetIsPreloadedOnceADay)
{
    // The field holds the id of the type to change into, so scheduling Lily also loads Rose's
    // pictures ahead of time.
    TypeOf(kLilyId).isMutator = kRoseId;
    Schedule("Lily");
    Schedule("Lily");
    // Two Lilys cause one load, because the manager remembers the ids it has preloaded. Removing
    // all customers empties that set, and the next day can preload again.
    EXPECT_EQ(mImages.Loads("rose/idle.png"), 1);
    EXPECT_EQ(mImages.Loads("rose/drinking.png"), 0) << "no drink machine";
    EXPECT_EQ(mManager->mPreloadedTemplates, std::set<int>{kRoseId});

    mManager->RemoveAllCustomers(nullptr);
    EXPECT_TRUE(mManager->mPreloadedTemplates.empty());
    // Neither -1 nor 99 belongs to a type, and such an id is not remembered as preloaded.
    mManager->PreloadTemplateImages(-1);
    mManager->PreloadTemplateImages(99);
    EXPECT_TRUE(mManager->mPreloadedTemplates.empty());
}

TEST_F(ScheduleCustomerTest, ExchangesComeFromTheListedLevelsOfADayThatAllowsThem)
{
    Kite::SubLevel day(100, 200, 60, 4, 3);
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // The day is a local object, so the level manager's pointer to it has to be reset before the
    // test ends; this happens below, where the case without a current day needs it anyway.
    levels->mCurrentSubLevel = &day;
    auto descriptors = [this] {
        std::vector<std::string> names;
        for (const auto& type : mManager->mExchangeTemplates)
            names.push_back(type->descriptor);
        return names;
    };

    mManager->FilterTemplatesForLevel({1});
    EXPECT_TRUE(descriptors().empty()) << "one level id";
    mManager->FilterTemplatesForLevel({2, 1});
    // The types follow the order of the level ids, level 2 before level 1, and within a level the
    // order of the manager's list. Unique belongs to level 1 but is left out, and Phone is of
    // level 0, which is not listed.
    EXPECT_EQ(descriptors(), (std::vector<std::string>{"Rose", "Executioner", "Lily", "Tom"}));
    // What counts is the number of ids, not how many differ: two equal ids are enough, and the
    // level's types are then listed twice.
    mManager->FilterTemplatesForLevel({1, 1});
    EXPECT_EQ(descriptors(), (std::vector<std::string>{"Lily", "Tom", "Lily", "Tom"}));

    day.exchangeCustomers = false;
    mManager->FilterTemplatesForLevel({2, 1});
    // The list from the call before is emptied, not kept, when exchanges are not allowed.
    EXPECT_TRUE(descriptors().empty()) << "the day forbids exchanges";
    levels->mCurrentSubLevel = nullptr;
    day.exchangeCustomers = true;
    mManager->FilterTemplatesForLevel({2, 1});
    EXPECT_TRUE(descriptors().empty()) << "no current day";

    // The "!" is only a mark for the schedule and is cut off, so the result can be looked up as a
    // type's descriptor.
    EXPECT_EQ(mManager->ResolveScheduledName("!Lily", 3), "Lily");
    EXPECT_EQ(mManager->ResolveScheduledName("Lily", 3), "Lily") << "an empty list";
}

} // namespace
