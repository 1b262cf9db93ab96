#include "game/app/TextManager.h"

namespace Kite {

TextManager* gTextManager = nullptr;

void TextManager::LoadText(const char* path)
{
    // The text files come with the texts' own reader; until then every text shows as its id.
    (void)path;
}

std::string TextManager::GetText(const char* id)
{
    return GetText(std::string(id != nullptr ? id : ""));
}

std::string TextManager::GetText(const std::string& id)
{
    const auto found = mTexts.find(id);
    return found != mTexts.end() ? found->second : id;
}

std::string TextManager::GetTextOf(const std::string& id)
{
    return GetText(id);
}

} // namespace Kite
