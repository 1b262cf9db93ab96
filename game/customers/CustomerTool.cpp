#include "game/customers/CustomerTool.h"

#include "framework/app/Random.h"
#include "framework/util/SaturatingCast.h"
#include "game/app/ScreenManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerScene.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/CustomerToolServices.h"
#include "game/customers/TreatCatalogues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Kite {

namespace {

// The equipment kinds the estimates look at.
constexpr int kOven = 0;
constexpr int kFroster = 1;
constexpr int kDecorator = 2;
constexpr int kDrinkMachine = 8;

// The drinks a drink machine offers: choices 0 to 2.
constexpr int kDrinkChoices = 3;

// The most customers of one order kind a day is given. A money target far above what one
// customer brings would otherwise ask for more customers than an int holds, or than memory.
constexpr float kMostCustomersOfAKind = 1000.0f;

template <typename T> T TakeAt(std::vector<T>& list, int index)
{
    T taken = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return taken;
}

int Size(size_t size)
{
    return static_cast<int>(size);
}

// A share of the customers, 0 to 100 and at most what `other` leaves of 100.
int ShareBeside(int percent, int other)
{
    percent = std::clamp(percent, 0, 100);
    return other + percent > 100 ? 100 - other : percent;
}

// How many of `customers` customers order with that share, rounded up, at most the most of
// a kind.
int CustomersWithShare(float customers, float share)
{
    return SaturatingTruncate(std::min(std::ceil(customers * share), kMostCustomersOfAKind));
}

// The name by which the schedule makes a phone order.
const char* const kPhoneName = "Phone";

// The difficulty value that schedules a customer with the difficulty table of that id: a
// customer takes the table of half the value, as a sub-level's entries give it; a phone order
// takes the table of the value itself.
int ScheduledDifficulty(int tableId, bool phone)
{
    return phone ? tableId : SaturatingInt(static_cast<int64_t>(tableId) * 2);
}

// The price of the catalogue's middle entry; 0 when there is none.
int MiddlePrice(const TreatInfoTable& table)
{
    const TreatInfo* middle = table.GetEntry(Size(table.entries.size()) / 2);
    return middle != nullptr ? middle->price : 0;
}

// The whole heart intervals of `heartInterval` seconds that pass in `seconds`. An interval of
// 0 or less counts none, and the count ends where the interval is too small to take anything
// off what is left, so that no pair of records can keep it going for ever.
int HeartsLost(float heartInterval, float seconds)
{
    int count = 0;
    if (heartInterval <= 0.0f || !(heartInterval <= seconds))
        return count;
    float left = seconds;
    do {
        ++count;
        const float next = left - heartInterval;
        if (!(next < left))
            break;
        left = next;
    } while (left >= heartInterval);
    return count;
}

} // namespace

void CustomerTool::CollectEquipment()
{
    ClearEquipment();
    for (Equipment* machine : GetCustomerToolServices().GetMachines())
        mEquipment.push_back(machine);
}

void CustomerTool::ClearEquipment()
{
    mEquipment.clear();
}

void CustomerTool::ComputeZozuTime()
{
    CustomerToolServices& services = GetCustomerToolServices();
    struct Group
    {
        float total = 0.0f;
        int count = 0;
        float Average() const { return count > 0 ? total / static_cast<float>(count) : 0.0f; }
    };
    Group ovens;
    Group frosters;
    Group decorators;
    for (const Equipment* machine : mEquipment) {
        const int kind = services.GetMachineKind(machine);
        Group* group = kind == kOven        ? &ovens
                       : kind == kFroster   ? &frosters
                       : kind == kDecorator ? &decorators
                                            : nullptr;
        if (group == nullptr)
            continue;
        group->total += services.GetMachineWorkTime(machine);
        ++group->count;
    }
    if (mEquipment.empty() || mMaxLayers == 0 || ovens.count == 0 || frosters.count == 0)
        return;
    mZozuTime =
        SaturatingTruncate((frosters.Average() + ovens.Average()) * static_cast<float>(mMaxLayers) +
                           decorators.Average());
}

void CustomerTool::ComputeDrinkTime()
{
    CustomerToolServices& services = GetCustomerToolServices();
    mDrinkTime = -1;
    if (const Equipment* machine = services.GetEquipmentByType(kDrinkMachine))
        mDrinkTime = SaturatingTruncate(services.GetMachineWorkTime(machine));
}

