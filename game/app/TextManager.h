#pragma once

#include "game/app/ManagerSingleton.h"

#include <map>
#include <string>

namespace Kite {

class TextManager;
extern TextManager* gTextManager;

// The game's texts by text id. A text that is not in the table shows as its own id.
class TextManager : public ManagerSingleton<TextManager, &gTextManager>
{
public:
    virtual ~TextManager() = default;

    // Reads a text file into the table; null reads "Resources/LocalText.xml".
    void LoadText(const char* path);
    std::string GetText(const char* id);
    std::string GetText(const std::string& id);
    std::string GetTextOf(const std::string& id);

private:
    std::map<std::string, std::string> mTexts;
};

} // namespace Kite
