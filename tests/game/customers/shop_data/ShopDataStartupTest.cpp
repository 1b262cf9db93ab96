// The sample customer types and difficulty levels of the built data root, read by the game's
// start-up on its headless test application.
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/RunUntilHandedOver.h"

#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::CustomerManager;
using Kite::CustomerTemplate;

TEST(ShopDataStartup, TheBuiltRootLoadsTheSampleCustomers)
{
    TestSupport::CapturedLog log;
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());
    for (const char* line : {"entries end at line", "leaves the data root", "Customers/"})
        EXPECT_EQ(log.Text().find(line), std::string::npos) << log.Text();

    const CustomerManager* customers = CustomerManager::Instance();
    std::vector<int> ids;
    std::vector<std::string> descriptors;
    for (const auto& customer : customers->mTemplates) {
        ids.push_back(customer->id);
        descriptors.push_back(customer->descriptor);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 23}));
    EXPECT_EQ(descriptors,
              (std::vector<std::string>{
                  "Phone", "Customer_Bruno", "Customer_Lily", "Customer_Greta", "Customer_Otto",
                  "Customer_Vera", "Customer_Gus", "Customer_Rex", "Customer_Mia", "Customer_Mira",
                  "Customer_Ivo", "Customer_Pip", "Executioner"}));

    // The phone's caller has no pictures; the floor types have every state's, those with a
    // special behaviour the pictures of the states it shows too.
    EXPECT_TRUE(customers->mTemplates[0]->animations.images.empty());
    const std::pair<const char*, size_t> floorTypes[] = {
        {"Customer_Lily", 6u}, {"Customer_Bruno", 6u}, {"Customer_Greta", 7u},
        {"Customer_Otto", 7u}, {"Customer_Vera", 6u},  {"Customer_Gus", 8u},
        {"Customer_Rex", 7u},  {"Customer_Mia", 6u},   {"Customer_Mira", 7u},
        {"Customer_Ivo", 7u},  {"Customer_Pip", 7u},   {"Executioner", 7u}};
    for (const auto& [descriptor, pictures] : floorTypes) {
        SCOPED_TRACE(descriptor);
        CustomerTemplate customer;
        ASSERT_TRUE(customers->FindTemplateByDescriptor(descriptor, customer));
        EXPECT_EQ(customer.animations.guid, descriptor);
        EXPECT_EQ(customer.animations.images.size(), pictures);
        for (const auto& [id, path] : customer.animLines) {
            const Kite::CustomerStatus* record = customer.animations.FindImage(id);
            ASSERT_NE(record, nullptr) << id;
            EXPECT_EQ(record->img, path);
        }
        EXPECT_EQ(customer.animLines.size(), pictures);
    }
    // The behaviour each special type's file switches on: the TV watcher, the sugar-rush
    // starter, the display-case watcher, the VIP, the grabber, the eater, the twins, the
    // mutator who turns the others into students (id 2), the idiot who ignores the club, and
    // the Executioner, known by his descriptor.
    using Flag = bool (*)(const CustomerTemplate&);
    const std::pair<const char*, Flag> behaviours[] = {
        {"Customer_Bruno", [](const CustomerTemplate& c) { return c.isTVWatcher; }},
        {"Customer_Greta", [](const CustomerTemplate& c) { return c.isSGStarter; }},
        {"Customer_Otto", [](const CustomerTemplate& c) { return c.isDCWatcher; }},
        {"Customer_Vera", [](const CustomerTemplate& c) { return c.isVIP; }},
        {"Customer_Gus", [](const CustomerTemplate& c) { return c.isGrabber; }},
        {"Customer_Rex", [](const CustomerTemplate& c) { return c.itGannibal; }},
        {"Customer_Mia", [](const CustomerTemplate& c) { return c.isDupe; }},
        {"Customer_Mira", [](const CustomerTemplate& c) { return c.isMutator == 2; }},
        {"Customer_Ivo", [](const CustomerTemplate& c) { return c.isIdiot; }},
        {"Customer_Pip", [](const CustomerTemplate& c) { return c.isDupe; }},
        {"Executioner", [](const CustomerTemplate& c) { return c.IsExecutioner(); }},
    };
    for (const auto& [descriptor, flag] : behaviours) {
        SCOPED_TRACE(descriptor);
        CustomerTemplate customer;
        ASSERT_TRUE(customers->FindTemplateByDescriptor(descriptor, customer));
        EXPECT_TRUE(flag(customer));
    }
    // Greta and Otto are the regulars of the fourth location: on a day with exchanges at a
    // later one they come in the stead of others.
    for (const char* regular : {"Customer_Greta", "Customer_Otto"}) {
        CustomerTemplate customer;
        ASSERT_TRUE(customers->FindTemplateByDescriptor(regular, customer));
        EXPECT_EQ(customer.personalLevelID, 3) << regular;
    }

    std::vector<int> levels;
    for (const auto& table : customers->mDifficultyTables)
        levels.push_back(table->id);
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
