#pragma once

#include <map>
#include <string>

namespace Kite {

// The game's texts by text id. A text that is not in the table shows as its own id.
class TextManager
{
public:
    static TextManager* Instance();

    TextManager();
    virtual ~TextManager();
    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    // Reads a text file into the table; null reads "Resources/LocalText.xml".
    void LoadText(const char* path);
    std::string GetText(const char* id);
    std::string GetText(const std::string& id);
    std::string GetTextOf(const std::string& id);

private:
    std::map<std::string, std::string> mTexts;
};

extern TextManager* gTextManager;

} // namespace Kite
