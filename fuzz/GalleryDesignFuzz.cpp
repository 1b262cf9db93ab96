// Feeds arbitrary bytes as the comics gallery's design file into a gallery without a window,
// with a current player who has unlocked three comics, then moves the pointer over a grid of
// points and draws the gallery into a memory picture. A key shows only when the player has its
// comic, a location only when one of its keys shows, and the pointer highlights exactly the
// shown keys that lie under it.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzPlayer.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/screens/Gallery.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The picture ids a design can name; the seeds use them.
const char* const kImageIds[] = {"IMG_A", "IMG_B", "IMG_C", "IMG_D"};
const std::vector<std::string> kComics = {"A", "B", "c"};

Kite::Player* FuzzPlayer()
{
    static Kite::Player* const player = [] {
        Kite::Player* made = FuzzSupport::AddCurrentPlayer("Fuzz");
        made->comics = kComics;
        return made;
    }();
    return player;
}

void CheckShown(const Kite::Gallery& gallery)
{
    for (const auto& location : gallery.mLocations) {
        bool anyShown = false;
        for (const auto& key : location->keys) {
            const bool owned = std::find(kComics.begin(), kComics.end(), key->id) != kComics.end();
            if (key->unlocked != owned)
                __builtin_trap();
            anyShown = anyShown || key->unlocked;
        }
        if (location->unlocked != anyShown)
            __builtin_trap();
    }
}

void CheckHighlights(const Kite::Gallery& gallery, int x, int y)
{
    for (const auto& location : gallery.mLocations)
        for (const auto& key : location->keys)
            if (key->unlocked && key->highlighted != Kite::Gallery::HitsKey(*location, *key, x, y))
                __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static const bool inFolder = chdir(FuzzSupport::PrivateFolder().c_str()) == 0;
    if (!inFolder)
        __builtin_trap();
    FuzzPlayer();
    const std::string path = FuzzSupport::WriteInput(data, size, "GalleryDesign.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    FuzzSupport::ResetImages("Images/Fuzz/", kImageIds, false);
    {
        Kite::Gallery gallery;
        gallery.Resize(0, 0, 800, 600);
        if (!gallery.ReadDesign(path.c_str()) && !gallery.mLocations.empty())
            __builtin_trap();
        CheckShown(gallery);
        Kite::MemoryImage picture(&app);
        picture.Create(64, 48);
        Kite::Graphics g(&picture);
        for (int y = -8; y <= 608; y += 16) {
            for (int x = -8; x <= 808; x += 16) {
                gallery.MouseMove(x, y);
                CheckHighlights(gallery, x, y);
            }
            gallery.Draw(&g);
        }
        gallery.Update();
        gallery.Draw(&g);
    }
    images->ClearImages();
    return 0;
}
