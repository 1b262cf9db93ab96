#pragma once

// The eight machine kinds set up from the pictures of tests/fixtures/machines as the
// equipment builder would mount them: each body 90 x 110, its places, door, fire, bars and
// buttons at fixed spots. The cake catalogues are tests/fixtures/shopday's, the cookie and
// drink catalogues the ones beside the machine pictures. Pictures are loaded through the image
// manager by their full paths and live as long as it holds them.
// (ShopDayPictures.h reads the memory image.)
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/ShopDayPictures.h"

#include "game/app/ImageManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/shopfloor/Decorator.h"
#include "game/shopfloor/DisplayCase.h"
#include "game/shopfloor/DrinkMachine.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/Fridge.h"
#include "game/shopfloor/Froster.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/Oven.h"
#include "game/shopfloor/Trash.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace MachineKinds {

constexpr Kite::Rect kDesign(0, 0, 800, 600);

inline std::string Folder()
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/machines/";
}

// A fixture picture cut into `rows` cel rows.
inline Kite::MemoryImage* Picture(const std::string& name, int rows = 1)
{
    Kite::MemoryImage* image =
        Kite::ImageManager::Instance()->LoadImage(Folder() + name, "", false);
    if (image)
        image->mRows = rows;
    return image;
}

// The shop day's cakes and the machines' cookies and drinks in the shop's tables.
inline bool LoadCatalogues()
{
    if (!TestSupport::ShopDayPictures::LoadCakeCatalogues())
        return false;
    for (auto [table, file] : {std::pair{&Kite::gCookiesInfo, "CookiesInfo.xml"},
                               std::pair{&Kite::gDrinksInfo, "DrinksInfo.xml"}}) {
        if (!table->Load(nullptr, Folder() + file))
            return false;
        for (Kite::TreatInfo& entry : table->entries)
            for (std::string& path : entry.imagePaths)
                path = Folder() + path;
    }
    return true;
}

inline void ClearCatalogues()
{
    TestSupport::ShopDayPictures::ClearCakeCatalogues();
    Kite::gCookiesInfo = Kite::TreatInfoTable();
    Kite::gDrinksInfo = Kite::TreatInfoTable();
}

inline void RunUpdates(Kite::Equipment& machine, int updates)
{
    for (int n = 0; n < updates; ++n)
        machine.Update(kDesign);
}

// Updates the machine until its work ends (bounded); the number of updates it took.
inline int RunUntilIdle(Kite::Equipment& machine, int bound = 1000)
{
    int updates = 0;
    while (machine.IsWorking() && updates < bound) {
        machine.Update(kDesign);
        ++updates;
    }
    return updates;
}

// A button of the value with its three state pictures at (x, y) of the machine.
inline Kite::EqButton* AddButton(Kite::Equipment& machine, int value, int x, int y)
{
    auto* button = new Kite::EqButton(&machine, value);
    for (const char* state : {"button0.png", "button1.png", "button2.png"})
        button->AddStateImage(Picture(state));
    const Kite::Point at = machine.TruncatedXY();
    button->SetPosition(at.mX + x, at.mY + y, true);
    button->Update(kDesign);
    machine.AddButton(button);
    return button;
}

inline Kite::EqStatusbar* AddBar(Kite::Equipment& machine, int x, int y)
{
    auto* bar = new Kite::EqStatusbar(&machine);
    bar->SetImage(Picture("bar.png", 10));
    bar->SetSizeFromImage();
    bar->SetOffset(x, y);
    machine.AddStatusbar(bar);
    return bar;
}

// The body at (x, y), updated once so that its size is known.
template <typename Kind> std::unique_ptr<Kind> Body(const char* picture, int x, int y)
{
    auto machine = std::make_unique<Kind>(0, 0);
    machine->AddImages({Picture(picture)});
    machine->SetXY(x, y);
    machine->Update(kDesign);
    return machine;
}

