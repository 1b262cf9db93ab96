#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kite {

class Font;
class Image;
class ResourceManager;

// The fonts of the group "Init" and the loading bar of the group "TitleScreen", by id.
enum GameResourceId
{
    FONT_DEFAULT_ID = 0,
    FONT_HUNGARR_ID,
    FONT_ECLATLCG12_ID,
    FONT_ECLATLCG16_ID,
    FONT_ECLATLCG18_ID,
    FONT_ECLATLCG20_ID,
    FONT_ECLATLCG22_ID,
    FONT_ECLATLCG24_ID,
    FONT_ECLATLCG36_ID,
    FONT_GEORGIA16_ID,
    FONT_DIALOG16_ID,
    FONT_DIALOG14_ID,
    FONT_DIALOG12_ID,
    FONT_DIALOG18_ID,
    FONT_DIALOG20_ID,
    FONT_DIALOG22_ID,
    FONT_DIALOG24_ID,
    FONT_DIALOG25_ID,
    FONT_SYSTEM6_ID,
    FONT_SYSTEM8_ID,
    FONT_SYSTEM10_ID,
    IMAGE_LOADER_BAR_ID,
    // Not found.
    RESOURCE_ID_MAX
};

// The variables the groups bind; null until their group is bound.
extern Font* FONT_DEFAULT;
extern Font* FONT_HUNGARR;
extern Font* FONT_ECLATLCG12;
extern Font* FONT_ECLATLCG16;
extern Font* FONT_ECLATLCG18;
extern Font* FONT_ECLATLCG20;
extern Font* FONT_ECLATLCG22;
extern Font* FONT_ECLATLCG24;
extern Font* FONT_ECLATLCG36;
extern Font* FONT_GEORGIA16;
extern Font* FONT_DIALOG16;
extern Font* FONT_DIALOG14;
extern Font* FONT_DIALOG12;
extern Font* FONT_DIALOG18;
extern Font* FONT_DIALOG20;
extern Font* FONT_DIALOG22;
extern Font* FONT_DIALOG24;
extern Font* FONT_DIALOG25;
extern Font* FONT_SYSTEM6;
extern Font* FONT_SYSTEM8;
extern Font* FONT_SYSTEM10;
extern Image* IMAGE_LOADER_BAR;

// The variable of each id: a pointer to a Font* for the fonts, to an Image* for the bar; the
// entry of RESOURCE_ID_MAX is empty.
extern void* GameResourceVariableTable[RESOURCE_ID_MAX + 1];

// The name of an id ("FONT_DEFAULT"); empty for any other id.
std::string GetResourceNameById(int id);
// The id of an exact, case-sensitive name; RESOURCE_ID_MAX for any other name.
GameResourceId FindResourceIdByName(const std::string& name);
// The bound font of an exact font name ("FONT_DIALOG16"); null for any other name and for a
// font whose group is not bound.
Font* GetFontByName(const std::string& name);

// Bind the variables of a loaded group; false at the first resource missing (the ones bound
// before it keep their values).
bool ExtractInitResourceGroup(ResourceManager* manager);
bool ExtractTitleScreenResourceGroup(ResourceManager* manager);
// The group "Game" binds no variables.
bool ExtractGameResourceGroup();

// Appends `value` to the list under `key` (made when absent) unless the list holds it.
void AddUniqueToIntListMap(std::map<int, std::vector<int>>& map, int key, int value);
// The list under `key`; a shared empty list for an absent key, which is not added.
const std::vector<int>& FindIntListInMap(const std::map<int, std::vector<int>>& map, int key);

} // namespace Kite
