#pragma once

// The customer manager's schedule over customer types and difficulty tables made in the test,
// a scripted shop of test machines, pictures that load as blank images (counted by path), and
// the sound commands the manager sends.
#include "tests/support/CountingImageLoader.h"
#include "tests/support/TestMachine.h"

#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ArrivalScheduleTest {

// Template ids of the types every test has.
enum : int
{
    kLilyId = 1,
    kRoseId = 2,
    kTomId = 3,
    kExecutionerId = 4,
    kPhoneId = 5,
    kUniqueId = 6,
};

class ScheduleFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        mManager->RemoveAllCustomers(nullptr);
        mManager->mExchangeTemplates.clear();
        mManager->mTemplates = {Type(kLilyId, "Lily", 1),   Type(kRoseId, "Rose", 2),
                                Type(kTomId, "Tom", 1),     Type(kExecutionerId, "Executioner", 2),
                                Type(kPhoneId, "Phone", 0), Type(kUniqueId, "Unique", 1)};
        mManager->mTemplates.back()->itUnique = true;
        mManager->mDifficultyTables = {Table(0, 0), Table(1, 1), Table(-1, -1), Table(3, 2),
                                       Table(2, -3)};
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
    }
    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        mManager->RemoveAllCustomers(nullptr);
        mManager->mExchangeTemplates.clear();
        mManager->mTemplates.clear();
        mManager->mDifficultyTables.clear();
        Kite::EquipmentManager::Instance()->machines.clear();
    }

    // A type of the level with 3 hearts, the sound "SOUND_<descriptor>" and an idle, a drinking
    // and an eating picture at "<descriptor>/<state>.png"; only the idle one has a record (a
    // 2 x 3 grid at 20 frames a second with the attribute flag 8).
    static std::shared_ptr<Kite::CustomerTemplate> Type(int id, const std::string& descriptor,
                                                        int levelId)
    {
        auto type = std::make_shared<Kite::CustomerTemplate>();
        type->id = id;
        type->descriptor = descriptor;
        type->name = descriptor;
        type->entrySound = "SOUND_" + descriptor;
        type->heartStart = 3;
        type->heartRate = 4.0f;
        type->personalLevelID = levelId;
        type->animLines = {{"ID_IDLE", descriptor + "/idle.png"},
                           {"ID_DRINKING", descriptor + "/drinking.png"},
                           {"ID_EATING", descriptor + "/eating.png"}};
        auto idle = std::make_shared<Kite::CustomerStatus>();
        idle->id = "ID_IDLE";
        idle->rows = 2;
        idle->cols = 3;
        idle->attribute = 8;
        idle->time = 20;
        idle->frames = "0,1,2";
        type->animations.images.push_back(idle);
        return type;
    }
    // A table that shifts heartStart by `hearts` and heartRate by 1.
    static std::shared_ptr<Kite::CustomerDifficultyTable> Table(int id, int hearts)
    {
        auto table = std::make_shared<Kite::CustomerDifficultyTable>();
        table->id = id;
        table->heartStart = hearts;
        table->heartRate = 1;
        return table;
    }

    Kite::CustomerTemplate& TypeOf(int id) { return *mManager->FindTemplate(id); }

    void AddMachine(int kind, int places = 0)
    {
        auto machine = std::make_unique<TestSupport::TestMachine>(kind);
        for (int n = 0; n < places; ++n)
            machine->AddTreatPlace(10 * n, 0, 10, 10, 1.0f);
        Kite::EquipmentManager::Instance()->machines.push_back(machine.get());
        mMachines.push_back(std::move(machine));
    }

    // A single customer without description, drink or second cake.
    void Schedule(const std::string& name, int difficulty = 0, int time = 0, int zozu = 0,
                  Kite::DrinkRequest drink = {}, int zozu1 = -1, bool partner = false)
    {
        mManager->ScheduleCustomer(nullptr, drink, name, difficulty, time, zozu, partner, false,
                                   zozu1, 0.0f, 0.0f);
    }

    Kite::Customer& Last() { return *mManager->mSchedule.back(); }

    Kite::CustomerManager* mManager = Kite::CustomerManager::Instance();
    TestSupport::CountingImageLoader mImages;
    std::vector<std::unique_ptr<TestSupport::TestMachine>> mMachines;
    std::vector<std::string> mSounds;
};

} // namespace ArrivalScheduleTest
