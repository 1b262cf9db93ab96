#pragma once

// A player of the shipped career, headless: it looks at what the game screen shows (the
// customers and their order bubbles, what the machines hold, the open dialogs) and answers
// with mouse presses at the points where those objects are drawn, one action per reaction
// time. It never calls the game's own serving or paying: the screen's mouse handling does
// all of that, as it does for a person.
#include "tests/game/career/PowerUpWatch.h"
#include "tests/support/PostedInput.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/MouseClickCode.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/CustomerAppear.h"
#include "game/app/EquipmentPlacement.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/customers/Bubble.h"
#include "game/customers/Cookie.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/Drink.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/UniqueCustomerData.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/screens/ShopScreen.h"
#include "game/shopfloor/EqAnimation.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Froster.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/TV.h"
#include "game/shopfloor/TreatPlace.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObjectButton.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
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
    int lost = 0;
    int served = 0;
    int angry = 0;
    int powerUps = 0;
    int seconds = 0;
    // The cakes served to the customers: in all, of two layers or more, of three; the most
    // layers of one, and the layers of all together.
    int cakes = 0;
    int tallCakes = 0;
    int threeLayerCakes = 0;
    int mostLayers = 0;
    int layers = 0;
    // The stacks and serves of the player's that the game refused.
    int refusedStacks = 0;
    int refusedServes = 0;
    bool won = false;
    // The location's last day, harder than the normal days before it.
    bool expert = false;
};

