// The map's design file: the locations, their pictures, zoom points and zoomed-in views.
#include "game/screens/MapScreen.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/screens/MapLevelIcon.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

// In focus-test mode only the days up to this number are shown.
constexpr int kFocusTestLastSubLevel = 6;
// The location hidden until the player has come far enough.
constexpr int kLateLocationId = 5;

// A required attribute that is absent reads as 0 (XmlReadInt) or as the empty text.
std::string ReadRequiredText(const tinyxml2::XMLElement* element, const char* name)
{
    std::string value;
    XmlReadTextIfPresent(element, name, value);
    return value;
}

// The order of the Image elements matters: MapScreenElement::SetDesign turns the ids into door
// frames in the same order. Absent offsets keep the descriptor's defaults.
void ReadDoor(const tinyxml2::XMLElement* door, MapDoorDesc& out)
{
    XmlReadIntIfPresent(door, "dx", out.doorDX);
    XmlReadIntIfPresent(door, "dy", out.doorDY);
    for (const tinyxml2::XMLElement* image = door->FirstChildElement("Image"); image != nullptr;
         image = image->NextSiblingElement("Image"))
        out.doorImages.push_back(ReadRequiredText(image, "id"));
}

// Fills the same descriptor as ReadDoor but other fields, so either element may be absent without
// disturbing the other. The image named here becomes the icon's level picture.
void ReadUnlockedLevel(const tinyxml2::XMLElement* unlocked, MapDoorDesc& out)
{
    out.unlockedImage = ReadRequiredText(unlocked, "image");
    XmlReadIntIfPresent(unlocked, "dx", out.unlockedDX);
    XmlReadIntIfPresent(unlocked, "dy", out.unlockedDY);
}

MapSubLevelDesc ReadSubLevel(const tinyxml2::XMLElement* element)
{
    MapSubLevelDesc subLevel;
    XmlReadIntIfPresent(element, "x", subLevel.x);
    XmlReadIntIfPresent(element, "y", subLevel.y);
    subLevel.doneImage = ReadRequiredText(element, "doneImage");
    subLevel.superGoalImage = ReadRequiredText(element, "superGoalImage");
    subLevel.unlockedImage = ReadRequiredText(element, "unlockedImage");
    return subLevel;
}

MapMiniGameDesc ReadMiniGame(const tinyxml2::XMLElement* element)
{
    MapMiniGameDesc miniGame;
    miniGame.x = XmlReadInt(element, "x", 0);
    miniGame.y = XmlReadInt(element, "y", 0);
    miniGame.showAfter = XmlReadInt(element, "showAfter", 0);
    miniGame.miniGameID = XmlReadInt(element, "miniGameID", 0);
    // The list is indexed by the location's place in the player's level history, not by day. With
    // the list 2, 0, 5, a location opened second has position 1 and gets sub-level 0.
    miniGame.miniGameSubLevels = XmlReadIntList(element, "miniGameSubLevels");
    miniGame.image = ReadRequiredText(element, "image");
    miniGame.inviteImage = ReadRequiredText(element, "inviteImage");
    return miniGame;
}

void ReadProgress(const tinyxml2::XMLElement* progress, bool focusTest, MapProgressDesc& out)
{
    XmlReadIntIfPresent(progress, "dx", out.dx);
    XmlReadIntIfPresent(progress, "dy", out.dy);
    XmlReadIntIfPresent(progress, "medDX", out.medDX);
    XmlReadIntIfPresent(progress, "medDY", out.medDY);
    XmlReadIntIfPresent(progress, "miniDX", out.miniDX);
    XmlReadIntIfPresent(progress, "miniDY", out.miniDY);
    out.bigImage = ReadRequiredText(progress, "bigImage");
    out.miniImage = ReadRequiredText(progress, "miniImage");
    XmlReadTextIfPresent(progress, "medImage", out.medImage);
    for (const tinyxml2::XMLElement* element = progress->FirstChildElement("SubLevel");
         element != nullptr; element = element->NextSiblingElement("SubLevel")) {
        const int id = XmlReadInt(element, "id", 0);
        // The limit is inclusive: with days numbered from 0, ids 0 to 6 are kept and 7 is skipped.
        if (focusTest && id > kFocusTestLastSubLevel)
            continue;
        // The first day with a given id wins, as emplace leaves an existing entry alone. A day
        // without an id counts as day 0, so it is dropped if day 0 has already been read.
        out.subLevels.emplace(id, ReadSubLevel(element));
    }
    for (const tinyxml2::XMLElement* element = progress->FirstChildElement("MiniGame");
         element != nullptr; element = element->NextSiblingElement("MiniGame"))
        out.miniGames.push_back(ReadMiniGame(element));
}

} // namespace

// An expansion pack supplies a design file for its current level, and every other mode uses the
// built-in one. The result is false when the file cannot be loaded.
bool MapScreen::LoadDesign()
{
    LevelManager* levels = LevelManager::Instance();
    if (levels->mGameMode != kGameModeExpPack)
        return ReadDesign(kDesignFile);
    return ReadDesign(levels->mPackAddressBook->GetDesign(levels->GetCurrentLevelName()).c_str());
}

// Makes the same choice by game mode as LoadDesign, so that the image list and the design belong
// to the same map. The two must change together.
std::string MapScreen::GetImageListPath() const
{
    LevelManager* levels = LevelManager::Instance();
    if (levels->mGameMode != kGameModeExpPack)
        return kImageList;
    return levels->mPackAddressBook->GetImages(levels->GetCurrentLevelName());
}

