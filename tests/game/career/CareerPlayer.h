#pragma once

// A player of the shipped career, headless: it looks at what the game screen shows (the
// customers and their order bubbles, what the machines hold, the open dialogs) and answers
// with mouse presses at the points where those objects are drawn, one action per reaction
// time. It never calls the game's own serving or paying: the screen's mouse handling does
// all of that, as it does for a person.
#include "framework/widgets/MouseClickCode.h"
#include "framework/widgets/WidgetManager.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/TreatPlace.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace CareerTests {

// Updates per second of game time: the day's counters tick a hundred times a second.
constexpr int kUpdatesPerSecond = 100;
// The player's reaction time: 400 ms of game time at least between two actions.
constexpr int kReactionUpdates = 45;

// What a day came to, as its table row shows it.
struct DayRow
{
    std::string day;
    int goal = 0;
    int superGoal = 0;
    int earned = 0;
    int served = 0;
    int angry = 0;
    int powerUps = 0;
    int seconds = 0;
    bool won = false;
};

// What ran during the career: machine kinds, customer kinds, screens shown, trophies.
struct RunRecord
{
    std::set<std::string> machines;
    std::set<std::string> customers;
    std::set<std::string> screens;
    std::set<std::string> trophies;
};

// A point where `hit` holds, searched on a grid around (cx, cy); none when nothing is hit.
inline std::optional<Kite::Point> FindHit(int cx, int cy, const std::function<bool(int, int)>& hit)
{
    for (int radius = 0; radius <= 160; radius += 4) {
        for (int dy = -radius; dy <= radius; dy += 4) {
            for (int dx = -radius; dx <= radius; dx += 4) {
                if (std::max(std::abs(dx), std::abs(dy)) != radius)
                    continue;
                const int x = cx + dx;
                const int y = cy + dy;
                if (x < 0 || y < 0 || x >= 800 || y >= 560)
                    continue;
                if (hit(x, y))
                    return Kite::Point(x, y);
            }
        }
    }
    return std::nullopt;
}

// The centre of a widget in the manager's coordinates.
inline Kite::Point CentreOf(Kite::Widget& widget)
{
    const Kite::Point at = widget.GetPositionInManager();
    return Kite::Point(at.mX + widget.mWidth / 2, at.mY + widget.mHeight / 2);
}

// The order of a customer as its bubble shows it: the cakes wanted and not served yet.
inline std::vector<Kite::Zozu*> WantedCakes(Kite::Customer& customer)
{
    std::vector<Kite::Zozu*> cakes;
    // The menu sign or the question mark stands in the bubble in place of the items.
    if (customer.IsMenuPending() || customer.GetState() == Kite::MENU)
        return cakes;
    for (const auto& item : customer.GetOrderItems()) {
        if (auto* cake = dynamic_cast<Kite::Zozu*>(item.get()))
            cakes.push_back(cake);
    }
    return cakes;
}

// Two cakes look the same: the same elements, kind by kind and name by name.
inline bool LooksAlike(const Kite::Zozu& a, const Kite::Zozu& b)
{
    return a.GetElementKinds() == b.GetElementKinds() && a.GetElementNames() == b.GetElementNames();
}

inline bool IsWantedBy(const Kite::Zozu& cake, const std::vector<Kite::Zozu*>& wanted)
{
    for (const Kite::Zozu* w : wanted) {
        if (LooksAlike(cake, *w))
            return true;
    }
    return false;
}

class CareerPlayer
{
public:
    explicit CareerPlayer(Kite::WidgetManager& manager) : mManager(manager) {}

    // A left press and release at the point, as the mouse sends them: through `mPress` when
    // set, else straight to the widget manager.
    void Click(Kite::Point at)
    {
        if (mPress) {
            mPress(at);
        } else {
            mManager.MouseMove(at.mX, at.mY);
            mManager.MouseDown(at.mX, at.mY, Kite::CLICK_LEFT);
            mManager.MouseUp(at.mX, at.mY, Kite::CLICK_LEFT);
        }
        ++mActions;
    }

    // The first button of an open dialog, pressed.
    bool AnswerDialog(const Kite::DialogHandle& dialog, int index = 0)
    {
        if (!dialog || !mManager.HasWidget(dialog.Get()))
            return false;
        Kite::DU3Dialog& shown = *dialog.Get();
        if (shown.GetButtonCount() <= index)
            return false;
        Click(CentreOf(*shown.GetButton(index)));
        return true;
    }

