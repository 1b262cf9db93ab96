#pragma once

namespace Kite {

// The expansion packs' map-screen files per level name; it holds nothing until packs are
// read.
class ExpPackAddressBook
{
};

} // namespace Kite
