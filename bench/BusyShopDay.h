#pragma once

// The sample career's busiest shop day in the headless game, for the game's own benchmarks:
// opened as the main menu opens it, its start dialog answered, and either held empty or filled
// with every customer it schedules.
#include "bench/HeadlessGame.h"
#include "tests/support/FirstShopDay.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/PyroEffects.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace BenchSupport {

// The sample career's day that brings the most customers: a customer, a couple and a caller.
constexpr int kBusiestDay = 1;
// The fireworks of the super goal, in the middle of the screen.
constexpr int kFireworksEffect = 11;

// The round's clock stopped, so that every frame timed sees the same screen and no closing
// time comes.
inline void StopTheClock(Kite::Scene& game)
{
    game.mLevelHud.mClockRunning = false;
}

// The busiest day opened from the main menu, its start dialog answered.
inline Kite::GameScreen* OpenShopDay(HeadlessGame& game)
{
    Kite::GameScreen* shop = nullptr;
    TestSupport::FirstShopDay day(120, kBusiestDay);
    game.RunUntil("the busiest shop day", [&] { return (shop = day.Step()) != nullptr; });
    game.RunUntil("its start dialog", [&] { return static_cast<bool>(shop->mStartDialog); });
    shop->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    // The news of the special upgrade would pause the floor.
    shop->mUpgradeInfoPending = false;
    return shop;
}

// The shop day at its busiest, opened once: the customers' patience and the day's clock
// stopped once the floor is fullest, so that every frame sees the same floor. The sample shop
// has two customer places, so its fullest floor is a customer and a couple, with the caller's
// order on the phone.
class BusyShopDay
{
public:
    explicit BusyShopDay(HeadlessGame& game) : mShop(OpenShopDay(game))
    {
        Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
        customers->mPaused = false;
        // Every scheduled arrival has come, or as many as the floor has places for: the others
        // stand on the floor, kept patient meanwhile, as a player who serves in time keeps them.
        game.RunUntil("a full floor", [&] {
            for (Kite::Customer* customer : customers->mFloor)
                customer->RestoreFullHearts();
            const bool allArrived =
                customers->mNextIndex >= static_cast<int>(customers->mSchedule.size());
            const bool floorFull = customers->mFloor.size() >=
                                   static_cast<size_t>(std::max(customers->mFloorLimit, 0));
            return allArrived || floorFull;
        });
        StopTheClock(*mShop);
        // The floor held as the tutorial holds it: no patience runs out and nobody arrives.
        customers->mPaused = true;
        std::fprintf(stderr, "busy shop day: %d customers on the floor\n", CustomersOnFloor());
    }

    // What the busy floor keeps going between frames: the heroine walks across the floor again
    // when she has arrived, and the fireworks start again once they have burnt out.
    void KeepBusy(int width, int height)
    {
        Kite::HeroineManager* heroine = Kite::HeroineManager::Instance();
        if (!heroine->walking && heroine->actions.empty())
            WalkAcrossTheFloor();
        if (mShop->mFireworks == nullptr || !mShop->mFireworks->IsActive())
            mShop->mFireworks = std::make_unique<Kite::PyroEffects>(kFireworksEffect, width / 2.0f,
                                                                    height / 2.0f, 0.0f, 0.0f);
    }

    // The people on the floor: each entry, and the partner of a couple.
    static int CustomersOnFloor()
    {
        int count = 0;
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor)
            count += customer->GetPartner() != nullptr ? 2 : 1;
        return count;
    }

    // Whether a machine works.
    static bool AMachineWorks()
    {
        for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines)
            if (machine->IsWorking())
                return true;
        return false;
    }

    Kite::GameScreen* mShop = nullptr;

private:
    // A click on the floor, as the player clicks: the heroine walks there, to the other end of
    // the counter each time.
    void WalkAcrossTheFloor()
    {
        static constexpr int kEnds[2][2] = {{160, 300}, {600, 300}};
        const int* end = kEnds[mNextEnd++ % 2];
        Kite::MessageRouter* router = Kite::MessageRouter::Instance();
        router->ready = true;
        router->PostMouseUp(end[0], end[1]);
    }

    size_t mNextEnd = 0;
};

} // namespace BenchSupport
