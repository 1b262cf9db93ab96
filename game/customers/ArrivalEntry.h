#pragma once

#include <cstdint>

namespace Kite {

// One customer of a generated day.
struct ArrivalEntry
{
    int32_t customerTypeId = -1; // -1 until chosen
    int32_t difficultyId = -1;   // -1 until chosen
    // Seconds. While the day is built, the arrival time within the day; in the finished
    // schedule the first entry's arrival time and every later entry's delay after the one
    // before it.
    float time = 0.0f;
    // The second customer of a pair, arriving together with the entry before it.
    bool withPrevious = false;
    bool hasDrink = false;
    int32_t drinkId = -1; // 0, 1 or 2; -1 when none
    // The cake's layers; -1 (or 0) orders no cake.
    int32_t layers = -1;
};

} // namespace Kite