int CustomerTool::AverageTip() const
{
    const int pairs = Size(mCustomerTypes.size() * mDifficulties.size());
    if (pairs == 0)
        return 0;
    // Tips and menus come from the customer definitions: each pair's value is taken in 64
    // bits and kept to the int range, and the sum of those is kept in 64 bits.
    int64_t sum = 0;
    for (const CustomerTemplate* type : mCustomerTypes) {
        for (const CustomerDifficultyTable* difficulty : mDifficulties) {
            const float heartInterval = type->heartRate + static_cast<float>(difficulty->heartRate);
            const int hearts = HeartsLost(heartInterval, static_cast<float>(mZozuTime));
            sum += SaturatingInt(static_cast<int64_t>(type->tip) *
                                 (static_cast<int64_t>(hearts) + type->menu));
        }
    }
    return SaturatingInt(sum / pairs);
}

void CustomerTool::EstimateZozuOrderValue()
{
    const int zozuPrice = MiddlePrice(gCakesInfo);
    const int frostPrice = MiddlePrice(gFrostInfo);
    const int decorPrice = GetCustomerToolServices().GetEquipmentByType(kDecorator) != nullptr
                               ? MiddlePrice(gDecorInfo)
                               : 0;
    const float layers = std::ceil(static_cast<float>(mMaxLayers) * 0.5f);
    mZozuOrderValue = SaturatingTruncate(
        (static_cast<float>(zozuPrice) + static_cast<float>(frostPrice)) * layers +
        static_cast<float>(decorPrice));
    mZozuOrderValue = SaturatingInt(static_cast<int64_t>(mZozuOrderValue) + AverageTip());
}

void CustomerTool::EstimateDrinkOrderValue()
{
    mDrinkOrderValue = -1;
    if (mDrinkTime == -1)
        return;
    int64_t sum = 0;
    for (const TreatInfo& drink : gDrinksInfo.entries)
        sum += drink.price;
    const int64_t amount = static_cast<int64_t>(gDrinksInfo.entries.size());
    mDrinkOrderValue = amount > 0 ? SaturatingInt(sum / amount) : 0;
    mDrinkOrderValue = SaturatingInt(static_cast<int64_t>(mDrinkOrderValue) + AverageTip());
}

// No cake has more layers than the cake rules allow: a larger number would only make orders
// nobody can build, and enough of them to exhaust memory.
void CustomerTool::SetMaxLayers(int n)
{
    const int most = std::max(1, static_cast<int>(gCakesConfig.max_cakes));
    mMaxLayers = std::clamp(n, 1, most);
}

int CustomerTool::GetMaxLayers()
{
    return mMaxLayers;
}

void CustomerTool::SetDifficultyIds(const std::vector<int>& ids)
{
    ClearDifficulties();
    mDifficultyIds = ids;
    CustomerToolServices& services = GetCustomerToolServices();
    for (int id : mDifficultyIds) {
        if (const CustomerDifficultyTable* table = services.FindDifficulty(id))
            mDifficulties.push_back(table);
    }
}

void CustomerTool::ClearDifficulties()
{
    mDifficulties.clear();
}

void CustomerTool::SetCustomerIds(const std::vector<int>& ids)
{
    mCustomerIds = ids;
}

void CustomerTool::ClearCustomerTypes()
{
    mCustomerTypes.clear();
}

void CustomerTool::ResolveCustomerTypes()
{
    ClearCustomerTypes();
    CustomerToolServices& services = GetCustomerToolServices();
    for (int id : mCustomerIds) {
        if (const CustomerTemplate* type = services.FindTemplate(id))
            mCustomerTypes.push_back(type);
    }
}

void CustomerTool::SetMoneyTarget(int money)
{
    if (money >= 0)
        mMoneyTarget = money;
}

void CustomerTool::SetLevelTime(int seconds)
{
    mLevelTime = seconds;
}

void CustomerTool::SetSparePercent(int percent)
{
    if (percent >= 0 && percent <= 100)
        mSparePercent = percent;
}

int CustomerTool::GetSparePercent()
{
    return mSparePercent;
}

void CustomerTool::SetDoublePercent(int percent)
{
    if (percent >= 0 && percent <= 100)
        mDoublePercent = percent;
}

int CustomerTool::GetDoublePercent()
{
    return mDoublePercent;
}

void CustomerTool::SetZozuOnlyPercent(int percent)
{
    mZozuOnlyPercent = ShareBeside(percent, mDrinkOnlyPercent);
}

int CustomerTool::GetZozuOnlyPercent()
{
    return mZozuOnlyPercent;
}

void CustomerTool::SetDrinkOnlyPercent(int percent)
{
    mDrinkOnlyPercent = ShareBeside(percent, mZozuOnlyPercent);
}

int CustomerTool::GetDrinkOnlyPercent()
{
    return mDrinkOnlyPercent;
}

