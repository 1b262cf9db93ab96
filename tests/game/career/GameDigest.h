#pragma once

// What the game shows after an update, boiled down to a few numbers: one is kept per update
// beside a recorded demo, and a replay that comes to other numbers at some update has drifted
// from the recording there.
#include "tests/support/GameTestApplication.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <typeinfo>

namespace CareerTests {

// FNV-1a over the values fed in.
class Hash
{
public:
    Hash& Add(int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            mValue ^= static_cast<uint8_t>(value >> (8 * i));
            mValue *= 0x100000001b3ull;
        }
        return *this;
    }
    Hash& Add(const std::string& text)
    {
        for (const char c : text)
            Add(static_cast<int64_t>(c));
        return *this;
    }
    // A position, to a sixteenth of a pixel.
    Hash& AddPosition(float value) { return Add(static_cast<int64_t>(value * 16.0f)); }
    uint32_t Value() const { return static_cast<uint32_t>(mValue ^ (mValue >> 32)); }

private:
    uint64_t mValue = 0xcbf29ce484222325ull;
};

// The game after an update. Kept as plain numbers, so that a run's digests are written to a
// file as they lie in memory and read back by the replaying process.
struct GameDigest
{
    uint32_t screen = 0; // the current screen's class; 0 while none is current
    int level = -1;      // the location chosen, -1 for none
    int day = -1;        // its day's layer and number, -1 for none
    int mouseX = 0;
    int mouseY = 0;
    int money = 0;         // the player's purse
    int trophies = 0;      // the player's trophies
    int earned = 0;        // earned on today's floor
    uint32_t floor = 0;    // the customers: names, states, hearts, positions
    uint32_t machines = 0; // the machines: kinds, work, contents
    uint32_t heroine = 0;  // where the heroine stands and what she holds
    int drawn = 0;         // 1 when a frame was drawn right before the next update

    bool operator==(const GameDigest&) const = default;
};

inline std::string Describe(const GameDigest& d)
{
    std::ostringstream text;
    text << "screen " << d.screen << ", level " << d.level << ", day " << d.day << ", mouse "
         << d.mouseX << "," << d.mouseY << ", money " << d.money << ", trophies " << d.trophies
         << ", earned " << d.earned << ", customers " << d.floor << ", machines " << d.machines
         << ", heroine " << d.heroine << ", drawn " << d.drawn;
    return text.str();
}

// The digest of the game as it stands; `drawn` is left to the caller, who draws.
inline GameDigest DigestOf(Kite::GameApp& app)
{
    GameDigest digest;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    Kite::ManagedScreen* current =
        app.GetWidgetManager()->HasWidget(screens) ? screens->GetCurrentScreen() : nullptr;
    if (current != nullptr)
        digest.screen = Hash().Add(std::string(typeid(*current).name())).Value();
    const Kite::Point mouse = app.GetWidgetManager()->GetLastMousePosition();
    digest.mouseX = mouse.mX;
    digest.mouseY = mouse.mY;
    if (Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer()) {
        digest.money = player->money;
        digest.trophies = static_cast<int>(player->GetTrophies().size());
    }
    // While a screen is prepared, its worker sets up the day and the floor at a pace of its
    // own: they are read once the switch is over.
    if (!TestSupport::ScreensSettled())
        return digest;
    const Kite::LevelManager* levels = Kite::LevelManager::Instance();
    if (levels->mCurrentLevel != nullptr)
        digest.level = levels->GetCurrentLevelId();
    if (const Kite::SubLevel* day = levels->mCurrentSubLevel)
        digest.day = day->layer * 100 + day->number;
    auto* shop = dynamic_cast<Kite::GameScreen*>(current);
    if (shop == nullptr)
        return digest;
    digest.earned = shop->mLevelHud.mMoneyEarned;
    Hash floor;
    for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor)
        floor.Add(customer->GetName())
            .Add(customer->GetState())
            .Add(customer->GetHearts())
            .AddPosition(customer->mX)
            .AddPosition(customer->mY);
    digest.floor = floor.Value();
    Hash machines;
    for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines)
        machines.Add(machine->GetType())
            .Add(machine->IsWorking())
            .Add(machine->GetWorkValue())
            .Add(machine->CountOccupiedPlaces());
    digest.machines = machines.Value();
    if (Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get())
        digest.heroine = Hash()
                             .AddPosition(heroine->mX)
                             .AddPosition(heroine->mY)
                             .Add(heroine->GetHeldZozu() != nullptr)
                             .Value();
    return digest;
}

} // namespace CareerTests