// What ran during the career: machine kinds, customer kinds and their special behaviours,
// what the player did, screens shown, trophies.
struct RunRecord
{
    std::set<std::string> machines;
    std::set<std::string> customers;
    std::set<std::string> behaviours;
    std::set<std::string> actions;
    std::set<std::string> upgrades;
    std::set<std::string> screens;
    std::set<std::string> trophies;
    std::set<std::string> miniGames;
    std::set<std::string> powerUps;
    // The tall cakes that stood on the floor: served, decorated, stored.
    std::set<std::string> cakes;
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

// The menu sign or the question mark stands in the bubble in place of the items.
inline bool ShowsOrder(Kite::Customer& customer)
{
    return !customer.IsMenuPending() && customer.GetState() != Kite::MENU;
}

// The order of a customer as its bubble shows it: the cakes wanted and not served yet, a
// couple's partner's with them (the two share the bubble, and a press on either serves both).
inline std::vector<Kite::Zozu*> WantedCakes(Kite::Customer& customer)
{
    std::vector<Kite::Zozu*> cakes;
    if (!ShowsOrder(customer))
        return cakes;
    for (Kite::Customer* someone : {&customer, customer.GetPartner()}) {
        if (someone == nullptr)
            continue;
        for (const auto& item : someone->GetOrderItems()) {
            if (auto* cake = dynamic_cast<Kite::Zozu*>(item.get()))
                cakes.push_back(cake);
        }
    }
    return cakes;
}

// The drink the customer's bubble shows, the partner's after the customer's; -1 for none.
inline int WantedDrink(Kite::Customer& customer)
{
    if (!ShowsOrder(customer))
        return -1;
    for (Kite::Customer* someone : {&customer, customer.GetPartner()}) {
        auto* drink = someone != nullptr
                          ? dynamic_cast<Kite::Drink*>(someone->GetOrderDrink().get())
                          : nullptr;
        if (drink != nullptr)
            return drink->GetId();
    }
    return -1;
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

// The cake is the wanted one as far as it goes: its elements begin the wanted cake's.
inline bool IsStartOf(const Kite::Zozu& part, const Kite::Zozu& whole)
{
    const auto kinds = part.GetElementKinds();
    const auto names = part.GetElementNames();
    const auto wholeKinds = whole.GetElementKinds();
    const auto wholeNames = whole.GetElementNames();
    return kinds.size() <= wholeKinds.size() && names.size() <= wholeNames.size() &&
           std::equal(kinds.begin(), kinds.end(), wholeKinds.begin()) &&
           std::equal(names.begin(), names.end(), wholeNames.begin());
}

// What the wanted cake shows next on top of the part: the element's kind and id; none when the
// part is the whole cake or not its start.
struct NextElement
{
    Kite::ZozuElementKind kind;
    int id;
};

inline std::optional<NextElement> NextElementOf(const Kite::Zozu& part, const Kite::Zozu& whole)
{
    const size_t next = part.GetElementKinds().size();
    const auto kinds = whole.GetElementKinds();
    if (!IsStartOf(part, whole) || next >= kinds.size())
        return std::nullopt;
    return NextElement{kinds[next], whole.GetElementIds()[next]};
}

// The next layer the wanted cake puts above the part (after the part's own top element and
// its frosting); none when the part is not its start or already has every layer.
inline std::optional<int> NextLayerOf(const Kite::Zozu& part, const Kite::Zozu& whole)
{
    if (!IsStartOf(part, whole))
        return std::nullopt;
    const auto kinds = whole.GetElementKinds();
    for (size_t n = part.GetElementKinds().size(); n < kinds.size(); ++n) {
        if (kinds[n] == Kite::kZozuLayer)
            return whole.GetElementIds()[n];
    }
    return std::nullopt;
}

// A cake of one layer and nothing on it, as the oven makes it.
inline bool IsBareLayer(const Kite::Zozu& cake)
{
    return cake.GetElementKinds().size() == 1 && cake.GetTopElementKind() == Kite::kZozuLayer;
}

// The machine kind that adds an element of the kind onto a cake standing in it.
inline int MachineAdding(Kite::ZozuElementKind kind)
{
    return kind == Kite::kZozuFrosting     ? Kite::kEquipmentFroster
           : kind == Kite::kZozuDecoration ? Kite::kEquipmentDecorator
                                           : Kite::kEquipmentNull;
}

// The wanted cake the part is the start of, and which the other parts in work do not claim.
inline Kite::Zozu* GoalOf(const Kite::Zozu& part, const std::vector<Kite::Zozu*>& wanted)
{
    for (Kite::Zozu* w : wanted) {
        if (IsStartOf(part, *w))
            return w;
    }
    return nullptr;
}

class CareerPlayer
{
public:
    explicit CareerPlayer(Kite::WidgetManager& manager) : mManager(manager) {}

    // A left press and release at the point, as the mouse sends them: through `mPress` when
    // set; as the window's messages while the application runs its main loop; else straight
    // to the widget manager.
    void Click(Kite::Point at)
    {
        if (mPress) {
            mPress(at);
            ++mActions;
            return;
        }
        if (InMainLoop()) {
            TestSupport::PostLeftClick(*Kite::gApplication, at.mX, at.mY);
            ++mActions;
            return;
        }
        mManager.MouseMove(at.mX, at.mY);
        mManager.MouseDown(at.mX, at.mY, Kite::CLICK_LEFT);
        mManager.MouseUp(at.mX, at.mY, Kite::CLICK_LEFT);
        ++mActions;
    }

    // The pointer moved to the point, a drag while a button is held; and a button pressed or
    // released there: as the window's messages while the application runs its main loop,
    // else straight to the widget manager, like a click.
    void Move(Kite::Point at)
    {
        if (InMainLoop())
            TestSupport::PostMove(*Kite::gApplication, at.mX, at.mY);
        else
            mManager.MouseMoveOrDrag(at.mX, at.mY);
    }
    void Press(Kite::Point at, int clickCode)
    {
        if (InMainLoop())
            TestSupport::PostButton(*Kite::gApplication, at.mX, at.mY,
                                    clickCode == Kite::CLICK_RIGHT, true);
        else
            mManager.MouseDown(at.mX, at.mY, clickCode);
    }
    void Release(Kite::Point at, int clickCode)
    {
        if (InMainLoop())
            TestSupport::PostButton(*Kite::gApplication, at.mX, at.mY,
                                    clickCode == Kite::CLICK_RIGHT, false);
        else
            mManager.MouseUp(at.mX, at.mY, clickCode);
    }
    static bool InMainLoop()
    {
        return Kite::gApplication != nullptr && Kite::gApplication->mInMainLoop;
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
            RecordBehaviour(*customer, shop, record);
            RecordTransformation(*customer, record);
            if (customer->GetState() == Kite::GONE || customer->IsWalkingOut())
                continue;
            waiting.push_back(customer);
        }
        for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
            const std::string name = Kite::Equipment::NameFromType(machine->GetType());
            record.machines.insert(name);
            // A decoration drawn on the machine, its work animation playing while it works.
            if (!machine->decorations.empty())
                record.machines.insert("decoration of " + name);
            if (machine->IsWorking() && machine->animation != nullptr &&
                machine->animation->current != nullptr && !machine->animation->stopped)
                record.machines.insert("work animation of " + name);
        }
        RecordZozuOMatic(shop, record);
        if (busy)
            return false;
        // A stack or a serve the heroine has carried out and that left the cake in her hands
        // was refused.
        if (mHanding != nullptr && mHanding == held)
            ++(mHandingWhat == "serve" ? refusedServes : refusedStacks);
        mHanding = nullptr;
        ++mDecisions;
        // The least patient customer is looked after first, as a person at the counter does.
        std::stable_sort(waiting.begin(), waiting.end(), [](Kite::Customer* a, Kite::Customer* b) {
            return a->GetHearts() < b->GetHearts();
        });
        // Money left on the counter (a bubble that no longer shows an order) is collected.
        for (Kite::Bubble* bubble : Kite::CustomerManager::Instance()->mBubbles) {
            if (bubble->IsShowingOrder())
                continue;
            mWhat = "money";
            if (ClickBubble(*bubble))
                return true;
        }
        // A customer whose bubble shows the menu sign is handed the menu; asked again after a
        // while when the first press came too early.
        for (Kite::Customer* customer : waiting) {
            if (!customer->IsMenuPending() || customer->IsHeld() || !StandsStill(*customer))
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
        if (AnswerPhone())
            return true;
        if (!waiting.empty() && PressZozuOMatic())
            return true;
        // The day's special upgrade helps once two customers wait at the counter.
        if (waiting.size() >= 2 && PressSpecialUpgrade())
            return true;
        if (waiting.size() >= 2 && PressPowerUp())
            return true;
        std::vector<Kite::Zozu*> wanted;
        for (Kite::Customer* customer : waiting) {
            for (Kite::Zozu* cake : WantedCakes(*customer))
                wanted.push_back(cake);
        }
        // A VIP who holds the others up is served first: nobody else takes a cake meanwhile.
        std::stable_partition(wanted.begin(), wanted.end(), [&](Kite::Zozu* cake) {
            return IsWantedByHoldingVIP(*cake, waiting);
        });
        // An answered call comes first: its caller cannot wait at the counter.
        if (Kite::Phone* phone = OpenPhoneOrder())
            wanted.insert(wanted.begin(), phone->order.get());
        // Each cake in work (in the hands, in a machine, in a working oven) stands for the first
        // wanted cake it begins; the wanted cakes left over still need a first layer.
        std::vector<Kite::Zozu*> open = wanted;
        const auto claim = [&](const Kite::Zozu& part) -> Kite::Zozu* {
            Kite::Zozu* goal = GoalOf(part, open);
            if (goal != nullptr)
                open.erase(std::find(open.begin(), open.end(), goal));
            return goal;
        };
        // The furthest cakes claim first, so that a cake nearly done keeps its customer.
        std::vector<Kite::Zozu*> inWork;
        if (held != nullptr)
            inWork.push_back(held);
        for (Kite::Equipment* machine : Machines()) {
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                if (auto* cake = dynamic_cast<Kite::Zozu*>(machine->GetPlaceContent(p)))
                    inWork.push_back(cake);
            }
        }
        // Between cakes as far along, the one seen first keeps its claim wherever it moves:
        // two equal layers would otherwise take the claim from each other at every move.
        for (Kite::Zozu* cake : inWork)
            mFirstSeen.try_emplace(cake, static_cast<int>(mFirstSeen.size()));
        std::stable_sort(inWork.begin(), inWork.end(), [&](Kite::Zozu* a, Kite::Zozu* b) {
            const size_t aSize = a->GetElementKinds().size();
            const size_t bSize = b->GetElementKinds().size();
            return aSize != bSize ? aSize > bSize : mFirstSeen[a] < mFirstSeen[b];
        });
        // A bare layer in the hands or in an oven is the next layer of a lower part that
        // waits for one of its kind before it starts a cake of its own: the lower parts claim
        // their cakes first, and a layer in the hands only tops a part ready to take it.
        std::stable_partition(inWork.begin(), inWork.end(),
                              [&](Kite::Zozu* cake) { return !IsLooseLayer(*cake, held); });
        std::map<const Kite::Zozu*, Kite::Zozu*> goals;
        std::vector<std::pair<Kite::Zozu*, int>> awaiting;
        mTops.clear();
        for (Kite::Zozu* cake : inWork) {
            if (IsLooseLayer(*cake, held)) {
                const auto base =
                    std::find_if(awaiting.begin(), awaiting.end(), [&](const auto& lower) {
                        return lower.second == cake->GetElementIds().front() &&
                               (cake != held || ReadyForLayer(*lower.first));
                    });
                if (base != awaiting.end()) {
                    mTops[cake] = base->first;
                    goals[cake] = nullptr;
                    awaiting.erase(base);
                    continue;
                }
            }
            goals[cake] = claim(*cake);
            if (const std::optional<int> layer =
                    goals[cake] != nullptr ? NextLayerOf(*cake, *goals[cake]) : std::nullopt)
                awaiting.emplace_back(cake, *layer);
        }
        mGoals = goals;
        Kite::Zozu* heldGoal = held != nullptr ? goals[held] : nullptr;
        std::map<int, int> baking;
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() == Kite::kEquipmentOven && machine->IsWorking())
                ++baking[machine->GetWorkValue()];
        }
        // The layers the lower parts still wait for are baked before new cakes are begun.
        std::vector<int> layersAwaited;
        for (const auto& lower : awaiting)
            layersAwaited.push_back(lower.second);
        // The froster is wanted by a cake in work that needs a frosting next and stands
        // elsewhere.
        mFrosterWanted = false;
        for (Kite::Zozu* cake : inWork) {
            const auto next =
                goals[cake] != nullptr ? NextElementOf(*cake, *goals[cake]) : std::nullopt;
            const auto where = PlaceOf(*cake);
            if (next && next->kind == Kite::kZozuFrosting &&
                (!where || where->first->GetType() != Kite::kEquipmentFroster))
                mFrosterWanted = true;
        }
        if (auto* drink =
                heroine != nullptr ? dynamic_cast<Kite::Drink*>(heroine->heldTreat.get()) : nullptr)
            return PlayHeldDrink(*drink, waiting);
        if (heroine != nullptr && PlayCookie(*heroine, held, waiting))
            return true;
        if (held != nullptr)
            return PlayHeld(*held, heldGoal, waiting);
        if (PlayMachineCakes(goals))
            return true;
        return StartLayers(layersAwaited, baking) || StartLayer(open, baking) ||
               PlayDrinks(waiting) || BakeAhead(waiting) || PlayTV(waiting);
    }

    // What the shop's own machines and lines show: a TV held on a watcher's channel, a fridge
    // that kept cakes from the day before when the day begins, the special customers at their
    // acts, customers in both lines. Looked at every update: some acts last a moment only.
    void RecordFloor(Kite::GameScreen& shop, RunRecord& record)
    {
        mPowerUpWatch.Look(shop, record.powerUps);
        for (Kite::Equipment* machine : Machines()) {
            if (auto* tv = dynamic_cast<Kite::TV*>(machine);
                tv != nullptr && tv->IsWorking() && tv->forcedChannel != Kite::TV::kNoise &&
                tv->currentPicture == tv->channelPictures[static_cast<size_t>(tv->forcedChannel)])
                record.behaviours.insert("TV watcher");
            if (mDecisions == 0 && machine->GetType() == Kite::kEquipmentFridge &&
                machine->CountOccupiedPlaces() > 0)
                record.behaviours.insert("fridge kept cakes overnight");
            if (machine->GetType() != Kite::kEquipmentDisplayCase &&
                machine->GetType() != Kite::kEquipmentFridge)
                continue;
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                const auto* stored = dynamic_cast<const Kite::Zozu*>(machine->GetPlaceContent(p));
                if (stored != nullptr && stored->CountLayers() >= 2)
                    record.cakes.insert("a tall cake stored");
            }
        }
        const Kite::SubLevel* day = Kite::LevelManager::Instance()->mCurrentSubLevel;
        const auto& exchanged = Kite::CustomerManager::Instance()->mExchangeTemplates;
        const auto& floor = Kite::CustomerManager::Instance()->mFloor;
        const bool someoneHeld =
            std::any_of(floor.begin(), floor.end(), [](Kite::Customer* c) { return c->IsHeld(); });
        for (Kite::Customer* customer : floor) {
            const int state = customer->GetState();
            // A VIP counts once she holds somebody up: alone she only marks herself holding.
            if (customer->IsHolding() && someoneHeld)
                record.behaviours.insert("VIP");
            if (state == Kite::STEALINGLEFT || state == Kite::STEALINGRIGHT)
                record.behaviours.insert("grabber");
            if (state == Kite::EATCUSTOMER)
                record.behaviours.insert("eater");
            if (customer->IsDupe() && customer->GetPartner() != nullptr)
                record.behaviours.insert("twins");
            // A kind of the exchange list that the day's file does not name came in another
            // customer's stead.
            const std::string& kind = customer->GetTemplate().descriptor;
            if (day != nullptr && day->exchangeCustomers &&
                std::any_of(exchanged.begin(), exchanged.end(),
                            [&](const auto& allowed) { return allowed->descriptor == kind; }) &&
                std::none_of(day->arrivals.begin(), day->arrivals.end(),
                             [&](const auto& arrival) { return arrival->GetName() == kind; }))
                record.behaviours.insert("customer exchange");
        }
        // The shoes the heroine wears on the floor.
        if (Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
            heroine != nullptr && heroine->shoes != nullptr)
            record.machines.insert("EQUIPMENT_SHOES");
        if (!shop.IsDoubleQueue())
            return;
        std::set<int> lines;
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor)
            lines.insert(customer->GetSpotIndex() / 2);
        if (lines.size() == 2)
            record.behaviours.insert("double queue");
    }

    // One step of buying the next upgrade of a machine the equipment shop shows, or without a
    // machine the heroine's next pair of shoes, as a player buys it: the machine (or the
    // heroine) pressed opens the shop's offers with the next step chosen, the panel's buy button
    // asks, and the question's first button says yes. False when nothing could be pressed.
    bool BuyUpgrade(Kite::ShopScreen& shop, Kite::EqSample* machine)
    {
        if (shop.mConfirmBuyDialog)
            return AnswerDialog(shop.mConfirmBuyDialog);
        const bool locked = machine != nullptr ? shop.mLockedObject == machine : shop.mShoesLocked;
        if (locked && shop.mBuyDialog.HasSelection() && shop.mBuyDialog.mBuyButton != nullptr)
            return ClickObject(*shop.mBuyDialog.mBuyButton);
        if (machine != nullptr)
            return ClickObject(*machine);
        Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
        return heroine != nullptr && ClickObject(*heroine);
    }

    // The upgrade a player saving up for the best machines buys next in the shop, when the
    // money reaches it: the oven's, the froster's, the decorator's and the fridge's steps, then
    // the shoes'. A machine stands for itself, the heroine's shoes for null; nothing when no
    // step is affordable.
    static std::optional<Kite::EqSample*> NextUpgrade(Kite::ShopScreen& shop)
    {
        // The price of the step after `placement`'s, -1 when its template has no such step.
        const auto nextCost = [](const Kite::EquipmentPlacement& placement) {
            const auto eqTemplate = Kite::EquipmentManager::Instance()->FindTemplate(placement);
            const int step = placement.upgradeStep + 1;
            if (step < 0 || step >= static_cast<int>(eqTemplate->upgrades.size()) ||
                !eqTemplate->upgrades[static_cast<size_t>(step)])
                return -1;
            return eqTemplate->upgrades[static_cast<size_t>(step)]->cost;
        };
        const auto affordable = [&](int price) { return price >= 0 && price <= shop.mResultMoney; };
        for (int kind : {Kite::kEquipmentOven, Kite::kEquipmentFroster, Kite::kEquipmentDecorator,
                         Kite::kEquipmentFridge}) {
            for (Kite::EqSample* sample : shop.mSamples) {
                const auto placement = shop.mSamplePlacements.find(sample);
                if (sample->GetKind() != kind || placement == shop.mSamplePlacements.end() ||
                    placement->second->upgradeStep < 0)
                    continue;
                if (affordable(nextCost(*placement->second)))
                    return sample;
            }
        }
        // The shoes the heroine wears stand at the step before the next pair.
        Kite::EquipmentPlacement shoes;
        shoes.type = Kite::Equipment::NameFromType(Kite::kEquipmentShoes);
        shoes.upgradeStep = shop.GetShoeLevel() - 1;
        if (affordable(nextCost(shoes)))
            return nullptr;
        return std::nullopt;
    }

    // A press on a machine's place, or on an object, where it is drawn; false when no point
    // of it can be hit.
    bool PressPlace(Kite::Equipment& machine, int place) { return ClickPlace(machine, place); }
    template <class Object> bool PressObject(Object& object) { return ClickObject(object); }

    // Where a press goes in place of the widget manager: a real pointer in a window test.
    std::function<void(Kite::Point)> mPress;
    // Customers are answered through their bubbles: in a lesson they take no press themselves.
    bool mThroughBubbles = false;
    int mActions = 0;
    int mDecisions = 0;
    // Stacks and serves the game refused: the cake stayed in the heroine's hands.
    int refusedStacks = 0;
    int refusedServes = 0;
    std::map<const Kite::Customer*, int> mMenuAsked;
    std::string mWhat = "dialog";

