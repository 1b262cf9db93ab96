#pragma once

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace Kite {

// The build options of "Resources/GameConfig.xml": the product texts and three switches.
struct GameConfig
{
    std::string name;
    std::string product_number;
    std::string version_text;
    std::string version_number;
    std::string prefix_text;
    bool FocusTestModeOn = false;
    bool SavingTestMode = true;
    bool ECardModeOn = false;

    // Applies the file's elements in document order; a file that cannot be read or parsed,
    // or has no root element, changes nothing.
    void Load(const std::string& path);
    // Applies the children of a root element in document order.
    void Apply(const tinyxml2::XMLElement* root);
};

// The one configuration record of the run, or null.
extern GameConfig* gGameConfig;

} // namespace Kite
