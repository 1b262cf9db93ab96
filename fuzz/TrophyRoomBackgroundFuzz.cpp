// Feeds arbitrary bytes as the trophy room's background file into a room without a window, for
// a current player who has won trophies 1, 3 and 12 (and, for every 32nd input, not yet seen 3
// and 5), then moves the pointer over every trophy and a grid of points, clicks every won trophy
// it finds and runs the room long enough for a trophy's flight and the album's opening and
// closing, drawing it into a memory picture. Only won trophies have album pictures and colour;
// the others are grey and never hovered; the animation stays in its six states, and the new
// trophies are cleared.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzPlayer.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/screens/TrophyRoomScreen.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const kImageIds[] = {"ID_ALBUM_BIG", "ID_TAMSEL_1"};
const std::vector<int> kWon = {1, 3, 12};

bool IsWon(int number)
{
    return std::find(kWon.begin(), kWon.end(), number) != kWon.end();
}

// Every 32nd input (by its size) brings trophies not yet seen: the room shows their notices,
// clears them and saves the player, which writes two files and waits for the disk; the
// background is read the same way either way. At every eighth input the saves were a quarter
// of the target's time.
Kite::Player* FuzzPlayer(size_t size)
{
    static Kite::Player* const player = [] {
        Kite::PlayerManager::Instance()->SetSaveBaseForTesting(FuzzSupport::PrivateFolder() +
                                                               "/saves");
        return FuzzSupport::AddCurrentPlayer("Fuzz");
    }();
    player->GetTrophies() = kWon;
    player->GetNonShownTrophies().clear();
    if (size % 32 == 0)
        player->GetNonShownTrophies() = {3, 5};
    player->trophyRoomFirstTime = false;
    return player;
}

void CheckObjects(const Kite::TrophyRoomScreen& room)
{
    for (const auto& [number, object] : room.mShelfTrophies) {
        const bool grey = object->mHighlightMode == Dulcetta3HelperLib::ImageObject::HIGHLIGHT_GRAY;
        if (grey == IsWon(number) || room.mShelfEntries.count(number) != 1)
            __builtin_trap();
    }
    for (const auto& [number, object] : room.mAlbumTrophies)
        if (!IsWon(number) || object == nullptr || room.mAlbumEntries.count(number) != 1)
            __builtin_trap();
}

void CheckState(const Kite::TrophyRoomScreen& room)
{
    if (room.mAnimationState < Kite::TrophyRoomScreen::STATE_IDLE ||
        room.mAnimationState > Kite::TrophyRoomScreen::STATE_ALBUM_CLOSING)
        __builtin_trap();
    if ((room.mAnimationState == Kite::TrophyRoomScreen::STATE_IDLE) != (room.mOpenTrophy == -1))
        __builtin_trap();
    if (room.mHoveredTrophy != -1 && !IsWon(room.mHoveredTrophy))
        __builtin_trap();
    if (room.mLabelAlpha < 0 || room.mLabelAlpha > 255 || room.mAlbumStep < 0 ||
        room.mAlbumStep > 50)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    // The private folder is the data root, which never changes: the input and the saves go to
    // folders of their own in it, so that the room's look-ups of files the root lacks (the
    // shared dialogs) are answered from one listing of it instead of a new one every run.
    static const bool inFolder = [] {
        const std::string& root = FuzzSupport::PrivateFolder();
        std::filesystem::create_directories(root + "/input");
        std::filesystem::create_directories(root + "/saves");
        return chdir(root.c_str()) == 0;
    }();
    if (!inFolder)
        __builtin_trap();
    Kite::Player* player = FuzzPlayer(size);
    const std::string path = FuzzSupport::WriteInput(data, size, "input/Background.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    FuzzSupport::ResetImages("Images/Fuzz/", kImageIds, true);
    {
        Kite::TrophyRoomScreen room;
        room.mBackgroundPath = path;
        room.Resize(0, 0, 800, 600);
        room.LoadResources("", "");
        CheckObjects(room);
        room.OnAttachedToManager(nullptr);
        if (!player->GetNonShownTrophies().empty())
            __builtin_trap();
        Kite::MemoryImage picture(&app);
        picture.Create(64, 48);
        Kite::Graphics g(&picture);
        const auto pointAt = [&](int x, int y) {
            room.MouseMove(x, y);
            CheckState(room);
            if (room.mHoveredTrophy != -1 && room.mOpenTrophy == -1)
                room.MouseButtonDown(x, y, 0, 1);
        };
        // Every trophy's opaque middle, so that each one with a picture is hovered, then a
        // coarse grid over the room and past its edges: each move hit-tests every trophy, and
        // a fine grid made the moves nearly all of a run's work.
        for (const auto& [number, object] : room.mShelfTrophies) {
            const Kite::Point middle = object->GetOpaqueCenter();
            pointAt(middle.mX, middle.mY);
        }
        for (int y = -4; y <= 604; y += 48) {
            for (int x = -4; x <= 804; x += 48)
                pointAt(x, y);
            room.Draw(&g);
        }
        // Long enough for a flight, the album's opening and its closing; a room that is idle
        // again (or never left it) runs a few dozen updates more and stops: the rest of the
        // 400 only repeated idle frames.
        int idleSince = 0;
        for (int update = 0; update < 400 && update - idleSince < 60; ++update) {
            room.Update();
            CheckState(room);
            if (room.mAnimationState != Kite::TrophyRoomScreen::STATE_IDLE)
                idleSince = update + 1;
            if (room.mAnimationState == Kite::TrophyRoomScreen::STATE_ALBUM_OPEN)
                room.MouseButtonDown(400, 300, 0, 1);
            if (update % 50 == 0)
                room.Draw(&g);
        }
    }
    images->ClearImages();
    return 0;
}