void CustomerTool::SetExchangeCustomers(bool exchange)
{
    mExchangeCustomers = exchange;
}

void CustomerTool::BuildSchedule(int maxLayers, int moneyTarget, int levelTime, int zozuOnlyPercent,
                                 int drinkOnlyPercent, int doublePercent,
                                 const std::vector<int>& difficultyIds,
                                 const std::vector<int>& customerIds)
{
    ClearArrivals();
    SetMaxLayers(maxLayers);
    SetMoneyTarget(moneyTarget);
    SetLevelTime(levelTime);
    SetDifficultyIds(difficultyIds);
    SetCustomerIds(customerIds);
    SetZozuOnlyPercent(zozuOnlyPercent);
    SetDrinkOnlyPercent(drinkOnlyPercent);
    SetDoublePercent(doublePercent);
    CollectEquipment();
    ComputeZozuTime();
    ComputeDrinkTime();
    ResolveCustomerTypes();
    EstimateZozuOrderValue();
    EstimateDrinkOrderValue();
    GenerateArrivals();
    SubmitArrivals();
}

void CustomerTool::GenerateArrivals()
{
    // Without ids to draw from there is no customer to make.
    if (mMoneyTarget == 0 || mZozuOrderValue == 0 || mCustomerIds.empty() || mDifficultyIds.empty())
        return;
    ClearArrivals();

    // The expected money of one customer, over the three order kinds.
    const float cakeOnlyShare = static_cast<float>(mZozuOnlyPercent) / 100.0f;
    const float drinkOnlyShare = static_cast<float>(mDrinkOnlyPercent) / 100.0f;
    const float bothShare = 1.0f - cakeOnlyShare - drinkOnlyShare;
    const float cakeValue = static_cast<float>(mZozuOrderValue);
    const float drinkValue = static_cast<float>(mDrinkOrderValue);
    const float perCustomer = (cakeValue + drinkValue) * bothShare + cakeValue * cakeOnlyShare +
                              drinkValue * drinkOnlyShare;
    // A customer worth nothing or less (a drink worth -1 without a drink machine) reaches no
    // target.
    if (perCustomer <= 0.0f)
        return;

    const float customers = static_cast<float>(mMoneyTarget) / perCustomer;
    const int cakeOnlyCount = CustomersWithShare(customers, cakeOnlyShare);
    const int bothCount = CustomersWithShare(customers, bothShare);
    const int drinkOnlyCount = CustomersWithShare(customers, drinkOnlyShare);
    const int total = cakeOnlyCount + drinkOnlyCount + bothCount;

    std::vector<int> difficultyPool = DifficultyPool(total);

    std::vector<ArrivalEntry> work;
    for (int i = 0; i < cakeOnlyCount; ++i) {
        ArrivalEntry entry;
        entry.layers = 1 + DrawBelow(mMaxLayers);
        work.push_back(entry);
    }
    for (int i = 0; i < drinkOnlyCount; ++i) {
        ArrivalEntry entry;
        entry.hasDrink = true;
        entry.drinkId = DrawBelow(kDrinkChoices);
        work.push_back(entry);
    }

    // Pairs come from the single-order customers only: the ones that order both come later.
    struct Pair
    {
        ArrivalEntry first;
        ArrivalEntry second;
    };
    std::vector<Pair> pairs;
    const int pairCount =
        std::min((mDoublePercent * total) / 200, (cakeOnlyCount + drinkOnlyCount) / 2);
    for (int i = 0; i < pairCount && work.size() >= 2; ++i) {
        Pair pair;
        pair.first = TakeAt(work, DrawBelow(Size(work.size())));
        pair.second = TakeAt(work, DrawBelow(Size(work.size())));
        pair.second.withPrevious = true;
        pairs.push_back(pair);
    }

    for (int i = 0; i < bothCount; ++i) {
        ArrivalEntry entry;
        entry.layers = DrawBelow(mMaxLayers);
        entry.drinkId = DrawBelow(kDrinkChoices);
        entry.hasDrink = true;
        work.push_back(entry);
    }

    while (!work.empty())
        mArrivals.push_back(TakeAt(work, DrawBelow(Size(work.size()))));

    for (const Pair& pair : pairs) {
        if (mArrivals.empty()) {
            mArrivals.push_back(pair.first);
            mArrivals.push_back(pair.second);
            continue;
        }
        int at = DrawBelow(Size(mArrivals.size()));
        // Never between the two of another pair.
        if (mArrivals[static_cast<size_t>(at)].withPrevious && at > 0)
            --at;
        mArrivals.insert(mArrivals.begin() + at, pair.second);
        mArrivals.insert(mArrivals.begin() + at, pair.first);
    }

    if (mArrivals.empty())
        return;
    SpreadArrivalsOverDay();
    DealDifficultiesAndTypes(std::move(difficultyPool));
}

