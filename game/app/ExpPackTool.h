#pragma once

namespace Kite {

// The expansion packs' table of level names to texts; it holds nothing until packs are read.
class ExpPackTool
{
};

} // namespace Kite
