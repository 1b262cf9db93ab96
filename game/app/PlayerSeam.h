#pragma once

#include <vector>

namespace Kite {

// What the level manager asks of the current player while it selects and starts days. The
// default forwards to the player manager; tests put a recording one in its place.
class PlayerSeam
{
public:
    virtual ~PlayerSeam() = default;

    virtual bool HasCurrentPlayer();
    // The current player's level history (the area in progress included); empty without one.
    virtual std::vector<int> GetCompletedLevels();
    // On the current player, when there is one.
    virtual void SetCurrentCareerLevel(int levelId);
    virtual void SetCurrentSubLevel(int subLevel);
    // Adds the level to the levels the player played to their end, once.
    virtual void AddLevelPlayed(int levelId);
    // The player manager's record of where the running game stands.
    virtual void SetCurrentProgress(int levelId, int subLevel);
};

} // namespace Kite
