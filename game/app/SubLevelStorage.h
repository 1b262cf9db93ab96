#pragma once

#include <map>
#include <memory>
#include <vector>

namespace Kite {

// A progress table: per key (a history step or a level id) a list of ints, keys ascending.
using SubLevelStorage = std::map<int, std::vector<int>>;
using SubLevelStoragePtr = std::shared_ptr<SubLevelStorage>;

} // namespace Kite
