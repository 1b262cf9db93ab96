#pragma once

#include "game/app/ManagerSingleton.h"

#include <map>
#include <string>

namespace Kite {

class TextManager;
extern TextManager* gTextManager;

// The game's texts by text id. A text that is not in the table shows as its own id. The
// table is filled by the staged loader and by an expansion pack's start, and only read
// otherwise.
class TextManager : public ManagerSingleton<TextManager, &gTextManager>
{
public:
    static constexpr const char* kDefaultTextFile = "Resources/LocalText.xml";

    virtual ~TextManager() = default;

    // Reads the "Text" elements (id, val) of a text file into the table; a later text of an
    // id replaces the earlier one. Null reads "Resources/LocalText.xml"; a file that cannot be
    // read changes nothing.
    void LoadText(const char* path);
    std::string GetText(const char* id);
    std::string GetText(const std::string& id);
    std::string GetTextOf(const std::string& id);

private:
    std::map<std::string, std::string> mTexts;
};

} // namespace Kite
