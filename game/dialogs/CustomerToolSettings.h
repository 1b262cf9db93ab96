#pragma once

#include <vector>

namespace Kite {

// What the level designer asks of the customer tool for one sub-level: the day's money goals
// and length, the most layers of an ordered cake, the shares of the order kinds and of pairs
// in percent, and the difficulty-table and customer-type ids to draw from.
struct CustomerToolSettings
{
    int goal = 0;
    int superGoal = 0;
    int seconds = 0;
    int maxLayers = 1;
    int zozuOnlyPercent = 100;
    // 0 switches drink-only orders off.
    int drinkOnlyPercent = 0;
    int doublePercent = 0;
    std::vector<int> difficultyIds;
    std::vector<int> customerIds;
};

} // namespace Kite
