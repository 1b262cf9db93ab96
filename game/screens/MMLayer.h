#pragma once

#include "game/screens/MMButton.h"
#include "game/screens/MMList.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

// One page of the main menu: a title panel (a picture with the layer's name on it), a back
// panel stretched into its rectangle, buttons and lists. "MENU=" action words name a layer by
// its element's tag.
struct MMLayer
{
    int id = -1;
    std::string elementName;
    std::string name;
    std::vector<std::shared_ptr<MMButton>> buttons;
    std::vector<std::shared_ptr<MMList>> lists;
    int titleX = 0;
    int titleY = 0;
    std::string titleImage;
    int backX = 0;
    int backY = 0;
    int backWidth = 0;
    int backHeight = 0;
    std::string backImage;
};

} // namespace Kite