// An oven with one place (15, 40, 60, 50), a door of four segments over it, a fire above it
// and buttons for the cakes 0 and 1; door 0.2 s, fire 1.0 s, work time 2.0 s.
inline std::unique_ptr<Kite::Oven> MakeOven(int x, int y)
{
    auto oven = Body<Kite::Oven>("oven.png", x, y);
    oven->AddTreatPlace(15, 40, 60, 50, 0.85f);
    auto* door = new Kite::EqDoor(oven.get());
    for (int n = 0; n < 4; ++n)
        door->AddSegment(Picture("door" + std::to_string(n) + ".png"), 0, 0);
    door->offsetX = 20;
    door->offsetY = 50;
    oven->SetDoor(door);
    oven->SetFire(new Kite::EqFire(oven.get(), Picture("fire.png", 4), 20, 0));
    AddButton(*oven, 0, 10, 90);
    AddButton(*oven, 1, 60, 90);
    return oven;
}

// A froster with one place (15, 30, 60, 50), two bars and buttons for the defrost and the
// frostings 0 and 1.
inline std::unique_ptr<Kite::Froster> MakeFroster(int x, int y)
{
    auto froster = Body<Kite::Froster>("froster.png", x, y);
    froster->AddTreatPlace(15, 30, 60, 50, 0.85f);
    AddBar(*froster, 10, 4);
    AddBar(*froster, 10, 84);
    AddButton(*froster, Kite::Froster::kDefrost, 5, 90);
    AddButton(*froster, 0, 35, 90);
    AddButton(*froster, 1, 65, 90);
    return froster;
}

inline std::unique_ptr<Kite::Decorator> MakeDecorator(int x, int y)
{
    auto decorator = Body<Kite::Decorator>("decorator.png", x, y);
    decorator->AddTreatPlace(15, 30, 60, 50, 0.85f);
    AddButton(*decorator, 0, 10, 90);
    AddButton(*decorator, 1, 60, 90);
    return decorator;
}

// Three shelves, one above the other.
template <typename Kind> void AddShelves(Kind& storage)
{
    for (int n = 0; n < 3; ++n)
        storage.AddTreatPlace(15, 5 + 35 * n, 60, 30, 0.85f);
}

inline std::unique_ptr<Kite::DisplayCase> MakeDisplayCase(int x, int y)
{
    auto display = Body<Kite::DisplayCase>("display.png", x, y);
    AddShelves(*display);
    return display;
}

// A fridge of three shelves behind its glass front.
inline std::unique_ptr<Kite::Fridge> MakeFridge(int x, int y)
{
    auto fridge = std::make_unique<Kite::Fridge>(0, 0);
    fridge->AddImages({Picture("fridge.png"), Picture("fridge_front.png")});
    fridge->SetXY(x, y);
    fridge->Update(kDesign);
    AddShelves(*fridge);
    return fridge;
}

// A cookie oven with three places in a row, a door and a work time of 1.0 s.
inline std::unique_ptr<Kite::Microwave> MakeMicrowave(int x, int y, int placeCount = 3)
{
    auto microwave = Body<Kite::Microwave>("microwave.png", x, y);
    for (int n = 0; n < placeCount; ++n)
        microwave->AddTreatPlace(5 + 28 * n, 20, 24, 40, 1.0f);
    auto* door = new Kite::EqDoor(microwave.get());
    door->AddSegment(Picture("microwave_door.png"), 0, 0);
    door->offsetX = 10;
    door->offsetY = 20;
    microwave->SetDoor(door);
    microwave->SetWorkTime(1.0f);
    return microwave;
}

// A drink machine of one place pouring the drinks of its buttons.
inline std::unique_ptr<Kite::DrinkMachine> MakeDrinkMachine(int x, int y,
                                                            std::initializer_list<int> drinks)
{
    auto machine = Body<Kite::DrinkMachine>("drinks.png", x, y);
    machine->AddTreatPlace(30, 40, 30, 40, 1.0f);
    int n = 0;
    for (int drink : drinks)
        AddButton(*machine, drink, 5 + 28 * n++, 88);
    return machine;
}

// A trash of four lid pictures and a work time of 1.0 s.
inline std::unique_ptr<Kite::Trash> MakeTrash(int x, int y)
{
    auto trash = std::make_unique<Kite::Trash>(0, 0);
    trash->AddImages({Picture("trash0.png"), Picture("trash1.png"), Picture("trash2.png"),
                      Picture("trash3.png")});
    trash->SetXY(x, y);
    trash->SetWorkTime(1.0f);
    trash->Update(kDesign);
    return trash;
}

} // namespace MachineKinds
