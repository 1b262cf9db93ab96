#pragma once

#include <functional>

namespace Kite {

// A calendar date: day 1 to 31, month 1 to 12, the full year.
struct LocalDate
{
    int day = 1;
    int month = 1;
    int year = 2008;
};

// The computer's local date at this moment. Tests put a fixed source in its place.
LocalDate GetLocalDate();
// An empty function brings back the computer's clock.
void SetLocalDateSourceForTesting(std::function<LocalDate()> source);

} // namespace Kite
