#pragma once

namespace Kite {

// Registers the machines' image lists (every kind's pictures at each step, the fridge's with
// the display case's) without loading a picture, as a shop scene does at every load. True
// when every list was read.
bool RegisterMachineImageLists();

} // namespace Kite