int CustomerTool::DrawBelow(int n)
{
    return n > 0 ? Rand() % n : 0;
}

std::vector<int> CustomerTool::DifficultyPool(int count) const
{
    std::vector<int> pool;
    if (mDifficultyIds.empty())
        return pool;
    pool.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        pool.push_back(mDifficultyIds[static_cast<size_t>(i) % mDifficultyIds.size()]);
    return pool;
}

void CustomerTool::SpreadArrivalsOverDay()
{
    const int count = Size(mArrivals.size());
    if (count == 0)
        return;
    // Evenly spread with a jitter that always pulls early, so the first customer is due
    // before the day starts.
    const float step = static_cast<float>(mLevelTime) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        ArrivalEntry& entry = mArrivals[static_cast<size_t>(i)];
        if (entry.withPrevious && i > 0) {
            entry.time = mArrivals[static_cast<size_t>(i - 1)].time;
            continue;
        }
        entry.time = (static_cast<float>(i) + 0.5f) * step;
        const int jitter = DrawBelow(50) - 100;
        entry.time = entry.time + static_cast<float>(jitter) * step / 100.0f;
    }
    for (int i = count - 1; i >= 1; --i)
        mArrivals[static_cast<size_t>(i)].time -= mArrivals[static_cast<size_t>(i - 1)].time;
}

void CustomerTool::DealDifficultiesAndTypes(std::vector<int> pool)
{
    for (ArrivalEntry& entry : mArrivals) {
        if (!pool.empty())
            entry.difficultyId = TakeAt(pool, DrawBelow(Size(pool.size())));
        if (!mCustomerIds.empty())
            entry.customerTypeId =
                mCustomerIds[static_cast<size_t>(DrawBelow(Size(mCustomerIds.size())))];
    }
}

void CustomerTool::ClearArrivals()
{
    mArrivals.clear();
}

int CustomerTool::GetArrivalCount()
{
    return Size(mArrivals.size());
}

bool CustomerTool::GetArrival(int index, std::string& name, int& difficultyId, float& time,
                              int& layers, DrinkRequest& drink, bool& withPrevious)
{
    if (index < 0 || index >= GetArrivalCount())
        return false;
    const ArrivalEntry& entry = mArrivals[static_cast<size_t>(index)];
    difficultyId = entry.difficultyId;
    time = entry.time;
    layers = entry.layers;
    drink.given = entry.hasDrink;
    drink.id = entry.drinkId;
    withPrevious = entry.withPrevious;
    // The customer manager schedules a type by its key, not by its display name.
    for (const CustomerTemplate* type : mCustomerTypes) {
        if (type->id == entry.customerTypeId) {
            name = type->descriptor;
            return true;
        }
    }
    return false;
}

void CustomerTool::SubmitArrivals()
{
    CustomerToolServices& services = GetCustomerToolServices();
    services.RemoveAllCustomers();
    services.ClearArrivalTimes();
    // The removed customers leave the scene now, before the new ones are scheduled.
    if (CustomerScene* scene = CurrentCustomerScene()) {
        scene->ApplyPendingRemovals();
        scene->DeletePendingObjects();
    }
    if (mMaxLayers >= 1 && mMaxLayers <= 3)
        services.SetMostLayers(mMaxLayers);

    const int count = GetArrivalCount();
    bool skipped = false;
    bool previousPhone = false;
    for (int i = 0; i < count; ++i) {
        std::string name;
        int difficultyId = 0;
        float time = 0.0f;
        int layers = 0;
        DrinkRequest drink;
        bool withPrevious = false;
        const bool found = GetArrival(i, name, difficultyId, time, layers, drink, withPrevious);
        // The second customer of a pair whose first was skipped has nobody to arrive with:
        // it would join whoever was scheduled before.
        const bool orphan = withPrevious && skipped;
        skipped = !found || orphan;
        if (skipped) {
            previousPhone = false;
            continue;
        }
        // A phone order walks in with nobody: the half of a pair beside it comes on its own, at
        // the same moment, rather than with the caller, where it would never be seen.
        const bool phone = name == kPhoneName;
        if (phone || previousPhone)
            withPrevious = false;
        previousPhone = phone;
        services.ScheduleCustomer(nullptr, drink, name, ScheduledDifficulty(difficultyId, phone),
                                  SaturatingTruncate(time), layers, withPrevious, false, -1, 0.0f,
                                  0.0f);
    }
}

} // namespace Kite
