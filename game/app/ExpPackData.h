#pragma once

#include <string>

namespace Kite {

// The files of one expansion pack that its map and comics screens read.
struct ExpPackData
{
    // The map screen's image list and design file.
    std::string images;
    std::string design;
    // The comics page lists before and after the pack's story.
    std::string intro;
    std::string outro;
};

} // namespace Kite
