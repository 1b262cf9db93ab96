#pragma once

#include "game/app/Level.h"
#include "game/app/SubLevel.h"

#include <memory>

namespace TestSupport {

// A level with `days` plain days numbered 0, 1 ... in layer 0.
inline std::shared_ptr<Kite::Level> MakeLevelOfDays(int id, int days)
{
    auto level = std::make_shared<Kite::Level>(id);
    for (int day = 0; day < days; ++day) {
        level->AddSubLevel(0, std::make_unique<Kite::SubLevel>());
        level->GetSubLevel(0, day)->number = day;
    }
    return level;
}

} // namespace TestSupport
