#pragma once

// The robot of the last level over a headless shop: its fixture pictures, a TV that records
// its channel switches, a microwave with one place, and scripted customers on the customer
// manager's floor list, all taken away again after each test.
#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Cookie.h"
#include "game/customers/CustomerManager.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/TV.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "tests/support/ScriptedCustomer.h"
#include "tests/support/SolidImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZozuOMaticTest {

using TestSupport::CustomerScript;
using TestSupport::ScriptedCustomer;
using Strings = std::vector<std::string>;

inline const Kite::Rect kView{0, 0, 800, 600};
// Where the robot is placed; the TV and the microwave stand elsewhere on the floor.
constexpr int kRobotX = 100;
constexpr int kRobotY = 200;
constexpr int kRobotWidth = 84;
constexpr int kRobotHeight = 70;
// The robot picture's top-left corner of this size is transparent.
constexpr int kHole = 10;

// A TV whose channel switches are only recorded.
class RecordingTV : public Kite::TV
{
public:
    RecordingTV() : Kite::TV(0, 0) {}
    void RequestWork(int channel) override { switches.push_back(channel); }
    std::vector<int> switches;
};

class ZozuOMaticFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kite::SRand(7);
        Kite::ZozuOMatic::sUpdateCounter = 0;
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { sounds.push_back(command); });
        robotPicture = Picture("ZOZU_O_MATIC", kRobotWidth, kRobotHeight);
        uint32_t* bits = robotPicture->GetBits();
        for (int y = 0; y < kHole; ++y)
            for (int x = 0; x < kHole; ++x)
                bits[y * kRobotWidth + x] = 0;
        robotPicture->MarkBitsModified();
        robotPicture->RecomputeAlphaFlags();

        tv.SetPosition(600, 100, false);
        microwave.SetPosition(400, 80, false);
        microwave.AddTreatPlace(0, 0, 20, 20, 1.0f);
    }
    void TearDown() override
    {
        Floor().clear();
        Kite::EquipmentManager::Instance()->machines.clear();
        Kite::SetSoundCommandObserver({});
    }

    static std::deque<Kite::Customer*>& Floor()
    {
        return Kite::CustomerManager::Instance()->mFloor;
    }

    static std::unique_ptr<Kite::MemoryImage> Picture(const char* id, int width, int height)
    {
        auto picture = TestSupport::MakeSolidImage(nullptr, width, height, 0xFFC0C0C0);
        picture->mFilePath = id;
        return picture;
    }

    // The robot with every picture, at its place.
    std::unique_ptr<Kite::ZozuOMatic> MakeRobot()
    {
        auto robot = std::make_unique<Kite::ZozuOMatic>();
        robot->AddImage(robotPicture.get());
        robot->SetAntennaLampImage(antennaLamp.get());
        robot->SetSmallLampImage(smallLamp.get());
        robot->SetBigLampImage(bigLamp.get());
        robot->SetRayImage(ray.get());
        robot->SetPosition(kRobotX, kRobotY, true);
        return robot;
    }

    // The shop has the TV and the microwave, in that order.
    void BuildShop(bool withTV = true, bool withMicrowave = true)
    {
        auto& machines = Kite::EquipmentManager::Instance()->machines;
        if (withTV)
            machines.push_back(&tv);
        if (withMicrowave)
            machines.push_back(&microwave);
    }

    // A customer standing at (x, 400) on the floor, after those already there.
    ScriptedCustomer& AddCustomer(const CustomerScript& script, int tvPreference = 0)
    {
        customers.push_back(
            std::make_unique<ScriptedCustomer>(script, ScriptedCustomer::Template(tvPreference)));
        ScriptedCustomer& customer = *customers.back();
        customer.SetXY(200 + 50 * static_cast<int>(customers.size()), 400);
        Floor().push_back(&customer);
        return customer;
    }

    static void Run(Kite::ZozuOMatic& robot, int updates)
    {
        for (int n = 0; n < updates; ++n)
            robot.Update(kView);
    }

    // The log of every customer, in floor order, each line led by the customer's floor index.
    Strings CustomerCalls() const
    {
        Strings calls;
        for (size_t n = 0; n < customers.size(); ++n)
            for (const std::string& call : customers[n]->calls)
                calls.push_back(std::to_string(n) + " " + call);
        return calls;
    }

    std::unique_ptr<Kite::MemoryImage> robotPicture;
    std::unique_ptr<Kite::MemoryImage> antennaLamp = Picture("ANTENNA_LAMP", 4, 4);
    std::unique_ptr<Kite::MemoryImage> smallLamp = Picture("SMALL_LAMP", 3, 3);
    std::unique_ptr<Kite::MemoryImage> bigLamp = Picture("BIG_LAMP", 6, 6);
    std::unique_ptr<Kite::MemoryImage> ray = Picture("RAY", 8, 8);
    RecordingTV tv;
    Kite::Microwave microwave{0, 0};
    std::vector<std::unique_ptr<ScriptedCustomer>> customers;
    Strings sounds;
};

} // namespace ZozuOMaticTest
