#pragma once

#include <vector>

namespace Kite {

// One player profile. This holds what the screens and the flow read of it so far: the
// current level and the history of levels reached.
class Player
{
public:
    int GetCurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int id) { currentLevel = id; }
    const std::vector<int>& GetLevelHistory() const { return levelHistory; }
    bool HasFiveLevelsInHistory() const { return levelHistory.size() >= 5; }

    // Level ids in the order the player reached them.
    std::vector<int> levelHistory;
    int currentLevel = -1;
};

} // namespace Kite
