#pragma once

#include "game/customers/CustomerTool.h"

#include <vector>

namespace Kite {

// The serving game's customer tool: a round of single customers only, each ordering a cake of
// two layers or more, one customer for every 5 of the money goal, spread over the round's
// seconds. It reuses the customer tool's configuration, resolution and submission.
class SORTool : public CustomerTool
{
public:
    // Configures the tool, makes the round's schedule and hands it to the customer manager;
    // the current sub-level takes the most layers when they are 2 or 3.
    virtual void BuildRoundSchedule(int maxLayers, int moneyTarget, int seconds,
                                    const std::vector<int>& difficultyIds,
                                    const std::vector<int>& customerIds);
    // trunc(money target / 5) single customers, none unless at least 2 layers are allowed and
    // there are ids to draw from; each orders 2 + rand() mod (most layers - 1) layers.
    void GenerateArrivals() override;
};

} // namespace Kite
