/*
 * Fills the game's build options from an XML file in two stages. Load parses the file and hands
 * its root to Apply, which visits the root's direct children and picks the fields to set by
 * element name. Texts change only where an attribute is present, while a switch is rewritten
 * whenever its element appears. With repeated elements the later one therefore wins, and unknown
 * names are passed over.
 */
#include "game/app/GameConfig.h"

#include "game/toolkit/XmlUtils.h"

#include <cstring>
#include <tinyxml2.h>

namespace Kite {

GameConfig* gGameConfig = nullptr;

namespace {

// A present attribute replaces the text; an absent one keeps it.
void ReadText(const tinyxml2::XMLElement* element, const char* attribute, std::string& text)
{
    if (const char* value = element->Attribute(attribute))
        text = value;
}

// True only for exactly "true"; an absent attribute is false.
bool ReadSwitch(const tinyxml2::XMLElement* element, const char* attribute)
{
    const char* value = element->Attribute(attribute);
    return value != nullptr && std::strcmp(value, "true") == 0;
}

} // namespace

void GameConfig::Load(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return;
    // The document owns the nodes, so Apply has to finish with them before this function returns;
    // the texts are copied into strings.
    Apply(document.RootElement());
}

void GameConfig::Apply(const tinyxml2::XMLElement* root)
{
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const char* kind = element->Name();
        if (std::strcmp(kind, "Game") == 0) {
            ReadText(element, "name", name);
            ReadText(element, "product_number", product_number);
            ReadText(element, "version_text", version_text);
            ReadText(element, "version_number", version_number);
            ReadText(element, "prefix_text", prefix_text);
        } else if (std::strcmp(kind, "FocusTest") == 0) {
            FocusTestModeOn = ReadSwitch(element, "mode_on");
        } else if (std::strcmp(kind, "ECard") == 0) {
            ECardModeOn = ReadSwitch(element, "mode_on");
        } else if (std::strcmp(kind, "Saving") == 0) {
            // The field starts as true: without a "Saving" element it stays true, but a "Saving"
            // element lacking test_mode turns it false.
            SavingTestMode = ReadSwitch(element, "test_mode");
        }
    }
}

} // namespace Kite
