/*
 * Fills a table of texts from an XML file and looks them up by id, so a file must be loaded before
 * ids turn into wording.
 */
#include "game/app/TextManager.h"

#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

TextManager* gTextManager = nullptr;

void TextManager::LoadText(const char* path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path != nullptr ? path : kDefaultTextFile))
        return;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* text = root->FirstChildElement("Text"); text != nullptr;
         text = text->NextSiblingElement("Text")) {
        const char* id = text->Attribute("id");
        const char* value = text->Attribute("val");
        // An element lacking either attribute is skipped. An empty val is stored, and GetText then
        // returns an empty text, not the id.
        if (id != nullptr && value != nullptr)
            mTexts[id] = value;
    }
}

std::string TextManager::GetText(const char* id)
{
    // A std::string cannot be built from null, so a null id is looked up as an empty one.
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
