// The shop layout file of a scene: draw bands, walking paths, work spots with the shop's default
// machines and the two hint anchors, and the in-level tutorial's hint boxes.
#include "game/shopfloor/Scene.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/TextManager.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <array>
#include <cstring>
#include <deque>
#include <tinyxml2.h>
#include <utility>

namespace Kite {

namespace {

// The names of the "allow" lists and their kinds.
const std::array<std::pair<const char*, int>, 17> kSpotKinds{{
    {"oven", kEquipmentOven},
    {"froster", kEquipmentFroster},
    {"decorator", kEquipmentDecorator},
    {"displaycase", kEquipmentDisplayCase},
    {"tv", kEquipmentTV},
    {"microwave", kEquipmentMicrowave},
    {"fridge", kEquipmentFridge},
    {"phone", kEquipmentPhone},
    {"drinkMachine", kEquipmentDrinkMachine},
    {"trash", kEquipmentTrash},
    {"orderPhone", Scene::SPOT_ORDER_PHONE},
    {"boxPhone", Scene::SPOT_BOX_PHONE},
    {"customer", Scene::SPOT_CUSTOMER},
    {"doubleCustomer", Scene::SPOT_DOUBLE_CUSTOMER},
    {"money", Scene::SPOT_MONEY},
    {"order", Scene::SPOT_ORDER},
    {"cakebox", Scene::SPOT_CAKEBOX},
}};

// The fonts a tutorial's hints may name.
const std::array<const char*, 18> kHintFonts{{
    "FONT_DEFAULT",
    "FONT_DIALOG12",
    "FONT_DIALOG14",
    "FONT_DIALOG16",
    "FONT_DIALOG18",
    "FONT_DIALOG20",
    "FONT_DIALOG22",
    "FONT_DIALOG24",
    "FONT_DIALOG25",
    "FONT_HUNGARR",
    "FONT_ECLATLCG12",
    "FONT_ECLATLCG16",
    "FONT_ECLATLCG18",
    "FONT_ECLATLCG20",
    "FONT_ECLATLCG22",
    "FONT_ECLATLCG24",
    "FONT_ECLATLCG36",
    "FONT_GEORGIA16",
}};
// Stands in for a font name that is missing or not in kHintFonts.
const char* const kDefaultHintFont = "FONT_GEORGIA16";
const char* const kTutorialArrowId = "ID_IMAGE_TUTORIAL_ARROW";
// Compared letter by letter with the layout's allow text, so this spelling and the layout files
// must change together.
const char* const kSugarRushAnchor = "ShugarRushInfo";
const char* const kSpecialCustomerAnchor = "SpecialCustomerInfo";

// The kind of an allow name; -1 for a name not in the table.
int SpotKindOf(const std::string& name)
{
    // The match is exact, including upper and lower case: "drinkMachine" is found, "drinkmachine"
    // gives -1.
    for (const auto& [known, kind] : kSpotKinds)
        if (name == known)
            return kind;
    return -1;
}

std::string ReadText(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The names of an allow text; the empty pieces at its ends are no names.
std::vector<std::string> AllowNames(const char* text)
{
    // An absent allow text ends as an empty list, which makes a spot that takes no kind at all.
    std::vector<std::string> names;
    for (std::string& piece : SplitString(text != nullptr ? text : "", ", ."))
        if (!piece.empty())
            names.push_back(std::move(piece));
    return names;
}

// The machine type name of a default machine's layout kind; only machines count.
std::string DefaultMachineType(const char* layoutName)
{
    // The range test relies on the machine kinds lying between kEquipmentOven and kEquipmentTrash.
    // A known name that is no machine, such as "customer", gets the type name of kEquipmentNull.
    const int kind = SpotKindOf(layoutName);
    return Equipment::NameFromType(
        kind >= kEquipmentOven && kind <= kEquipmentTrash ? kind : kEquipmentNull);
}

// Whether the file's number is sound; one log line naming the file when it is not.
bool Holds(bool sound, const std::string& path, const char* fault)
{
    // The verdict is handed back unchanged, so a caller can log the fault and give up in a single
    // condition.
    if (!sound)
        Platform::DebugOutput(FormatString("Shop layout %s: %s\n", path.c_str(), fault));
    return sound;
}

} // namespace

void PushIdPair(Dulcetta3HelperLib::LayeredDrawList* drawList, int threshold)
{
    if (drawList == nullptr)
        return;
    // Works on a copy of the bands and sets the whole list again, which keeps the bands already
    // there and puts the new one last. The first field is 0 for every band, so the order of the
    // calls is the order of the bands.
    std::deque<Dulcetta3HelperLib::LayerBand> bands = drawList->GetBands();
    bands.push_back(Dulcetta3HelperLib::LayerBand{0, threshold});
    drawList->SetBands(std::move(bands));
}

bool Scene::LoadLayout(Dulcetta3HelperLib::LayeredDrawList* drawList, const std::string& folder)
{
    // The variant counts only in a tutorial: 0 takes LayoutTutorial.xml and any other value
    // LayoutTutorial1.xml.
    const char* fileName = !mTutorial                    ? "Layout.xml"
                           : mTutorialLayoutVariant == 0 ? "LayoutTutorial.xml"
                                                         : "LayoutTutorial1.xml";
    // The mini-games name their folder with its final separator; the path names the file once,
    // as the log and the file layer's cache know it.
    const std::string path =
        folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + fileName;
    tinyxml2::XMLDocument document;
    // Fails before a member of the scene is changed, so a file that cannot be loaded leaves the
    // previous layout's data in place. A failure inside ReadLayoutDocument comes after the
    // clearing and leaves the layout partly read.
    if (!XmlLoadDocument(&document, path) || document.RootElement() == nullptr)
        return false;
    return ReadLayoutDocument(document.RootElement(), drawList, path);
}

bool Scene::ReadLayoutDocument(const tinyxml2::XMLElement* root,
                               Dulcetta3HelperLib::LayeredDrawList* drawList,
                               const std::string& path)
{
    mWorkSpots.clear();
    mPathNodes.clear();
    mPathAdjacency.clear();
    mPathNetwork.Clear();
    if (const char* type = root->Attribute("type");
        type != nullptr && std::strcmp(type, "double_queue") == 0)
        mDoubleQueue = true;
    // -1 means that the file names no start node; SetupHeroine sets a default point only for 0 and
    // above.
    mDefaultHeroineNode = -1;
    if (const tinyxml2::XMLElement* point = root->FirstChildElement("DefaultTamselPoint"))
        XmlReadIntIfPresent(point, "index", mDefaultHeroineNode);
    // 0 means no shoes from the layout. SyncEquipmentWithPlayer turns to this value only when the
    // player has none stored.
    mLayoutShoesIndex = 0;
    if (const tinyxml2::XMLElement* shoes = root->FirstChildElement("DefaultTamselShoes");
        shoes != nullptr && shoes->Attribute("index") != nullptr)
        mLayoutShoesIndex = static_cast<uint8_t>(XmlReadInt(shoes, "index", 0));

    // The spots' bands are this file's, wherever "Layers" stands in it.
    Dulcetta3HelperLib::LayeredDrawList fileBands;
    // Has to come before the work spots, which look up their layer in fileBands. The scene's draw
    // list gets the same bands, added to those it already holds.
    ReadBands(root->FirstChildElement("Layers"), drawList, fileBands);
    if (!ReadPaths(root->FirstChildElement("Paths"), path))
        return false;
    if (!ReadWorkSpots(root->FirstChildElement("WorkSpots"), fileBands, path))
        return false;
    // Hint boxes are read for a tutorial only, and last, so their result becomes that of the whole
    // layout.
    return !mTutorial || LoadTutorialInfo(root);
}

void Scene::ReadBands(const tinyxml2::XMLElement* layers,
                      Dulcetta3HelperLib::LayeredDrawList* drawList,
                      Dulcetta3HelperLib::LayeredDrawList& fileBands)
{
    const int count = XmlReadInt(layers, "amount", 0);
    if (count <= 0)
        return;
    for (const tinyxml2::XMLElement* entry = layers->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const int id = XmlReadInt(entry, "id", 0);
        const int threshold = XmlReadInt(entry, "val", 0);
        // A bad band is skipped without a log line, unlike a bad node or spot id, which fails the
        // layout. With an amount of 3 the ids 0 to 2 pass; the id only filters and does not set
        // the band's place.
        if (id < 0 || id >= count || threshold < 0)
            continue;
        PushIdPair(drawList, threshold);
        PushIdPair(&fileBands, threshold);
    }
}

bool Scene::ReadPaths(const tinyxml2::XMLElement* paths, const std::string& path)
{
    mPathNodes.clear();
    mPathAdjacency.clear();
    const int count = XmlReadInt(paths, "nodes", 0);
    // The walking graph has no routes beyond its node limit.
    if (!Holds(count <= kMaxPathNodes, path, "more path nodes than the walking graph holds"))
        return false;
    // A layout without nodes is valid; the network stays as ReadLayoutDocument cleared it.
    if (count <= 0)
        return true;
    const size_t size = static_cast<size_t>(count);
    mPathNodes.assign(size, Point(0, 0));
    // A square table with the start node as row and the target as column, 0 for no link. Nodes
    // without an entry in the file keep the point (0, 0) and no links of their own.
    mPathAdjacency.assign(size, std::vector<int>(size, 0));
    for (const tinyxml2::XMLElement* entry = paths->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        // An entry without an id counts as node 0, so it passes the range check and writes that
        // node.
        const int id = XmlReadInt(entry, "id", 0);
        if (!Holds(id >= 0 && id < count, path, "a path node id out of range"))
            return false;
        mPathNodes[static_cast<size_t>(id)] =
            Point(XmlReadInt(entry, "x", 0), XmlReadInt(entry, "y", 0));
        // Links hold in one direction: node 2 listing 0 and 3 sets [2][0] and [2][3], and the way
        // back needs its own entry at 0 and 3. Targets out of range are dropped, while the node
        // itself is kept.
        for (const int to : XmlReadIntList(entry, "path"))
            if (to >= 0 && to < count)
                mPathAdjacency[static_cast<size_t>(id)][static_cast<size_t>(to)] = 1;
    }
    // Built once all entries are in, because a link may lead to a node that stands later in the
    // file.
    mPathNetwork.Build(mPathNodes, mPathAdjacency);
    mPathNetwork.mSnapRadiusSquared = kSnapDistanceSquared;
    return true;
}

bool Scene::ReadWorkSpots(const tinyxml2::XMLElement* spots,
                          const Dulcetta3HelperLib::LayeredDrawList& fileBands,
                          const std::string& path)
{
    // Cleared even when the file has no spots, so the list holds this layout's default machines
    // only. ReconcileEquipment later gives them to a player without machines or replaces them with
    // the player's own.
    mEquipmentPlacements.clear();
    const int count = XmlReadInt(spots, "amount", 0);
    if (!Holds(count <= kMaxWorkSpots, path, "more work spots than a shop holds"))
        return false;
    if (count <= 0)
        return true;
    // Sized by the declared amount, so a spot's id is its index; ids the file leaves out stay
    // default spots.
    mWorkSpots.assign(static_cast<size_t>(count), WorkSpot());
    // Only the sugar-rush anchor sets the direction, wherever it stands in the list.
    mSugarRushArrowDirection = 0;
    for (const tinyxml2::XMLElement* entry = spots->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const int id = XmlReadInt(entry, "id", 0);
        if (!Holds(id >= 0 && id < count, path, "a work spot id out of range"))
            return false;
        const int x = XmlReadInt(entry, "x", 0);
        const int y = XmlReadInt(entry, "y", 0);
        // Both attributes are needed: with x1 alone the second point falls back to the first, (x,
        // y).
        const bool secondPoint =
            entry->Attribute("x1") != nullptr && entry->Attribute("y1") != nullptr;
        const int x1 = secondPoint ? XmlReadInt(entry, "x1", 0) : x;
        const int y1 = secondPoint ? XmlReadInt(entry, "y1", 0) : y;
        std::vector<int> nearest = XmlReadIntList(entry, "nearest");
        const std::vector<std::string> names = AllowNames(entry->Attribute("allow"));
        // An anchor counts only when it is the sole name in the allow text; next to other names it
        // is ignored like any unknown one.
        if (names.size() == 1 && names[0] == kSugarRushAnchor) {
            mSugarRushHintPoint = Point(x, y);
            if (secondPoint)
                mSugarRushArrowPoint = Point(x1, y1);
            // For this anchor the first number of "nearest" is the arrow's direction, not a
            // neighbour. It has to be read before the list is moved into the spot below.
            mSugarRushArrowDirection = nearest.empty() ? 0 : nearest[0];
        } else if (names.size() == 1 && names[0] == kSpecialCustomerAnchor) {
            mSpecialCustomerHintPoint = Point(x, y);
        }
        // Unknown names are dropped, the two anchors among them, so an anchor still takes its
        // place in mWorkSpots but accepts no kind.
        std::vector<int> kinds;
        for (const std::string& name : names)
            if (const int kind = SpotKindOf(name); kind >= 0)
                kinds.push_back(kind);
        int layer = XmlReadInt(entry, "layer", 0);
        // -1 asks for the layer of the band that y falls into; any other number is used as
        // written, and a missing one is 0.
        if (layer == -1)
            layer = fileBands.GetLayerForY(y);
        WorkSpot spot(x, y, x1, y1, std::move(nearest), std::move(kinds), layer);
        spot.flip = XmlAttributeIsTrue(entry, "flip");
        // A later entry with the same id replaces the earlier spot.
        mWorkSpots[static_cast<size_t>(id)] = std::move(spot);
        const char* type = entry->Attribute("deftype");
        // A default machine needs its type, id and step together; with one of them missing the
        // spot starts empty.
        if (type != nullptr && entry->Attribute("defid") != nullptr &&
            entry->Attribute("defstep") != nullptr) {
            EquipmentPlacement placement;
            placement.type = DefaultMachineType(type);
            placement.descriptor = XmlReadInt(entry, "defid", 0);
            placement.upgradeStep = XmlReadInt(entry, "defstep", 0);
            // Ties the machine to its spot by index, so the ids must keep matching the places in
            // mWorkSpots.
            placement.bindPoint = id;
            mEquipmentPlacements.push_back(std::move(placement));
        }
    }
    return true;
}

bool Scene::LoadTutorialInfo(const tinyxml2::XMLElement* root)
{
    if (root == nullptr)
        return false;
    const tinyxml2::XMLElement* info = root->FirstChildElement("TutorialInfo");
    // A tutorial without hints is valid and leaves the font, colour and hints as they were.
    if (info == nullptr)
        return true;
    const std::string fontName = ReadText(info, "font");
    bool known = false;
    for (const char* name : kHintFonts)
        known = known || fontName == name;
    // Only listed names reach the font lookup; everything else asks for the default font.
    mTutorialFont = GetFontByName(known ? fontName : kDefaultHintFont);
    const std::vector<int> color = XmlReadIntList(info, "color");
    // Three numbers make the colour and further ones are ignored, the alpha being fixed at 255. A
    // shorter list gives opaque white.
    mTutorialTextColor =
        color.size() >= 3 ? Color(color[0], color[1], color[2], 255) : Color(255, 255, 255, 255);

    mTutorialHints.clear();
    ImageManager* images = ImageManager::Instance();
    Image* namedArrow = nullptr;
    // When the scene has a named arrow object, its first frame serves every hint and "arrow_img"
    // is not read. An object of another class counts as none.
    if (const auto arrow = mNamedObjects.find(kTutorialArrowId); arrow != mNamedObjects.end())
        if (auto* single =
                dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(arrow->second.get()))
            namedArrow = single->GetFrameImage(0, 0);
    for (const tinyxml2::XMLElement* entry = info->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        auto hint = std::make_unique<TutorialHint>();
        // The id is cut to eight bits before the duplicate check, so 257 becomes 1 and is skipped
        // if a hint 1 exists.
        hint->id = static_cast<uint8_t>(XmlReadInt(entry, "id", 0));
        // The first entry of an id wins, the reverse of the work spots, where the last one does.
        if (mTutorialHints.count(hint->id) != 0)
            continue;
        if (const char* picture = entry->Attribute("img"))
            hint->picture = images->FindImage(picture);
        hint->x = XmlReadInt(entry, "x", 0);
        hint->y = XmlReadInt(entry, "y", 0);
        hint->w = XmlReadInt(entry, "w", 0);
        hint->h = XmlReadInt(entry, "h", 0);
        if (const char* text = entry->Attribute("text_id"))
            hint->text = TextManager::Instance()->GetText(text);
        hint->textX = XmlReadInt(entry, "text_x", 0);
        hint->textY = XmlReadInt(entry, "text_y", 0);
        hint->textW = XmlReadInt(entry, "text_w", 0);
        hint->textH = XmlReadInt(entry, "text_h", 0);
        if (namedArrow != nullptr)
            hint->arrowPicture = namedArrow;
        else if (const char* arrow = entry->Attribute("arrow_img"))
            hint->arrowPicture = images->FindImage(arrow);
        hint->arrowX = XmlReadInt(entry, "arrow_x", 0);
        hint->arrowY = XmlReadInt(entry, "arrow_y", 0);
        hint->arrowDirection = static_cast<uint8_t>(XmlReadInt(entry, "arrow_dir", 0));
        // The key is copied out first, so it does not depend on the pointer whose ownership moves
        // into the map.
        const uint8_t id = hint->id;
        mTutorialHints.emplace(id, std::move(hint));
    }
    return true;
}

} // namespace Kite