    // One decision on the shop floor; true when an action was sent.
    bool PlayFloor(Kite::GameScreen& shop, RunRecord& record)
    {
        mShop = &shop;
        Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
        Kite::Zozu* held = heroine != nullptr ? heroine->GetHeldZozu() : nullptr;
        Kite::HeroineManager* walks = Kite::HeroineManager::Instance();
        const bool busy = !walks->actions.empty();
        std::vector<Kite::Customer*> waiting;
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
            record.customers.insert(customer->GetName());
            if (customer->GetState() == Kite::GONE || customer->IsWalkingOut())
                continue;
            waiting.push_back(customer);
        }
        for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines)
            record.machines.insert(Kite::Equipment::NameFromType(machine->GetType()));
        if (busy)
            return false;
        ++mDecisions;
        // Money left on the counter (a bubble that no longer shows an order) is collected.
        for (Kite::Bubble* bubble : Kite::CustomerManager::Instance()->mBubbles) {
            if (bubble->IsShowingOrder())
                continue;
            mWhat = "money";
            const auto hit = FindHit(
                static_cast<int>(bubble->mX), static_cast<int>(bubble->mY), [&](int px, int py) {
                    return bubble->HitTest(px, py) && mShop->GetObjectAt(px, py) == bubble;
                });
            if (hit) {
                Click(*hit);
                return true;
            }
        }
        // A customer whose bubble shows the menu sign is handed the menu; asked again after a
        // while when the first press came too early.
        for (Kite::Customer* customer : waiting) {
            if (!customer->IsMenuPending() || !StandsStill(*customer))
                continue;
            auto asked = mMenuAsked.find(customer);
            if (asked != mMenuAsked.end() && mDecisions - asked->second < 8)
                continue;
            mWhat = "menu";
            if (ClickCustomer(*customer)) {
                mMenuAsked[customer] = mDecisions;
                return true;
            }
        }
        // A cake in the hands goes to the customer who wants it.
        if (held != nullptr) {
            for (Kite::Customer* customer : waiting) {
                for (Kite::Zozu* wanted : WantedCakes(*customer)) {
                    if (LooksAlike(*held, *wanted) && (mWhat = "serve", ClickCustomer(*customer)))
                        return true;
                }
            }
            // Nobody wants it any more: it goes into the trash.
            for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
                if (machine->GetType() == Kite::kEquipmentTrash &&
                    (mWhat = "trash", ClickObject(*machine)))
                    return true;
            }
            return false;
        }
        // A finished cake that someone wants is taken out of its machine.
        std::vector<Kite::Zozu*> wanted;
        for (Kite::Customer* customer : waiting) {
            for (Kite::Zozu* cake : WantedCakes(*customer))
                wanted.push_back(cake);
        }
        std::map<int, int> baking;
        for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
            if (machine->IsWorking())
                ++baking[machine->GetWorkValue()];
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                auto* cake = dynamic_cast<Kite::Zozu*>(machine->GetPlaceContent(p));
                if (cake == nullptr || machine->IsWorking())
                    continue;
                // A cake nobody wants blocks an oven: it is taken out too, to be thrown away.
                const bool wantedCake = IsWantedBy(*cake, wanted);
                if ((wantedCake || machine->GetType() == Kite::kEquipmentOven) &&
                    (mWhat = wantedCake ? "take" : "clear", ClickPlace(*machine, p)))
                    return true;
            }
        }
        // An idle machine starts the first layer a wanted cake needs.
        for (Kite::Zozu* w : wanted) {
            if (w->elementIds.empty())
                continue;
            const int base = w->elementIds.front();
            if (baking[base] > 0) {
                --baking[base];
                continue;
            }
            for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
                if (machine->IsWorking() || machine->CountOccupiedPlaces() > 0)
                    continue;
                for (const auto& button : machine->buttons) {
                    if (button->GetValue() != base || !button->IsEnabled())
                        continue;
                    mWhat = "bake";
                    if (ClickObject(*button))
                        return true;
                }
            }
        }
        return false;
    }

    // Where a press goes when the window's messages carry it (the demo recorder sees them).
    std::function<void(Kite::Point)> mPress;
    int mActions = 0;
    int mDecisions = 0;
    std::map<const Kite::Customer*, int> mMenuAsked;
    std::string mWhat = "dialog";

private:
    // Whether the customer stood at the same point at the last look: one still walking to the
    // counter is not served yet.
    bool StandsStill(Kite::Customer& customer)
    {
        const Kite::Point at(static_cast<int>(customer.mX), static_cast<int>(customer.mY));
        auto [seen, added] = mLastSeen.try_emplace(&customer, at);
        const bool still = !added && seen->second == at;
        seen->second = at;
        return still;
    }

    bool ClickCustomer(Kite::Customer& customer)
    {
        int x = 0;
        int y = 0;
        customer.GetXY(x, y);
        // Where the customer shows above everything else drawn there.
        const auto at = FindHit(x, y, [&](int px, int py) {
            return customer.HitTest(px, py) && mShop->GetObjectAt(px, py) == &customer;
        });
        if (!at)
            return false;
        Click(*at);
        return true;
    }

    bool ClickPlace(Kite::Equipment& machine, int place)
    {
        const Kite::Point at = machine.TruncatedXY();
        const auto hit = FindHit(at.mX, at.mY, [&](int px, int py) {
            return machine.places[static_cast<size_t>(place)]->Contains(px, py);
        });
        if (!hit)
            return false;
        Click(*hit);
        return true;
    }

    template <class Object> bool ClickObject(Object& object)
    {
        const Kite::Point at(static_cast<int>(object.mX), static_cast<int>(object.mY));
        const auto hit =
            FindHit(at.mX, at.mY, [&](int px, int py) { return object.HitTest(px, py); });
        if (!hit)
            return false;
        Click(*hit);
        return true;
    }

    Kite::WidgetManager& mManager;
    Kite::GameScreen* mShop = nullptr;
    std::map<const Kite::Customer*, Kite::Point> mLastSeen;
};

} // namespace CareerTests
