#pragma once

#include "game/app/HSDB.h"

#include <string>
#include <vector>

namespace TestSupport {

// The player names of a high-score table, top first.
inline std::vector<std::string> HighScoreNames(const Kite::HighScoreTable& table)
{
    std::vector<std::string> names;
    for (const auto& entry : table)
        names.push_back(entry->playerName);
    return names;
}

} // namespace TestSupport
