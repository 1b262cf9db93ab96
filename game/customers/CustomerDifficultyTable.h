#pragma once

namespace Kite {

// One difficulty level: what a scheduled customer's numbers are shifted by, and the most
// cake layers of its orders. Every value absent from the file is 0.
struct CustomerDifficultyTable
{
    int id = 0;
    int heartRate = 0;
    int heartStart = 0;
    int menu = 0;
    int treatReaction = 0;
    int drinkReaction = 0;
    int tvReaction = 0;
    int tip = 0;
    int zozuLayers = 0;
};

} // namespace Kite
