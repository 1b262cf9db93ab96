#pragma once

// The eight machines of the golden pictures, each brought into its state by its own work:
// an oven holding a baked cake with its door open, an oven burning a forgotten cake, a
// froster halfway through a frosting with both bars, a display case with two cakes, a fridge
// with its front over a cake, a cookie oven with two cookies, a drink machine with a drink and
// the trash with its lid half open. Needs the catalogues of MachineBuilder.h.
#include "tests/game/shopfloor/machine_kinds/MachineBuilder.h"

#include "game/customers/Zozu.h"
#include "game/customers/ZozuElementKind.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MachineKinds {

struct GoldenMachine
{
    std::string name;
    std::unique_ptr<Kite::Equipment> machine;
};

inline Kite::Zozu* GoldenCake(int layer, int frosting, int decoration = -1)
{
    auto* cake = new Kite::Zozu(layer, 0, 0);
    if (frosting >= 0)
        cake->AddFrosting(frosting);
    if (decoration >= 0)
        cake->AddDecoration(decoration, true);
    cake->Update(kDesign);
    return cake;
}

// The machines, the first at (x, y) and each next one `step` pixels to the right.
inline std::vector<GoldenMachine> MakeGoldenMachines(int x, int y, int step)
{
    std::vector<GoldenMachine> set;
    auto add = [&](std::string name, auto machine) {
        set.push_back({std::move(name), std::move(machine)});
    };
    auto at = [&] { return x + step * static_cast<int>(set.size()); };

    auto baked = MakeOven(at(), y);
    baked->StartWork(0);
    RunUntilIdle(*baked);
    RunUpdates(*baked, 30); // the door opens all the way
    add("oven_door_open", std::move(baked));

    auto burning = MakeOven(at(), y);
    burning->SetTreat(GoldenCake(0, 1), 0);
    burning->StartWork(1);
    while (!burning->fire->burning && burning->IsWorking())
        burning->Update(kDesign);
    RunUpdates(*burning, 30); // the fire's second cel
    add("oven_burning", std::move(burning));

    Kite::MemoryImage* cream = Kite::ImageManager::Instance()->LoadImage(
        Folder() + "timer_Cream.png", "FROSTER_TIMER_Cream", false);
    if (cream)
        cream->mRows = 10;
    auto froster = MakeFroster(at(), y);
    froster->SetTreat(new Kite::Zozu(0, 0, 0), 0);
    froster->StartWork(0);
    RunUpdates(*froster, 100);
    add("froster_frosting", std::move(froster));

    auto display = MakeDisplayCase(at(), y);
    display->PutTreat(GoldenCake(0, 0), 0);
    display->PutTreat(GoldenCake(1, 1, 0), 2);
    add("display_case_two_cakes", std::move(display));

    auto fridge = MakeFridge(at(), y);
    fridge->PutTreat(GoldenCake(1, 1), 1);
    add("fridge_front_over_cake", std::move(fridge));

    auto microwave = MakeMicrowave(at(), y, 2);
    microwave->StartWork(0);
    RunUntilIdle(*microwave);
    RunUpdates(*microwave, 30); // the door closes under the cookies
    add("microwave_two_cookies", std::move(microwave));

    auto drinks = MakeDrinkMachine(at(), y, {0, 1, 2});
    drinks->StartWork(1);
    RunUntilIdle(*drinks);
    add("drink_machine_drink", std::move(drinks));

    auto trash = MakeTrash(at(), y);
    trash->PutTreat(GoldenCake(0, -1), 0);
    trash->elapsed = 0.25f;
    trash->AdvanceWork(0.0f);
    add("trash_lid_half_open", std::move(trash));
    return set;
}

} // namespace MachineKinds
