#pragma once

#include <string>

namespace Kite {

// The trophy number written into a trophy-room background id: the 11th and 12th characters of
// a shelf id ("ID_TROPHY..."), the 15th and 16th of an album id ("ID_TROPHY_ALB..."), read as
// a decimal number from their leading digits. A single digit at the end of the id counts
// alone; an id that ends before the number, or whose number does not begin with a digit,
// gives 0.
int TrophyNumberOf(const std::string& id);

} // namespace Kite
