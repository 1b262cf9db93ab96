/*
 * Ties each resource id to a name and to a global pointer variable, through two parallel tables
 * indexed by GameResourceId. The extract functions look resources up in the manager by name and
 * store the results in the globals, which the rest of the game can then read directly or by name
 * through GetFontByName. Until a group is extracted its variables stay null. The two integer-list
 * helpers at the end are independent of the tables.
 */
#include "game/app/GameResources.h"

#include "framework/graphics/memory/SharedImageHandle.h"
#include "framework/resources/ResourceManager.h"

#include <algorithm>

namespace Kite {

Font* FONT_DEFAULT = nullptr;
Font* FONT_HUNGARR = nullptr;
Font* FONT_ECLATLCG12 = nullptr;
Font* FONT_ECLATLCG16 = nullptr;
Font* FONT_ECLATLCG18 = nullptr;
Font* FONT_ECLATLCG20 = nullptr;
Font* FONT_ECLATLCG22 = nullptr;
Font* FONT_ECLATLCG24 = nullptr;
Font* FONT_ECLATLCG36 = nullptr;
Font* FONT_GEORGIA16 = nullptr;
Font* FONT_DIALOG16 = nullptr;
Font* FONT_DIALOG14 = nullptr;
Font* FONT_DIALOG12 = nullptr;
Font* FONT_DIALOG18 = nullptr;
Font* FONT_DIALOG20 = nullptr;
Font* FONT_DIALOG22 = nullptr;
Font* FONT_DIALOG24 = nullptr;
Font* FONT_DIALOG25 = nullptr;
Font* FONT_SYSTEM6 = nullptr;
Font* FONT_SYSTEM8 = nullptr;
Font* FONT_SYSTEM10 = nullptr;
Image* IMAGE_LOADER_BAR = nullptr;

// The order must match GameResourceId exactly, and so must kResourceNames: FONT_DIALOG16 is entry
// 10, ahead of FONT_DIALOG14 at 11 and FONT_DIALOG12 at 12. The entries are void pointers, so the
// compiler catches neither a swapped pair nor a cast to the wrong type.
void* GameResourceVariableTable[RESOURCE_ID_MAX + 1] = {
    &FONT_DEFAULT,    &FONT_HUNGARR,     &FONT_ECLATLCG12, &FONT_ECLATLCG16, &FONT_ECLATLCG18,
    &FONT_ECLATLCG20, &FONT_ECLATLCG22,  &FONT_ECLATLCG24, &FONT_ECLATLCG36, &FONT_GEORGIA16,
    &FONT_DIALOG16,   &FONT_DIALOG14,    &FONT_DIALOG12,   &FONT_DIALOG18,   &FONT_DIALOG20,
    &FONT_DIALOG22,   &FONT_DIALOG24,    &FONT_DIALOG25,   &FONT_SYSTEM6,    &FONT_SYSTEM8,
    &FONT_SYSTEM10,   &IMAGE_LOADER_BAR, nullptr,
};

namespace {

const char* const kResourceNames[RESOURCE_ID_MAX] = {
    "FONT_DEFAULT",    "FONT_HUNGARR",     "FONT_ECLATLCG12", "FONT_ECLATLCG16", "FONT_ECLATLCG18",
    "FONT_ECLATLCG20", "FONT_ECLATLCG22",  "FONT_ECLATLCG24", "FONT_ECLATLCG36", "FONT_GEORGIA16",
    "FONT_DIALOG16",   "FONT_DIALOG14",    "FONT_DIALOG12",   "FONT_DIALOG18",   "FONT_DIALOG20",
    "FONT_DIALOG22",   "FONT_DIALOG24",    "FONT_DIALOG25",   "FONT_SYSTEM6",    "FONT_SYSTEM8",
    "FONT_SYSTEM10",   "IMAGE_LOADER_BAR",
};

// The order the fonts of "Init" are bound in: the first missing one stops the bind.
const GameResourceId kInitFontOrder[] = {
    FONT_DEFAULT_ID,    FONT_DIALOG12_ID,   FONT_DIALOG14_ID,   FONT_DIALOG16_ID,
    FONT_DIALOG18_ID,   FONT_DIALOG20_ID,   FONT_DIALOG22_ID,   FONT_DIALOG24_ID,
    FONT_DIALOG25_ID,   FONT_ECLATLCG12_ID, FONT_ECLATLCG16_ID, FONT_ECLATLCG18_ID,
    FONT_ECLATLCG20_ID, FONT_ECLATLCG22_ID, FONT_ECLATLCG24_ID, FONT_ECLATLCG36_ID,
    FONT_GEORGIA16_ID,  FONT_HUNGARR_ID,    FONT_SYSTEM6_ID,    FONT_SYSTEM8_ID,
    FONT_SYSTEM10_ID,
};

} // namespace

std::string GetResourceNameById(int id)
{
    // The name table has no entry for RESOURCE_ID_MAX, unlike the variable table, so that id has
    // to be turned away too.
    if (id < 0 || id >= RESOURCE_ID_MAX)
        return std::string();
    return kResourceNames[id];
}

GameResourceId FindResourceIdByName(const std::string& name)
{
    // Built once, on the first call, by inverting the name table; later calls only search it.
    static const std::map<std::string, GameResourceId> ids = [] {
        std::map<std::string, GameResourceId> map;
        for (int id = 0; id < RESOURCE_ID_MAX; ++id)
            map[kResourceNames[id]] = static_cast<GameResourceId>(id);
        return map;
    }();
    const auto found = ids.find(name);
    return found != ids.end() ? found->second : RESOURCE_ID_MAX;
}

Font* GetFontByName(const std::string& name)
{
    const GameResourceId id = FindResourceIdByName(name);
    // The fonts fill ids 0 to 20. The loading bar (21) and the not-found id (22) both stop here,
    // before the cast to Font** that would misread an Image*.
    if (id < FONT_DEFAULT_ID || id > FONT_SYSTEM10_ID)
        return nullptr;
    return *static_cast<Font**>(GameResourceVariableTable[id]);
}

bool ExtractInitResourceGroup(ResourceManager* manager)
{
    // A throw leaves the loop at once: with FONT_DIALOG14 missing, FONT_DEFAULT and FONT_DIALOG12
    // are already bound and the remaining fonts keep their former values.
    try {
        for (GameResourceId id : kInitFontOrder)
            *static_cast<Font**>(GameResourceVariableTable[id]) =
                manager->FindFontOrThrow(kResourceNames[id]);
    } catch (const ResourceManagerException&) {
        return false;
    }
    return true;
}

bool ExtractTitleScreenResourceGroup(ResourceManager* manager)
{
    try {
        // The manager's record keeps its own handle, so the image outlives this one.
        SharedImageHandle handle = manager->FindImageOrThrow("IMAGE_LOADER_BAR");
        IMAGE_LOADER_BAR = handle.GetImage();
    } catch (const ResourceManagerException&) {
        return false;
    }
    return true;
}

// With nothing to bind this cannot fail, so in RunLoading only the resource manager's own error
// flags the group.
bool ExtractGameResourceGroup()
{
    return true;
}

void AddUniqueToIntListMap(std::map<int, std::vector<int>>& map, int key, int value)
{
    // Indexing creates an empty list for a new key. Values keep the order of their first
    // insertion: adding 5, 7 and 5 again leaves 5, 7.
    std::vector<int>& list = map[key];
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

const std::vector<int>& FindIntListInMap(const std::map<int, std::vector<int>>& map, int key)
{
    // Static because the function returns a reference, which must outlive the call. For a key that
    // is present the reference points into the map itself, so it is valid only while that entry
    // exists.
    static const std::vector<int> empty;
    const auto found = map.find(key);
    return found != map.end() ? found->second : empty;
}

} // namespace Kite
