// Feeds arbitrary bytes as the map's design file, read by a map whose location icons are the
// game's own, for a player whose progress comes from a hash of the input. Every icon is
// picked in turn: the whole map zooms in, its days and invitations appear, take the pointer
// and are drawn, and it zooms back out; then every icon jumps to the zoomed-in end and back.
// A picked location that is not locked lays out its days when it has any, each in a known
// state.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzPlayer.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapScreen.h"
#include "game/screens/MapScreenElement.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/MiniGameIcon.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The picture ids the seeds name; some of them fail to load.
const char* const kImageIds[] = {"MAPSCREEN_LOCK", "PROGRESS_STAR0",      "SUPERGOAL_STAR",
                                 "MAP_DOOR_0",     "MAP_DOOR_1",          "MAP_DOOR_2",
                                 "MAP_DAY_OPEN",   "MAP_DAY_DONE",        "MAP_DAY_SUPERGOAL",
                                 "MAP_MINIGAME",   "MAP_MINIGAME_INVITE", "ICON_MG_CHECKMARK",
                                 "MAP_SWEETVILLE", "MAP_SWEETVILLE_MINI", "MAP_SWEETVILLE_BIG"};
constexpr int kBoundedUpdates = 400;

Kite::Player* FuzzPlayer()
{
    static Kite::Player* const player = [] {
        Kite::Player* made = FuzzSupport::AddCurrentPlayer("Fuzz");
        Kite::SetMapIconFactory([](Kite::MapIconHost* host, Kite::MapLevelDesc* design) {
            return std::make_shared<Kite::MapScreenElement>(host, design);
        });
        return made;
    }();
    return player;
}

// The player's progress from a hash of the input: up to three opened locations, the current
// one and its day (-1 to 6).
void SetProgress(Kite::Player& player, const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    player.levelHistory.clear();
    for (uint32_t i = 0; i < (hash & 3); ++i)
        player.levelHistory.push_back(static_cast<int>((hash >> (2 + 2 * i)) & 3));
    player.currentLevel = static_cast<int>((hash >> 8) & 3);
    player.currentSubLevel = static_cast<int>((hash >> 10) & 7) - 1;
}

void CheckDays(const Kite::MapScreenElement& icon)
{
    for (const auto& day : icon.mSubLevelIcons) {
        if (day->GetState() < 0 || day->GetState() > 3 || day->mAlpha < 0 || day->mAlpha > 255)
            __builtin_trap();
    }
    for (const auto& invitation : icon.mMiniGameIcons) {
        const int state = invitation->GetState();
        if (state != 0 && state != 1 && state != 3)
            __builtin_trap();
    }
}

void Exercise(Kite::MapScreen& map, Kite::MapScreenElement& picked, Kite::Graphics& g)
{
    for (const auto& icon : map.mLevelIcons) {
        icon->mSelected = icon.get() == &picked;
        icon->ZoomIn();
    }
    for (int i = 0; i < kBoundedUpdates && picked.GetMode() != 3; ++i) {
        for (const auto& icon : map.mLevelIcons)
            icon->Update();
        if (i % 20 == 0)
            map.Draw(&g);
    }
    if (picked.GetMode() != 3)
        __builtin_trap();
    // A day key the design lacks is added to it: never fewer records than days.
    const size_t records = picked.mDesign->progress.subLevels.size();
    if (picked.mSubLevelIcons.size() > records || (picked.GetStatus() != Kite::kMapElementLocked &&
                                                   picked.mSubLevelIcons.empty() != (records == 0)))
        __builtin_trap();
    for (int i = 0; i < 80; ++i)
        picked.Update();
    CheckDays(picked);
    for (const auto& day : picked.mSubLevelIcons)
        picked.MouseMove(day->mCentreX, day->mCentreY);
    for (const auto& invitation : picked.mMiniGameIcons)
        picked.MouseMove(invitation->mX, invitation->mY);
    map.Draw(&g);
    int level = 0;
    int subLevel = 0;
    int ordinal = 0;
    picked.GetSelection(&level, &subLevel, &ordinal);
    Kite::Image* picture = nullptr;
    picked.FindMiniGameOffer(&level, &subLevel, &picture);

    for (const auto& icon : map.mLevelIcons)
        icon->ZoomOut();
    for (int i = 0; i < kBoundedUpdates && picked.GetMode() != 0; ++i) {
        for (const auto& icon : map.mLevelIcons)
            icon->Update();
    }
    if (picked.GetMode() != 0 || picked.mSelected)
        __builtin_trap();
    map.Draw(&g);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    Kite::Player* player = FuzzPlayer();
    SetProgress(*player, data, size);
    const std::string path = FuzzSupport::WriteInput(data, size, "MapScreenDesign.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    FuzzSupport::ResetImages("Images/MapScreen/", kImageIds, true);
    {
        Kite::MapScreen map;
        map.ReadDesign(path.c_str());
        Kite::MemoryImage target(&app);
        target.Create(80, 60);
        Kite::Graphics g(&target);
        for (const auto& icon : map.mLevelIcons) {
            auto* real = dynamic_cast<Kite::MapScreenElement*>(icon.get());
            if (real == nullptr)
                __builtin_trap();
            Exercise(map, *real, g);
        }
        for (const auto& icon : map.mLevelIcons) {
            icon->mSelected = true;
            icon->ShowZoomedAt(400, 300);
            icon->Update();
            icon->Draw(&g);
            icon->ResetToMap();
        }
    }
    images->ClearImages();
    return 0;
}
