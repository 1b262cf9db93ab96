// The cakes customers order: from a description, at random from the level's ingredients, from
// a cake standing in the shop's store, or fixed in the tutorial.
#include "framework/app/Random.h"
#include "framework/graphics/Rect.h"
#include "game/app/LevelManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/CakeStore.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/EquipmentServices.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/FloorMachine.h"
#include "game/customers/Zozu.h"

#include <algorithm>

namespace Kite {

namespace {

// The layer count that never carries a decoration.
constexpr int kUndecoratedLayers = 4;
const Rect kOrderViewport(0, 0, 800, 600);

int RandomIndex(const std::vector<int>& list)
{
    return Rand() % static_cast<int>(list.size());
}

// Lays a new cake's pictures out once, so that it shows at its size.
void LayOut(Zozu& cake)
{
    cake.Update(kOrderViewport);
}

// The most layers of a first cake: the customer tool's for its schedule, else the sub-level's.
int MaxLayers(const CustomerManager& manager)
{
    return manager.mMostLayers > 0 ? manager.mMostLayers
                                   : LevelManager::Instance()->GetCurrentMaxLayers();
}

// Adds the layer to the cake, or starts the cake with it, then the frosting at that position
// of the list (none for -1).
void StackFrostedLayer(std::unique_ptr<Zozu>& cake, int layerId, const std::vector<int>& frostings,
                       int frosting)
{
    if (cake == nullptr)
        cake = std::make_unique<Zozu>(layerId, 0, 0);
    else
        cake->AddLayer(layerId, true, 0, 0);
    if (frosting >= 0)
        cake->AddFrosting(frostings[static_cast<size_t>(frosting)]);
}

// A random position in the frosting list; -1, with no number drawn, for an empty list.
int DrawFrosting(const std::vector<int>& frostings)
{
    return frostings.empty() ? -1 : RandomIndex(frostings);
}

} // namespace

// The early return draws no random number. Otherwise one draw decides with even odds, and a second
// picks the decoration.
void CustomerManager::MaybeDecorate(Zozu& cake)
{
    const std::vector<int>& decorations = GetEquipmentServices().GetAllowedDecorations();
    if (cake.CountLayers() == kUndecoratedLayers || decorations.empty())
        return;
    if (Rand() % 2 != 0)
        cake.AddDecoration(decorations[static_cast<size_t>(RandomIndex(decorations))], true);
}

// A description without shapes is built literally from its element ids and kinds. One with shapes
// fixes the layers alone, while frostings and decoration are drawn at random. Shapes that are not
// allowed are rewritten in the description itself, so the caller must pass one that may change.
std::unique_ptr<Zozu> CustomerManager::GenerateZozu(ZozuDescriptor* description)
{
    if (description == nullptr)
        return nullptr;
    if (description->shape.empty())
        return std::make_unique<Zozu>(description->elementIds, description->elementKinds);

    const EquipmentServices& equipment = GetEquipmentServices();
    // A shape outside the list is mapped by remainder, so the same shape gives the same cake: with
    // allowed ids 2, 5 and 7, shape 4 takes position 4 % 3 = 1 and becomes 5.
    const std::vector<int>& cakes = equipment.GetAllowedCakes();
    // Without allowed cakes the shapes stay as they are.
    if (!cakes.empty())
        for (uint8_t& shape : description->shape)
            if (std::find(cakes.begin(), cakes.end(), shape) == cakes.end())
                shape = static_cast<uint8_t>(cakes[shape % cakes.size()]);
    if (MaxLayers(*this) == 0)
        return nullptr;

    const std::vector<int>& frostings = equipment.GetAllowedFrostings();
    std::unique_ptr<Zozu> cake;
    for (const uint8_t shape : description->shape) {
        const int frosting = DrawFrosting(frostings);
        StackFrostedLayer(cake, shape, frostings, frosting);
    }
    // The shape list is not empty here, so the loop has run at least once and cake is set.
    MaybeDecorate(*cake);
    return cake;
}

std::unique_ptr<Zozu> CustomerManager::GenerateRandomZozu(int layers)
{
    std::unique_ptr<Zozu> cake = BuildLayeredZozu(layers, false);
    if (cake != nullptr)
        LayOut(*cake);
    return cake;
}

// Returns null for fewer than one layer or without allowed cakes, which also keeps RandomIndex and
// the remainder below from dividing by zero. The fixed flag governs layers and frostings; the
// decoration is still left to MaybeDecorate.
std::unique_ptr<Zozu> CustomerManager::BuildLayeredZozu(int layers, bool fixed)
{
    const EquipmentServices& equipment = GetEquipmentServices();
    const std::vector<int>& cakes = equipment.GetAllowedCakes();
    const std::vector<int>& frostings = equipment.GetAllowedFrostings();
    if (layers < 1 || cakes.empty())
        return nullptr;
    std::unique_ptr<Zozu> cake;
    for (size_t i = 0; i < static_cast<size_t>(layers); ++i) {
        // The fixed cake takes the lists in order, starting again from the first id of a list
        // shorter than the cake.
        const int layer = fixed ? static_cast<int>(i % cakes.size()) : RandomIndex(cakes);
        // With two frostings, a fixed cake of three layers takes positions 0, 1 and 0.
        const int frosting = !fixed              ? DrawFrosting(frostings)
                             : frostings.empty() ? -1
                                                 : static_cast<int>(i % frostings.size());
        StackFrostedLayer(cake, cakes[static_cast<size_t>(layer)], frostings, frosting);
    }
    MaybeDecorate(*cake);
    return cake;
}

// Turns a cake taken from the shop's store into an order, or returns null so that the caller can
// make a new one. The forced flag skips the chance draw but still needs an occupied place.
std::unique_ptr<Zozu> CustomerManager::TakeStoredZozuOrder(bool forced)
{
    EquipmentServices& equipment = GetEquipmentServices();
    FloorMachine* displayCase = equipment.GetEquipmentByType(kEquipmentDisplayCase);
    FloorMachine* fridge = equipment.GetEquipmentByType(kEquipmentFridge);
    FloorMachine* counted = fridge != nullptr ? fridge : displayCase;
    const int count = counted != nullptr ? counted->CountOccupiedPlaces() : 0;
    if (count == 0)
        return nullptr;
    // The chance grows with the number of cakes: with mOrderForExistingZozu at 10 and 3 cakes,
    // draws from 0 to 30 go on and draws from 31 to 99 give up.
    if (!forced && Rand() % 100 > mOrderForExistingZozu * count)
        return nullptr;
    auto* store = dynamic_cast<CakeStore*>(displayCase != nullptr ? displayCase : fridge);
    std::shared_ptr<ZozuDescriptor> taken;
    if (store == nullptr || !store->TakeRandomZozu(taken) || taken == nullptr)
        return nullptr;
    return std::make_unique<Zozu>(taken->elementIds, taken->elementKinds);
}

// Tries the store first, and storeTaken tells a stored cake from a new one. stop is set when no
// stored cake was taken and the layer limit is 0, and the caller must then give up. A null cake
// with stop false means that this customer wants no layers or that no cake could be built.
std::shared_ptr<Zozu> CustomerManager::MakeFirstCake(Customer& customer, bool tutorial,
                                                     bool& storeTaken, bool& stop)
{
    std::shared_ptr<Zozu> cake = TakeStoredZozuOrder(customer.IsDisplayCaseWatcher());
    storeTaken = cake != nullptr;
    stop = false;
    if (cake != nullptr) {
        LayOut(*cake);
        return cake;
    }
    const int maxLayers = MaxLayers(*this);
    if (maxLayers == 0) {
        stop = true;
        return nullptr;
    }
    // A wish for 5 layers under a limit of 3 gives 3. A wish for 0 stays 0: the tutorial then
    // draws a height from 1 to the limit, and otherwise there is no new cake.
    int layers = std::min(customer.GetOrderLayers1(), maxLayers);
    if (tutorial) {
        if (layers == 0)
            layers = Rand() % maxLayers + 1;
        cake = BuildLayeredZozu(layers, true);
        if (cake != nullptr)
            LayOut(*cake);
        return cake;
    }
    return layers > 0 ? GenerateRandomZozu(layers) : nullptr;
}

// Returns false as soon as MakeFirstCake asks to stop. A customer with a description of its own
// builds its order from that and skips the steps below.
bool CustomerManager::MakeArrivalOrders(Customer& customer)
{
    if (customer.HasOrderDescriptor1()) {
        customer.BuildOrderFromDescriptors();
        return true;
    }
    bool storeTaken = false;
    bool stop = false;
    Customer* partner = customer.GetPartner();
    // The partner comes before the customer, so it has the first pick of the stored cakes.
    if (partner != nullptr && !partner->HasOrderDescriptor1()) {
        std::shared_ptr<Zozu> cake = MakeFirstCake(*partner, false, storeTaken, stop);
        if (stop)
            return false;
        partner->AddOrderZozu(cake, storeTaken);
    }

    bool existingCake = false;
    int tapValue = 0;
    // When the customer reports an existing cake, no first cake is made, but a second one can
    // still be added below.
    customer.GetTapState(existingCake, tapValue);
    if (!existingCake) {
        const bool tutorial = LevelManager::Instance()->mGameMode == kGameModeTutorial;
        std::shared_ptr<Zozu> cake = MakeFirstCake(customer, tutorial, storeTaken, stop);
        if (stop)
            return false;
        customer.AddOrderZozu(cake, storeTaken);
    }

    // MaxLayers caps first cakes; the height of a second one is used as asked.
    const int secondLayers = customer.GetOrderLayers2();
    if (secondLayers > 0) {
        std::shared_ptr<Zozu> cake = TakeStoredZozuOrder(customer.IsDisplayCaseWatcher());
        if (cake != nullptr)
            LayOut(*cake);
        else
            cake = GenerateRandomZozu(secondLayers);
        customer.AddOrderZozu(cake, false);
    }
    return true;
}

// A description goes before the layer count, and unlike an arrival a call does not try the store.
// The result is null when there is neither a description nor a positive layer count.
std::shared_ptr<Zozu> CustomerManager::MakePhoneOrder(Customer& caller)
{
    if (caller.HasOrderDescriptor1())
        return GenerateZozu(caller.GetOrderDescriptor1());
    const int layers = caller.GetOrderLayers1();
    return layers > 0 ? GenerateRandomZozu(layers) : nullptr;
}

} // namespace Kite
