#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class CustomerAppear;

// One working day at a location: its goals, clock, limits, texts, allowed treats and the
// schedule of customer arrivals. Copies share the arrival entries.
class SubLevel
{
public:
    // A day to play: exchangeCustomers is true.
    SubLevel(int backeryGoal, int backerySuperGoal, int time, int maxCustomers, int maxLayers);
    // Every number 0 and exchangeCustomers false: copies and text-only days start so.
    SubLevel();
    SubLevel(const SubLevel&) = default;
    SubLevel& operator=(const SubLevel&) = default;
    virtual ~SubLevel();

    virtual void AddArrival(std::unique_ptr<CustomerAppear> arrival);
    virtual int GetArrivalCount() const;
    // Null for an index out of range.
    virtual CustomerAppear* GetArrival(int index) const;
    // Append unless the id is negative or already listed.
    virtual void AddAllowedZozu(int id);
    virtual void AddAllowedFrosting(int id);
    virtual const std::vector<int>& GetAllowedCakes() const { return allowedCakes; }
    virtual const std::vector<int>& GetAllowedFrostings() const { return allowedFrostings; }

    // The "id" of the day's entry in its level file, and its layer there.
    int number = 0;
    int layer = 0;
    // The file the day was read from.
    std::string path;
    int orderForExistingZozu = 20;
    bool exchangeCustomers = true;
    // Looked-up texts.
    std::string IntroText;
    std::string SuccessText;
    std::string FailureText;
    std::string SubLevelName;
    std::string SugarRushPath;
    int speed = 0;
    // In file order.
    std::vector<std::shared_ptr<CustomerAppear>> arrivals;
    // Money goal, expert goal, length of the day in seconds.
    int backeryGoal = 0;
    int backerySuperGoal = 0;
    int time = 0;
    // Most customers at once (applied when positive) and most cake layers of an order.
    int maxCustomers = 0;
    int maxLayers = 0;
    std::vector<int> allowedCakes;
    std::vector<int> allowedFrostings;
};

} // namespace Kite
