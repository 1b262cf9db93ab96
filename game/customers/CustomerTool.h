#pragma once

#include "game/app/DrinkRequest.h"
#include "game/customers/ArrivalEntry.h"

#include <string>
#include <vector>

namespace Kite {

class Equipment;
struct CustomerDifficultyTable;
struct CustomerTemplate;

// Turns a few design numbers into a random, balanced arrival schedule for one shop day and
// hands it to the customer manager in place of whatever was scheduled: it estimates what one
// customer brings from the shop's machines and the treat prices, works out how many customers
// of each order kind reach the money target, spreads them over the day with some jitter and
// gives each a random type and difficulty. Every draw comes from the program's one random
// sequence in a fixed order, so one seed gives one day. Everything is virtual: the serving
// mini-game's tool derives from this one and replaces the generation.
class CustomerTool
{
public:
    CustomerTool() = default;
    virtual ~CustomerTool() = default;
    CustomerTool(const CustomerTool&) = default;
    CustomerTool& operator=(const CustomerTool&) = default;

    // --- The shop and its estimates ---
    // Copies the shop's machines, in shop order, over the ones held.
    virtual void CollectEquipment();
    virtual void ClearEquipment();
    // Seconds to make one cake from the average oven, froster and decorator times; kept as
    // it was when the shop lacks ovens or frosters or no layer is allowed.
    virtual void ComputeZozuTime();
    // The drink machine's seconds per drink; -1 without one.
    virtual void ComputeDrinkTime();
    // What one cake order and one drink order bring, tips included; the drink's -1 without a
    // drink machine.
    virtual void EstimateZozuOrderValue();
    virtual void EstimateDrinkOrderValue();

    // --- Configuration ---
    // n held to 1 and the most layers a cake may have (the cake rules' max_cakes).
    virtual void SetMaxLayers(int n);
    virtual int GetMaxLayers();
    // Keeps the ids and resolves each to its difficulty table; ids without one are kept for
    // the schedule only.
    virtual void SetDifficultyIds(const std::vector<int>& ids);
    virtual void ClearDifficulties();
    virtual void SetCustomerIds(const std::vector<int>& ids);
    virtual void ClearCustomerTypes();
    // Resolves the customer ids to their templates; ids without one are left out.
    virtual void ResolveCustomerTypes();
    // Ignores a negative target.
    virtual void SetMoneyTarget(int money);
    virtual void SetLevelTime(int seconds);
    // The next four ignore a value outside 0 to 100.
    virtual void SetSparePercent(int percent);
    virtual int GetSparePercent();
    virtual void SetDoublePercent(int percent);
    virtual int GetDoublePercent();
    // Held to 0 to 100 and then to what the other share leaves of 100.
    virtual void SetZozuOnlyPercent(int percent);
    virtual int GetZozuOnlyPercent();
    virtual void SetDrinkOnlyPercent(int percent);
    virtual int GetDrinkOnlyPercent();
    virtual void SetExchangeCustomers(bool exchange);

    // --- The schedule ---
    // Configures, estimates, generates and submits a whole day, every step through the
    // virtual table.
    virtual void BuildSchedule(int maxLayers, int moneyTarget, int levelTime, int zozuOnlyPercent,
                               int drinkOnlyPercent, int doublePercent,
                               const std::vector<int>& difficultyIds,
                               const std::vector<int>& customerIds);
    virtual void GenerateArrivals();
    virtual void ClearArrivals();
    virtual int GetArrivalCount();
    // Entry `index` and the key its customer type is scheduled by; false, with nothing
    // written, for an index outside the schedule, and false with all but the key written when
    // the entry's type id resolved to no template.
    virtual bool GetArrival(int index, std::string& name, int& difficultyId, float& time,
                            int& layers, DrinkRequest& drink, bool& withPrevious);
    // Replaces the customer manager's schedule with this one; entries without a customer
    // type are skipped. A phone order takes the difficulty table of its id, as a customer
    // does, and never forms a pair.
    virtual void SubmitArrivals();

    // Not owned: the machines belong to the equipment manager, the templates and tables to
    // the customer manager.
    std::vector<Equipment*> mEquipment;
    int mMaxLayers = 0;
    int mLevelTime = 0;
    int mZozuTime = 0;
    int mDrinkTime = 0;
    std::vector<int> mDifficultyIds;
    std::vector<int> mCustomerIds;
    std::vector<const CustomerTemplate*> mCustomerTypes;
    std::vector<const CustomerDifficultyTable*> mDifficulties;
    int mZozuOrderValue = 0;
    int mDrinkOrderValue = 0;
    int mMoneyTarget = 0;
    std::vector<ArrivalEntry> mArrivals;
    // Kept for the level designer; nothing here reads it.
    int mSparePercent = 0;
    int mDoublePercent = 0;
    int mZozuOnlyPercent = 0;
    int mDrinkOnlyPercent = 0;
    // The sub-level's exchange setting; the schedule does not depend on it.
    bool mExchangeCustomers = true;

protected:
    // What the customer's tip adds to an order, averaged over every pair of a resolved
    // customer type and difficulty: the hearts lost while a cake is made, plus the type's
    // menu, times its tip. 0 without a pair.
    int AverageTip() const;
    // The next value of the program's random sequence, below n. Only a configuration that was
    // never set (no layer allowed) asks below 0; it gets 0 and draws nothing.
    static int DrawBelow(int n);
    // `count` difficulty ids taken from the ids in turn, starting again after the last; empty
    // without ids.
    std::vector<int> DifficultyPool(int count) const;
    // Times for the arrivals in their order, evenly spread over the day with a jitter that
    // pulls each early, then turned into the delay after the entry before; the second of a
    // pair arrives with its first.
    void SpreadArrivalsOverDay();
    // Each arrival in turn gets a difficulty dealt from the pool (each as often as the pool
    // holds it), then a customer type id drawn from the ids with repetition.
    void DealDifficultiesAndTypes(std::vector<int> pool);
};

} // namespace Kite