private:
    static const std::vector<Kite::Equipment*>& Machines()
    {
        return Kite::EquipmentManager::Instance()->machines;
    }

    // A special behaviour counts once it shows on the floor: the sugar rush its starter
    // brought, a couple served, a display-case watcher's order for a cake that already stood
    // there.
    static void RecordBehaviour(Kite::Customer& customer, Kite::GameScreen& shop, RunRecord& record)
    {
        const auto& unique = customer.GetUniqueData();
        if (unique == nullptr)
            return;
        if (unique->IsSGStarter() && unique->GetStatus()->specialDone &&
            shop.mSugarRush.mState == Kite::SugarRash::STATE_RUSH)
            record.behaviours.insert("sugar-rush starter");
        if (customer.GetPartner() != nullptr && customer.IsOrderServed())
            record.behaviours.insert("couple");
        if (unique->IsDCWatcher() && StandsInDisplayCase(WantedCakes(customer)))
            record.behaviours.insert("display-case watcher");
        // The club swinging over the floor makes the others take whatever comes, not the
        // idiot.
        if (unique->IsIdiot() && shop.mSpecialUpState == 0 && !customer.IsAcceptingAnything() &&
            SomeoneAcceptsAnything())
            record.behaviours.insert("idiot");
        // Twins served from their one bubble, the Executioner served a cake where his entry
        // asked for a drink.
        Kite::Customer* twin = customer.GetPartner();
        if (unique->IsDupe() && twin != nullptr && twin->IsDupe() && customer.IsOrderServed())
            record.behaviours.insert("dupe");
        if (customer.GetTemplate().IsExecutioner() && customer.IsOrderServed() &&
            customer.GetOrderDrink() == nullptr)
            record.behaviours.insert("Executioner");
    }

    // A customer who turned into another kind while standing on the floor: the mutator's
    // spell.
    void RecordTransformation(Kite::Customer& customer, RunRecord& record)
    {
        auto [seen, added] = mKinds.try_emplace(&customer, customer.GetName());
        if (!added && seen->second != customer.GetName())
            record.behaviours.insert("mutator");
        seen->second = customer.GetName();
    }

    // The robot of the last location counts once the player switched it on, and again once it
    // served the floor by itself (each service shoots a ray).
    static void RecordZozuOMatic(Kite::GameScreen& shop, RunRecord& record)
    {
        const Kite::ZozuOMatic* robot = shop.mZozuOMatic.get();
        if (robot == nullptr || !robot->used)
            return;
        record.upgrades.insert("Zozu-o-matic");
        if (!robot->rays.empty())
            record.upgrades.insert("Zozu-o-matic served");
    }

    static bool SomeoneAcceptsAnything()
    {
        const auto& floor = Kite::CustomerManager::Instance()->mFloor;
        return std::any_of(floor.begin(), floor.end(),
                           [](Kite::Customer* c) { return c->IsAcceptingAnything(); });
    }

    // Whether one of the cakes stands in a display case or a fridge as the order shows it.
    static bool StandsInDisplayCase(const std::vector<Kite::Zozu*>& cakes)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() != Kite::kEquipmentDisplayCase &&
                machine->GetType() != Kite::kEquipmentFridge)
                continue;
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                auto* stored = dynamic_cast<Kite::Zozu*>(machine->GetPlaceContent(p));
                if (stored != nullptr && IsWantedBy(*stored, cakes))
                    return true;
            }
        }
        return false;
    }

    // The drink in the hands goes to whoever shows it in the bubble, else into the trash.
    bool PlayHeldDrink(Kite::Drink& drink, const std::vector<Kite::Customer*>& waiting)
    {
        for (Kite::Customer* customer : waiting) {
            if (WantedDrink(*customer) == drink.GetId() && !customer->IsHeld() &&
                (mWhat = "serve drink", ClickCustomer(*customer)))
                return true;
        }
        return ThrowAway();
    }

    // A poured drink someone wants is taken from the machine (one nobody wants too, so the
    // machine is free again); otherwise an idle empty machine pours the first drink wanted
    // that it does not hold yet.
    bool PlayDrinks(const std::vector<Kite::Customer*>& waiting)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() != Kite::kEquipmentDrinkMachine || machine->IsWorking())
                continue;
            if (machine->GetTreatPlaceCount() > 0 && machine->GetPlaceContent(0) != nullptr)
                return (mWhat = "take drink", ClickPlace(*machine, 0));
            for (Kite::Customer* customer : waiting) {
                const int drink = WantedDrink(*customer);
                if (drink >= 0 && PressButton(*machine, drink, "pour"))
                    return true;
            }
        }
        return false;
    }

    // Once a day, while the shop has no customer yet, a cake is baked for the empty display
    // case: a later order (a display-case watcher's above all) takes it from there.
    bool BakeAhead(const std::vector<Kite::Customer*>& waiting)
    {
        // A fridge keeps what it holds overnight: there a cake is baked ahead whenever the
        // floor is empty and the fridge has room, so that some stay when the day ends.
        if ((mBakedAheadToday && Kite::EquipmentManager::Instance()->GetEquipmentByType(
                                     Kite::kEquipmentFridge) == nullptr) ||
            !waiting.empty())
            return false;
        bool roomInCase = false;
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() == Kite::kEquipmentDisplayCase)
                roomInCase = roomInCase || machine->CountOccupiedPlaces() == 0;
            else if (machine->GetType() == Kite::kEquipmentFridge)
                roomInCase =
                    roomInCase || machine->CountOccupiedPlaces() < machine->GetTreatPlaceCount();
            else if (machine->GetType() == Kite::kEquipmentMicrowave)
                continue;
            else if (machine->CountOccupiedPlaces() > 0 ||
                     (machine->GetType() == Kite::kEquipmentOven && machine->IsWorking()))
                return false;
        }
        if (!roomInCase)
            return false;
        Kite::Equipment* oven = FreeMachine(Kite::kEquipmentOven);
        mBakedAheadToday = oven != nullptr && !oven->buttons.empty() &&
                           PressButton(*oven, oven->buttons.front()->GetValue(), "bake ahead");
        mBakingAhead = mBakedAheadToday;
        return mBakedAheadToday;
    }

    // A cookie in the hands goes to the waiting customer with the fewest hearts; with empty
    // hands one is fetched from the microwave when someone is down to two hearts.
    bool PlayCookie(Kite::PersonTamsel& heroine, Kite::Zozu* held,
                    const std::vector<Kite::Customer*>& waiting)
    {
        Kite::Customer* lowest = nullptr;
        for (Kite::Customer* customer : waiting) {
            if (customer->GetState() != Kite::MENU && !customer->IsOrderServed() &&
                (lowest == nullptr || customer->GetHearts() < lowest->GetHearts()))
                lowest = customer;
        }
        if (dynamic_cast<Kite::Cookie*>(heroine.heldTreat.get()) != nullptr)
            return (lowest != nullptr && (mWhat = "serve cookie", ClickCustomer(*lowest))) ||
                   ThrowAway();
        if (held != nullptr || heroine.heldTreat != nullptr || lowest == nullptr ||
            lowest->GetHearts() > 2)
            return false;
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() != Kite::kEquipmentMicrowave || machine->IsWorking())
                continue;
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                if (machine->GetPlaceContent(p) != nullptr &&
                    (mWhat = "take cookie", ClickPlace(*machine, p)))
                    return true;
            }
        }
        return false;
    }

    // An idle TV is switched to the channel of the first waiting customer who likes one.
    bool PlayTV(const std::vector<Kite::Customer*>& waiting)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() != Kite::kEquipmentTV || machine->IsWorking())
                continue;
            for (Kite::Customer* customer : waiting) {
                const int channel = customer->GetTVChannel();
                if (channel >= 0 && PressButton(*machine, channel, "tv"))
                    return true;
            }
        }
        return false;
    }

    // Whether the cake is one a VIP who holds the others up wants (the very object of her
    // order).
    static bool IsWantedByHoldingVIP(const Kite::Zozu& cake,
                                     const std::vector<Kite::Customer*>& waiting)
    {
        for (Kite::Customer* customer : waiting) {
            if (!customer->IsHolding())
                continue;
            for (Kite::Zozu* wanted : WantedCakes(*customer)) {
                if (wanted == &cake)
                    return true;
            }
        }
        return false;
    }

    // The shop's phone while the order of an answered call is open; null otherwise.
    static Kite::Phone* OpenPhoneOrder()
    {
        auto* phone = dynamic_cast<Kite::Phone*>(
            Kite::EquipmentManager::Instance()->GetEquipmentByType(Kite::kEquipmentPhone));
        return phone != nullptr && phone->orderOpen && phone->order != nullptr ? phone : nullptr;
    }

    // A call waiting on the phone (ringing, or rung out with its order kept) is answered.
    bool AnswerPhone()
    {
        auto* phone = dynamic_cast<Kite::Phone*>(
            Kite::EquipmentManager::Instance()->GetEquipmentByType(Kite::kEquipmentPhone));
        return phone != nullptr && phone->order != nullptr && !phone->orderOpen &&
               (mWhat = "answer phone", ClickObject(*phone));
    }

    bool ThrowAway()
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() == Kite::kEquipmentTrash &&
                (mWhat = "trash", ClickObject(*machine)))
                return true;
        }
        return false;
    }

    // The Zozu-o-matic, switched on by a press on its body while customers wait: it works
    // once a day.
    bool PressZozuOMatic()
    {
        Kite::ZozuOMatic* robot = mShop->mZozuOMatic.get();
        if (robot == nullptr || robot->used)
            return false;
        mWhat = "Zozu-o-matic";
        return ClickObject(*robot);
    }

    // The special upgrade's button, pressed where it shows while it still reacts.
    bool PressSpecialUpgrade()
    {
        if (mShop->mSpecialUpState != Kite::GameScreen::kSpecialUpIdle || mShop->mSpecialUpUsed ||
            mShop->mSpecialUpImages.size() != 3)
            return false;
        mWhat = "special upgrade";
        return ClickObject(*mShop->mSpecialUpImages[0]);
    }

    // Break time or lightning feet, pressed where its indicator shows while it holds a charge
    // and nothing else runs: the one not pressed last first, so that both are used.
    bool PressPowerUp()
    {
        if (mShop->mSugarRush.mState == Kite::SugarRash::STATE_RUSH || mShop->mBreakTime.mActive ||
            mShop->mLightningFeet.mActive)
            return false;
        std::pair<Kite::BreakTime*, const char*> kinds[] = {
            {&mShop->mBreakTime, "break time"}, {&mShop->mLightningFeet, "lightning feet"}};
        if (mLastPowerUp == kinds[0].second)
            std::swap(kinds[0], kinds[1]);
        for (auto [indicator, what] : kinds) {
            // Pressed on the middle of the indicator's drawn pixels, wherever the data puts it.
            const Kite::Point at = indicator->GetOpaqueCenter();
            if (indicator->mLevel > 0 && indicator->HitTest(at.mX, at.mY)) {
                mWhat = what;
                Click(at);
                mLastPowerUp = what;
                return true;
            }
        }
        return false;
    }

    // An idle machine of the kind with nothing in its first place.
    static Kite::Equipment* FreeMachine(int kind)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() == kind && !machine->IsWorking() &&
                machine->GetTreatPlaceCount() > 0 && machine->CountOccupiedPlaces() == 0)
                return machine;
        }
        return nullptr;
    }

    // The cake in the hands: served to whoever wants it, put on the froster when the cake it
    // begins needs a frosting next, thrown away when nobody wants it any more.
    bool PlayHeld(Kite::Zozu& held, Kite::Zozu* goal, const std::vector<Kite::Customer*>& waiting)
    {
        if (Kite::Phone* phone = OpenPhoneOrder(); phone != nullptr &&
                                                   LooksAlike(held, *phone->order) &&
                                                   (mWhat = "serve phone", ClickObject(*phone)))
            return true;
        for (Kite::Customer* customer : waiting) {
            for (Kite::Zozu* wanted : WantedCakes(*customer)) {
                if (LooksAlike(held, *wanted) && !customer->IsHeld() &&
                    (mWhat = "serve", ClickCustomer(*customer))) {
                    Handing(&held);
                    return true;
                }
            }
        }
        if (const auto top = mTops.find(&held); top != mTops.end())
            return PutOnTop(*top->second);
        if (const auto next = goal != nullptr ? NextElementOf(held, *goal) : std::nullopt;
            next && next->kind == Kite::kZozuLayer) {
            // A lower part waits for its next layer where it stands free of the froster, or
            // on the froster, which frosts the layer once it is put on.
            if (StoreInDisplayCase())
                return true;
            if (Kite::Equipment* froster = FreeMachine(Kite::kEquipmentFroster))
                return (mWhat = "put", ClickPlace(*froster, 0));
            return ThrowAway();
        }
        if (const auto next = goal != nullptr ? NextElementOf(held, *goal) : std::nullopt;
            next && MachineAdding(next->kind) != Kite::kEquipmentNull) {
            if (Kite::Equipment* machine = FreeMachine(MachineAdding(next->kind)))
                return (mWhat = "put", ClickPlace(*machine, 0));
            // The machine still holds a cake: this one waits in the display case meanwhile.
            return StoreInDisplayCase();
        }
        // The cake baked ahead is frosted first when the froster is free (only a finished cake
        // is offered to the orders from where it waits), then waits in the display case or the
        // fridge; any other that nobody wants goes into the trash.
        if (&held == mBakedAhead) {
            if (Kite::Equipment* froster = held.GetTopElementKind() == Kite::kZozuLayer
                                               ? FreeMachine(Kite::kEquipmentFroster)
                                               : nullptr)
                return (mWhat = "put", ClickPlace(*froster, 0));
            if (StoreInDisplayCase()) {
                mBakedAhead = nullptr;
                return true;
            }
        }
        return ThrowAway();
    }

    // Where the cake stands: the machine and its place; none for a cake in the hands.
    static std::optional<std::pair<Kite::Equipment*, int>> PlaceOf(const Kite::Zozu& cake)
    {
        for (Kite::Equipment* machine : Machines()) {
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                if (machine->GetPlaceContent(p) == &cake)
                    return std::pair{machine, p};
            }
        }
        return std::nullopt;
    }

    // A bare layer in the hands or in an oven: one that can still become the top of another
    // cake.
    static bool IsLooseLayer(const Kite::Zozu& cake, const Kite::Zozu* held)
    {
        if (!IsBareLayer(cake))
            return false;
        const auto where = PlaceOf(cake);
        return &cake == held || (where && where->first->GetType() == Kite::kEquipmentOven);
    }

    // A lower part takes its next layer once its top is frosted and its machine is idle.
    static bool ReadyForLayer(const Kite::Zozu& lower)
    {
        const auto where = PlaceOf(lower);
        return where && !where->first->IsWorking() &&
               lower.GetTopElementKind() == Kite::kZozuFrosting;
    }

    // The layer in the hands put on the lower part it tops: on the froster with the button of
    // the frosting it gets next, which puts it on and frosts it at once; anywhere else by a
    // press on the place, which stacks it from the hands.
    bool PutOnTop(Kite::Zozu& lower)
    {
        const auto where = PlaceOf(lower);
        if (!where || !ReadyForLayer(lower))
            return false;
        auto [machine, place] = *where;
        const Kite::Zozu* goal = mGoals[&lower];
        const auto kinds =
            goal != nullptr ? goal->GetElementKinds() : std::deque<Kite::ZozuElementKind>{};
        const size_t frosting = lower.GetElementKinds().size() + 1;
        Kite::Zozu* layer = Kite::HeroineManager::Instance()->heroine->GetHeldZozu();
        if (machine->GetType() == Kite::kEquipmentFroster && frosting < kinds.size() &&
            kinds[frosting] == Kite::kZozuFrosting &&
            PressButton(*machine, goal->GetElementIds()[frosting],
                        "stack onto a machine's place")) {
            Handing(layer);
            return true;
        }
        if (!(mWhat = "stack from the hands", ClickPlace(*machine, place)))
            return false;
        Handing(layer);
        return true;
    }

    // The cake in the hands is being served or stacked: whether it left them is looked at
    // once the heroine is done.
    void Handing(const Kite::Zozu* cake)
    {
        mHanding = cake;
        mHandingWhat = mWhat;
    }

    // A display case or a fridge with an empty place.
    static bool HasRoomInStore()
    {
        for (Kite::Equipment* machine : Machines()) {
            if ((machine->GetType() == Kite::kEquipmentDisplayCase ||
                 machine->GetType() == Kite::kEquipmentFridge) &&
                machine->CountOccupiedPlaces() < machine->GetTreatPlaceCount())
                return true;
        }
        return false;
    }

    bool StoreInDisplayCase()
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() != Kite::kEquipmentDisplayCase &&
                machine->GetType() != Kite::kEquipmentFridge)
                continue;
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                if (machine->GetPlaceContent(p) == nullptr &&
                    (mWhat = "store", ClickPlace(*machine, p)))
                    return true;
            }
        }
        return false;
    }

    // The button of the machine that makes the value.
    bool PressButton(Kite::Equipment& machine, int value, const char* what)
    {
        for (const auto& button : machine.buttons) {
            if (button->GetValue() != value || !button->IsEnabled())
                continue;
            // A point of this button that no other machine's button covers.
            const auto hit = FindHit(
                static_cast<int>(button->mX) + button->GetWidth() / 2,
                static_cast<int>(button->mY) + button->GetHeight() / 2, [&](int px, int py) {
                    return button->HitTest(px, py) && !OtherButtonAt(*button, px, py);
                });
            if (hit) {
                mWhat = what;
                Click(*hit);
                return true;
            }
        }
        return false;
    }

    // The froster's first frosting button (not its defrost button), pressed.
    bool PressFirstFrosting(Kite::Equipment& froster)
    {
        for (const auto& button : froster.buttons) {
            if (button->GetValue() != Kite::Froster::kDefrost)
                return PressButton(froster, button->GetValue(), "frost ahead");
        }
        return false;
    }

    static bool OtherButtonAt(const Kite::EqButton& button, int x, int y)
    {
        for (Kite::Equipment* machine : Machines()) {
            for (const auto& other : machine->buttons) {
                if (other.get() != &button && other->IsEnabled() && other->HitTest(x, y))
                    return true;
            }
        }
        return false;
    }

    // The cakes standing in idle machines: a finished one is taken out; one on the froster or
    // the decorator gets the element its cake needs next there, and a wrong frosting comes off;
    // one that needs another machine is taken out once that machine is free; a cake nobody
    // wants is taken out of the oven, froster or decorator to be thrown away.
    bool PlayMachineCakes(const std::map<const Kite::Zozu*, Kite::Zozu*>& goals)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->IsWorking())
                continue;
            const int kind = machine->GetType();
            for (int p = 0; p < machine->GetTreatPlaceCount(); ++p) {
                auto* cake = dynamic_cast<Kite::Zozu*>(machine->GetPlaceContent(p));
                if (cake == nullptr)
                    continue;
                if (const auto top = mTops.find(cake); top != mTops.end()) {
                    // The next layer of a lower part is taken out once that part can take it.
                    if (ReadyForLayer(*top->second) && (mWhat = "take", ClickPlace(*machine, p)))
                        return true;
                    continue;
                }
                Kite::Zozu* goal = goals.at(cake);
                if (cake == mBakedAhead && goal == nullptr && kind == Kite::kEquipmentFroster) {
                    if (cake->GetTopElementKind() == Kite::kZozuLayer
                            ? PressFirstFrosting(*machine)
                            : (mWhat = "take", ClickPlace(*machine, p)))
                        return true;
                    continue;
                }
                const auto next = goal != nullptr ? NextElementOf(*cake, *goal) : std::nullopt;
                const int adding = next ? MachineAdding(next->kind) : Kite::kEquipmentNull;
                if (next && adding == kind) {
                    if (PressButton(*machine, next->id,
                                    kind == Kite::kEquipmentFroster ? "frost" : "decorate"))
                        return true;
                    continue;
                }
                if (kind == Kite::kEquipmentFroster && goal == nullptr &&
                    cake->GetTopElementKind() == Kite::kZozuFrosting &&
                    PressButton(*machine, Kite::Froster::kDefrost, "defrost"))
                    return true;
                // A lower part waiting on the froster for a layer still to come makes room
                // for a cake that needs a frosting meanwhile.
                if (next && next->kind == Kite::kZozuLayer) {
                    const bool topReady = std::any_of(mTops.begin(), mTops.end(),
                                                      [&](auto& t) { return t.second == cake; });
                    if (kind == Kite::kEquipmentFroster && mFrosterWanted && !topReady &&
                        HasRoomInStore() && (mWhat = "take", ClickPlace(*machine, p)))
                        return true;
                    continue;
                }
                // A tall cake left unfinished in a store, that nobody wants any more, would
                // be lost there at the day's end: it goes into the trash.
                const bool store =
                    kind == Kite::kEquipmentDisplayCase || kind == Kite::kEquipmentFridge;
                if (store && goal == nullptr && cake->CountLayers() >= 2 &&
                    cake->GetTopElementKind() == Kite::kZozuLayer &&
                    (mWhat = "clear", ClickPlace(*machine, p)))
                    return true;
                const bool done = goal != nullptr && !next;
                const bool wanted =
                    done || (adding != Kite::kEquipmentNull && FreeMachine(adding) != nullptr);
                const bool blocking = goal == nullptr && (kind == Kite::kEquipmentOven ||
                                                          kind == Kite::kEquipmentFroster ||
                                                          kind == Kite::kEquipmentDecorator);
                if ((wanted || blocking) &&
                    (mWhat = wanted ? "take" : "clear", ClickPlace(*machine, p))) {
                    if (mBakingAhead && kind == Kite::kEquipmentOven && !wanted) {
                        mBakedAhead = cake;
                        mBakingAhead = false;
                    }
                    return true;
                }
            }
        }
        return false;
    }

    // An idle empty oven bakes a layer a lower part waits for and no oven bakes yet.
    bool StartLayers(const std::vector<int>& layers, std::map<int, int>& baking)
    {
        for (const int layer : layers) {
            if (baking[layer] > 0) {
                --baking[layer];
                continue;
            }
            if (Bake(layer))
                return true;
        }
        return false;
    }

    bool Bake(int layer)
    {
        for (Kite::Equipment* machine : Machines()) {
            if (machine->GetType() == Kite::kEquipmentOven && !machine->IsWorking() &&
                machine->CountOccupiedPlaces() == 0 && PressButton(*machine, layer, "bake"))
                return true;
        }
        return false;
    }

    // An idle empty oven starts the first layer of a wanted cake that nothing in work begins.
    bool StartLayer(const std::vector<Kite::Zozu*>& open, std::map<int, int>& baking)
    {
        for (Kite::Zozu* w : open) {
            if (w->elementIds.empty())
                continue;
            const int base = w->elementIds.front();
            if (baking[base] > 0) {
                --baking[base];
                continue;
            }
            if (Bake(base))
                return true;
        }
        return false;
    }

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
        if (mThroughBubbles) {
            for (Kite::Bubble* bubble : Kite::CustomerManager::Instance()->mBubbles) {
                if (bubble->IsOwnedBy(&customer))
                    return ClickBubble(*bubble);
            }
        }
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

    bool ClickBubble(Kite::Bubble& bubble)
    {
        const auto hit =
            FindHit(static_cast<int>(bubble.mX), static_cast<int>(bubble.mY), [&](int px, int py) {
                return bubble.HitTest(px, py) && mShop->GetObjectAt(px, py) == &bubble;
            });
        if (!hit)
            return false;
        Click(*hit);
        return true;
    }

    bool ClickPlace(Kite::Equipment& machine, int place)
    {
        const Kite::Point at = machine.TruncatedXY();
        // Neighbouring places share their edge, and a press there goes to the first of them:
        // the point is one of this place alone where there is one.
        const auto& places = machine.places;
        const auto alone = [&](int px, int py) {
            for (size_t p = 0; p < places.size(); ++p) {
                if (places[p]->Contains(px, py) != (p == static_cast<size_t>(place)))
                    return false;
            }
            return true;
        };
        auto hit = FindHit(at.mX, at.mY, alone);
        if (!hit)
            hit = FindHit(at.mX, at.mY, [&](int px, int py) {
                return places[static_cast<size_t>(place)]->Contains(px, py);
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
    PowerUpWatch mPowerUpWatch;
    std::string mLastPowerUp;
    bool mBakedAheadToday = false;
    // The cake baked ahead, from the oven on its way to the display case.
    bool mBakingAhead = false;
    const Kite::Zozu* mBakedAhead = nullptr;
    std::map<const Kite::Customer*, Kite::Point> mLastSeen;
    std::map<const Kite::Customer*, std::string> mKinds;
    // The order in which the cakes in work were first seen.
    std::map<const Kite::Zozu*, int> mFirstSeen;
    // At the last decision: the wanted cake each cake in work stands for, the lower part each
    // loose layer tops, and whether a cake in work waits for the froster.
    std::map<const Kite::Zozu*, Kite::Zozu*> mGoals;
    std::map<const Kite::Zozu*, Kite::Zozu*> mTops;
    bool mFrosterWanted = false;
    const Kite::Zozu* mHanding = nullptr;
    std::string mHandingWhat;
};

} // namespace CareerTests
