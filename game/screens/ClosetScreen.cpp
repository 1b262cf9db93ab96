// The closet's loading on the screen manager's worker: the wardrobe and its drawers, the outfit
// pictures, the three drawers' lists and the outfit the closet opens on.
#include "game/screens/ClosetScreen.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <utility>

namespace Kite {

namespace {

const char* const kScreenName = "ClosetScreen";
const char* const kOutfitFiles[] = {
    "Resources/Screens/Closet/Casual.xml",
    "Resources/Screens/Closet/Screen.xml",
    "Resources/Screens/Closet/Other.xml",
};
// Three tables run in parallel: position d stands for drawer d, counted from 0. The closed and
// open ids name pictures in the background file, and the object ids name what BuildDrawers makes
// from them.
const char* const kDrawerClosedIds[] = {"ID_IMAGE_BOX_ANI_1_1", "ID_IMAGE_BOX_ANI_2_1",
                                        "ID_IMAGE_BOX_ANI_3_1"};
const char* const kDrawerOpenIds[] = {"ID_IMAGE_BOX_ANI_1_2", "ID_IMAGE_BOX_ANI_2_2",
                                      "ID_IMAGE_BOX_ANI_3_2"};
const char* const kDrawerObjectIds[] = {"ID_IMAGE_BOX_1", "ID_IMAGE_BOX_2", "ID_IMAGE_BOX_3"};
const char* const kWearId = "ID_IMAGE_WEAR";
const char* const kCasual = "Casual";
const char* const kWedding = "Wedding";

// The index of a drawer picture id in `ids`, -1 for another id.
int DrawerIndexOf(const std::string& id, const char* const (&ids)[ClosetScreen::kDrawerCount])
{
    for (int d = 0; d < ClosetScreen::kDrawerCount; ++d)
        if (id == ids[d])
            return d;
    return -1;
}

// Skips an empty name and a name already listed, so the list keeps the order in which names first
// came. Adding "A" to {"A", "B"} changes nothing.
void AppendOnce(std::vector<std::string>& list, const std::string& name)
{
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

} // namespace

// Three empty lists from the start, so that indexing by drawer number holds before any loading has
// run.
ClosetScreen::ClosetScreen() : mDrawerOutfits(kDrawerCount) {}

ClosetScreen::~ClosetScreen()
{
    // The draw list and the outfit records hold plain pointers into the object tables, so both are
    // emptied before the objects are freed.
    mClosetDrawList.Clear();
    for (std::unique_ptr<DU3Button>* button :
         {&mReturnButton, &mPlayButton, &mNextButton, &mPreviousButton}) {
        // A button leaves the widget manager before it is destroyed, or the manager would keep a
        // pointer to a dead widget.
        if (*button != nullptr)
            RemoveWidget(button->get());
        button->reset();
    }
    mOutfits.clear();
    mObjectsById.clear();
    mInfoTemplate.reset();
}

std::string ClosetScreen::UpperName(const std::string& name)
{
    // Compares character codes and asks no locale, so the result is the same on every machine.
    // "Casual" becomes "CASUAL", which gives the picture id "ID_IMAGE_TAMSEL_CLOTH_CASUAL".
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// --- Recording and loading ---

void ClosetScreen::RecordImageLists()
{
    // Covers the background and the three fixed outfit files only. The files named after a level
    // or a pack are found out during LoadResources.
    mSceneName = kScreenName;
    SyncEquipmentWithPlayer();
    LoadBackImageIds(kBackgroundFile);
    for (const char* file : kOutfitFiles)
        LoadBackImageIds(file);
}

void ClosetScreen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    // Goes down first and up again only on the last line, so each early return leaves the closet
    // unloaded, and Update and Draw then pass over its objects.
    mClosetLoaded = false;
    mClosetDrawList.Clear();
    // The outfit records point into the table: they go with it.
    mOutfits.clear();
    mRepeatedObjects.clear();
    mObjectsById.clear();
    for (int d = 0; d < kDrawerCount; ++d) {
        mDrawerClosed[d] = nullptr;
        mDrawerOpen[d] = nullptr;
        mDrawerX[d] = 0;
        mDrawerY[d] = 0;
    }
    if (!SyncEquipmentWithPlayer())
        return;
    if (!LoadBackImages(this, kBackgroundFile)) {
        Platform::DebugOutput(FormatString("Closet: %s cannot be read\n", kBackgroundFile));
        return;
    }
    // The background comes first for two reasons: BuildDrawers needs the frames and positions set
    // aside here, and the outfit files are read through the same mBackImages. It also means that a
    // background picture wins an id that an outfit file repeats.
    BuildBackgroundObjects();
    BuildDrawers();
    for (const char* file : kOutfitFiles)
        LoadOutfitImageFile(file);

    // Starts from three empty lists, so a second loading does not double the names.
    mDrawerOutfits.assign(kDrawerCount, {});
    LevelManager* levels = LevelManager::Instance();
    // The area passed in decides, and the current level's name stands in when it is empty. In pack
    // mode the level's name replaces either one, and a picture file of that name is read too.
    std::string areaOutfitName = areaName.empty() ? levels->GetCurrentLevelName() : areaName;
    if (levels->mGameMode == kGameModeExpPack) {
        areaOutfitName = levels->GetCurrentLevelName();
        LoadNamedOutfitFile(areaOutfitName);
    }
    // The order matters. Preselect searches the lists that FillOutfitLists has just filled, and
    // the records are built last because FillOutfitLists may still register pictures from pack
    // files, while each record looks its pictures up just once.
    FillOutfitLists(areaOutfitName, areaName);
    Preselect(areaOutfitName, areaName);
    if (IsSelectionInside())
        mOutfitName = mDrawerOutfits[mSelectedDrawer][mSelectedIndex];
    BuildOutfitRecords();

    // The selected drawer opens here without a pending switch, so IsSwitching is false and the
    // buttons answer while it is still moving.
    mPendingDrawer = -1;
    if (Dulcetta3HelperLib::ImageObjectSingle* drawer = GetDrawer(mSelectedDrawer)) {
        StartDrawer(drawer, 0);
        drawer->mVisible = true;
    }
    SelectShownOutfit();
    if (Dulcetta3HelperLib::ImageObject* wear = FindObject(kWearId))
        wear->mVisible = false;
    // ShowInfoDialog builds the notice from this template and shows nothing while it is null.
    mInfoTemplate = std::make_shared<DU3DialogTemplate>();
    mInfoTemplate->Load(kInfoDialogFile);
    mClosetDrawList.UpdateAll(mViewport);
    mClosetLoaded = true;
}

void ClosetScreen::SetPreviousKind(ScreenKind kind)
{
    // CreateButtons reads this at attachment to decide on the play button, so it has to be set
    // before the screen is attached. Leave reads it as well.
    mFromShop = kind == kScreenShop;
}

void ClosetScreen::UnloadResources()
{
    mClosetDrawList.Clear();
}

Image* ClosetScreen::LoadEntryImage(const BackImageDesc& entry)
{
    std::shared_ptr<MemoryImage> image =
        ImageManager::Instance()->LoadSharedImage(entry.path, entry.id);
    if (image == nullptr)
        return nullptr;
    // The bits are added, not assigned: the picture is shared, and flags that are already set on
    // it stay.
    image->mTextureFlags |= entry.attribute;
    Image* shown = image.get();
    // mHeldImages takes over the share that keeps the picture alive. The plain pointer is taken
    // before the move, because `image` is empty after it, and stays good as long as that share is
    // held.
    mHeldImages.push_back(std::move(image));
    return shown;
}

Dulcetta3HelperLib::ImageObject* ClosetScreen::RegisterObject(const BackImageDesc& entry,
                                                              Image* image)
{
    // Answers null before an object is made, and the callers differ in what they do then: the
    // background builds an unregistered object, an outfit file lets the picture go undrawn.
    if (mObjectsById.count(entry.id) != 0)
        return nullptr;
    auto object = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    object->AddImage(image);
    object->SetPosition(entry.x, entry.y, true);
    Dulcetta3HelperLib::ImageObject* registered = object.get();
    mObjectsById.emplace(entry.id, std::move(object));
    return registered;
}

Dulcetta3HelperLib::ImageObject* ClosetScreen::FindObject(const std::string& id) const
{
    const auto found = mObjectsById.find(id);
    return found != mObjectsById.end() ? found->second.get() : nullptr;
}

void ClosetScreen::BuildBackgroundObjects()
{
    for (const BackImageDesc& entry : mBackImages) {
        Image* image = LoadEntryImage(entry);
        // Drawer frames become no objects here. A drawer stands where its closed picture stands;
        // the place given with the open picture is not used. A frame that did not load is stored
        // as null.
        if (const int d = DrawerIndexOf(entry.id, kDrawerClosedIds); d >= 0) {
            mDrawerClosed[d] = image;
            mDrawerX[d] = entry.x;
            mDrawerY[d] = entry.y;
            continue;
        }
        if (const int d = DrawerIndexOf(entry.id, kDrawerOpenIds); d >= 0) {
            mDrawerOpen[d] = image;
            continue;
        }
        if (image == nullptr)
            continue;
        Dulcetta3HelperLib::ImageObject* object = RegisterObject(entry, image);
        if (object == nullptr) {
            // A second picture of a known id is still drawn; only lookups miss it.
            auto repeated = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
            repeated->AddImage(image);
            repeated->SetPosition(entry.x, entry.y, true);
            object = repeated.get();
            mRepeatedObjects.push_back(std::move(repeated));
        }
        // An entry without add_to_scene is built all the same and stays within reach of a lookup
        // by id, but the draw list never shows it.
        if (entry.add_to_scene)
            mClosetDrawList.Add(object, static_cast<uint16_t>(entry.layer));
    }
}

void ClosetScreen::BuildDrawers()
{
    for (int d = 0; d < kDrawerCount; ++d) {
        auto drawer = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        // Animation 0 goes from closed to open and animation 1 from open to closed.
        // MouseButtonDown relies on these numbers to tell an open drawer from a closed one.
        drawer->AddAnimation({mDrawerClosed[d], mDrawerOpen[d]}, nullptr);
        drawer->AddAnimation({mDrawerOpen[d], mDrawerClosed[d]}, nullptr);
        // A drawer counts as closed while animation 1 is its current one, so it starts there. The
        // check keeps the index inside the animations that were really added.
        if (drawer->GetAnimationCount() > 1)
            drawer->mCurrentAnimation = 1;
        drawer->SetPosition(mDrawerX[d], mDrawerY[d], true);
        drawer->mVisible = false;
        // An animation stops on its last frame: the drawer stays open or closed.
        drawer->mRewindAtEnd = false;
        // Taken before the move below, which leaves `drawer` empty. Either table then owns the
        // object, and the draw list only borrows it.
        Dulcetta3HelperLib::ImageObjectSingle* built = drawer.get();
        // An id that a background entry took first keeps that object; the drawer is then
        // drawn but found by no lookup.
        if (mObjectsById.count(kDrawerObjectIds[d]) == 0)
            mObjectsById.emplace(kDrawerObjectIds[d], std::move(drawer));
        else
            mRepeatedObjects.push_back(std::move(drawer));
        mClosetDrawList.Add(built, 0);
    }
}

void ClosetScreen::LoadOutfitImageFile(const std::string& path)
{
    // Whatever entries the reader gave are used, also when it stopped early.
    LoadBackImages(this, path);
    for (const BackImageDesc& entry : mBackImages) {
        Image* image = LoadEntryImage(entry);
        if (image == nullptr)
            continue;
        // The scale goes only to an object that was really registered. When two files name one id,
        // the first picture keeps its own scale and place.
        if (Dulcetta3HelperLib::ImageObject* object = RegisterObject(entry, image))
            object->SetScale(entry.scale);
    }
}

void ClosetScreen::LoadNamedOutfitFile(const std::string& name)
{
    // The name comes from a level or pack file and becomes a file name.
    if (!IsPlainName(name)) {
        // The name may still stand in a drawer's list. Its record then holds null for each part
        // that no other file supplied.
        Platform::DebugOutput(
            FormatString("Closet: \"%s\" is no file name; no outfit file read\n", name.c_str()));
        return;
    }
    LoadOutfitImageFile(kClosetFolder + name + ".xml");
}

// --- The outfit lists ---

void ClosetScreen::FillOutfitLists(const std::string& areaOutfitName, const std::string& areaName)
{
    std::vector<std::string>& casual = mDrawerOutfits[0];
    std::vector<std::string>& areas = mDrawerOutfits[1];
    std::vector<std::string>& other = mDrawerOutfits[2];
    // The area being played takes the first place in the second drawer. A plain push is enough
    // because LoadResources hands over empty lists.
    if (!areaOutfitName.empty())
        areas.push_back(areaOutfitName);
    // Added before the player is looked up, so the first drawer has an entry even without a
    // player.
    casual.push_back(kCasual);
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    const std::vector<int>& trophies = player->GetTrophies();
    if (std::find(trophies.begin(), trophies.end(), kTrophyStoryComplete) != trophies.end())
        other.push_back(kWedding);
    const std::vector<int>& visited = player->GetVisitedAreas();
    for (const int id : visited) {
        // An id is tried as a screen first and as a pack second. Only a pack's name brings in a
        // picture file here, and an id unknown to both gives an empty name, which AppendOnce
        // drops.
        std::string name = ScreenManager::Instance()->GetScreenName(id);
        if (name.empty()) {
            name = LevelManager::Instance()->GetExpPackNameById(id);
            if (!name.empty())
                LoadNamedOutfitFile(name);
        }
        AppendOnce(areas, name);
    }
    // Adds something only where areaName differs from areaOutfitName, which can happen in pack
    // mode; otherwise the name is in the list already.
    if (visited.empty())
        AppendOnce(areas, areaName);
}

void ClosetScreen::Preselect(const std::string& areaOutfitName, const std::string& areaName)
{
    // The first drawer with the name wins. With {"Casual"} and {"A", "B"}, the name "B" selects
    // drawer 1, index 1.
    for (int d = 0; d < kDrawerCount; ++d) {
        const std::vector<std::string>& list = mDrawerOutfits[d];
        const auto found = std::find(list.begin(), list.end(), areaOutfitName);
        if (found != list.end()) {
            mSelectedDrawer = d;
            mSelectedIndex = static_cast<int>(found - list.begin());
            return;
        }
    }
    // FillOutfitLists puts any non-empty areaOutfitName into the second drawer, so this part is
    // reached only with an empty one.
    const std::vector<std::string>& areas = mDrawerOutfits[1];
    const auto found = std::find(areas.begin(), areas.end(), areaName);
    mSelectedDrawer = 1;
    mSelectedIndex = found != areas.end() ? static_cast<int>(found - areas.begin()) : 0;
    // The first drawer holds "Casual" at index 0, so the selection still names a real entry.
    if (areas.empty()) {
        mSelectedDrawer = 0;
        mSelectedIndex = 0;
    }
}

void ClosetScreen::BuildOutfitRecords()
{
    for (const std::vector<std::string>& list : mDrawerOutfits) {
        for (const std::string& name : list) {
            // The ids use the upper-cased name while the record is stored under the name as
            // listed, the same spelling that mShownOutfit carries. A picture that is not found
            // leaves its part null.
            const std::string upper = UpperName(name);
            auto outfit = std::make_unique<ClosetOutfit>();
            outfit->cloth = FindObject("ID_IMAGE_TAMSEL_CLOTH_" + upper);
            outfit->hairs = FindObject("ID_IMAGE_TAMSEL_HAIRS_" + upper);
            outfit->hands = FindObject("ID_IMAGE_TAMSEL_HANDS_" + upper);
            outfit->mirror = FindObject("ID_IMAGE_TAMSEL_MIRROR_" + upper);
            mOutfits[name] = std::move(outfit);
        }
    }
}

bool ClosetScreen::IsSelectionInside() const
{
    // The drawer index is tested first, because the last condition uses it to index the lists.
    return mSelectedDrawer >= 0 && mSelectedDrawer < static_cast<int>(mDrawerOutfits.size()) &&
           mSelectedIndex >= 0 &&
           mSelectedIndex < static_cast<int>(mDrawerOutfits[mSelectedDrawer].size());
}

bool ClosetScreen::SelectShownOutfit()
{
    if (!IsSelectionInside())
        return false;
    mShownOutfit = mDrawerOutfits[mSelectedDrawer][mSelectedIndex];
    return true;
}

ClosetOutfit* ClosetScreen::FindShownOutfit() const
{
    // Uses find, since operator[] would add an empty record for an unknown name.
    const auto found = mOutfits.find(mShownOutfit);
    return found != mOutfits.end() ? found->second.get() : nullptr;
}

Dulcetta3HelperLib::ImageObjectSingle* ClosetScreen::GetDrawer(int d) const
{
    if (d < 0 || d >= kDrawerCount)
        return nullptr;
    // The cast also passes on the null of a failed lookup, so callers need only one test.
    return dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(FindObject(kDrawerObjectIds[d]));
}

} // namespace Kite