bool MapScreen::ReadDesign(const char* path)
{
    tinyxml2::XMLDocument document;
    // On failure nothing has been touched yet: the designs and icons held before the call stay as
    // they were.
    if (path == nullptr || !XmlLoadDocument(&document, path))
        return false;
    ApplyDesign(document);
    return true;
}

void MapScreen::ApplyDesign(const tinyxml2::XMLDocument& document)
{
    // The root is the first element: a declaration or a comment may come before it.
    if (const tinyxml2::XMLElement* root = document.FirstChildElement()) {
        for (const tinyxml2::XMLElement* level = root->FirstChildElement("Level"); level != nullptr;
             level = level->NextSiblingElement("Level"))
            ReadLevel(level);
    }
    // Runs after every location has been read, and also when the document has no root. The icons
    // receive pointers to the records in mLevelDesigns, so those records must outlive the icons.
    BuildElements();
}

void MapScreen::ReadLevel(const tinyxml2::XMLElement* element)
{
    MapLevelDesc level;
    level.id = XmlReadInt(element, "id", 0);
    XmlReadIntIfPresent(element, "x", level.x);
    XmlReadIntIfPresent(element, "y", level.y);
    XmlReadIntIfPresent(element, "xTarget", level.xTarget);
    XmlReadIntIfPresent(element, "yTarget", level.yTarget);
    XmlReadIntIfPresent(element, "lockX", level.lockX);
    XmlReadIntIfPresent(element, "lockY", level.lockY);
    XmlReadIntIfPresent(element, "statusStarX", level.statusStarX);
    XmlReadIntIfPresent(element, "statusStarY", level.statusStarY);
    XmlReadIntIfPresent(element, "miniGameStatusX", level.miniGameStatusX);
    XmlReadIntIfPresent(element, "miniGameStatusY", level.miniGameStatusY);
    XmlReadTextIfPresent(element, "sound", level.sound);
    // Once on, focus-test mode stays on for this and every later location.
    if (XmlAttributeIsTrue(element, "focusTest"))
        mFocusTest = true;
    if (const tinyxml2::XMLElement* door = element->FirstChildElement("Door"))
        ReadDoor(door, level.door);
    if (const tinyxml2::XMLElement* unlocked = element->FirstChildElement("UnlockedLevel"))
        ReadUnlockedLevel(unlocked, level.door);
    // The focusTest attribute has to be read before this point, because a location that turns the
    // mode on already has its own days cut down.
    if (const tinyxml2::XMLElement* progress = element->FirstChildElement("ProgressScreen"))
        ReadProgress(progress, mFocusTest, level.progress);
    // A location whose id is already held is dropped and the first record stays. Icons may point
    // at that record, so it must not be replaced here without rebuilding them.
    mLevelDesigns.emplace(level.id, std::move(level));
}

void MapScreen::BuildElements()
{
    LevelManager* levels = LevelManager::Instance();
    // Any mode other than the expansion pack is turned into career mode here, so loading the map
    // also changes the level manager's state.
    if (levels->mGameMode != kGameModeExpPack)
        levels->mGameMode = kGameModeCareer;

    // Without a current player the level list counts as empty.
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // The late location needs six opened levels, or five with the location-complete flag set. With
    // five opened and the flag clear it stays hidden. The player is dereferenced only when reached
    // is at least 5, which cannot happen with a null player.
    const size_t reached = player != nullptr ? player->GetLevelHistory().size() : 0;
    const bool showLateLocation =
        reached >= 6 || (reached >= 5 && player->flowFlags[kFlowFlagIsLocationComplete]);

    ImageManager* images = ImageManager::Instance();
    mBackground = images->GetImage("MAPSCREEN_BACKGROUND");
    mHeroine = images->GetImage("MAPSCREEN_TAMSEL");
    Image* lock = images->GetImage("MAPSCREEN_LOCK");
    Image* star = images->GetImage("PROGRESS_STAR0");
    Image* superGoalStar = images->GetImage("SUPERGOAL_STAR");

    // The focus is dropped together with the icons, so that it cannot go on pointing at one this
    // rebuild destroys. A null focus also makes drawing use the at-rest placement.
    mZoomFocus = nullptr;
    mLevelIcons.clear();
    for (auto& [id, design] : mLevelDesigns) {
        if (id == kLateLocationId && !showLateLocation)
            continue;
        std::shared_ptr<MapLevelIcon> icon = MakeMapLevelIcon(this, &design);
        if (icon == nullptr)
            continue;
        // The lock and star pictures must be set before UpdateStatus, which copies one of these
        // pointers as the status picture. In the other order a locked location would keep a null
        // picture until its next status update.
        icon->SetLockImage(lock);
        icon->SetProgressStarImage(star);
        icon->SetSuperGoalStarImage(superGoalStar);
        // Both speeds are in degrees per second, so a circle takes 360 / 45 = 8 seconds and a bob
        // 360 / 60 = 6 seconds. They replace the random signs drawn in the MapScreenElement
        // constructor, while the random starting phases stay and keep the icons out of step.
        icon->SetCircleMotion(45.0f, 10.0f);
        icon->SetBobMotion(60.0f, 10.0f);
        icon->UpdateStatus();
        mLevelIcons.push_back(std::move(icon));
    }
}

} // namespace Kite
