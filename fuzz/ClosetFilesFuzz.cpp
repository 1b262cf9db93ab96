// Feeds arbitrary bytes as the closet's background file and as its "Casual" outfit file into a
// closet without a window, with a current player who has visited the sample area and owns the
// story trophy, then draws it into a memory picture, moves the pointer and clicks over a grid of
// points and presses every button. Drawer 1 always holds "Casual", every listed name has its
// picture record whose parts are objects of the closet, the selection stays inside the lists,
// and a drawer under the pointer has outfits.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzPlayer.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/screens/ClosetScreen.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Opaque pictures whose size follows the length of their name, so that drawers and outfit
// parts of one input come in several sizes; names that leave the data root stop the run.
void InstallOpaqueImageLoader()
{
    Kite::ImageManager::Instance()->SetImageLoader(
        [](const std::string& file) -> Kite::MemoryImage* {
            if (!Kite::StaysInDataRoot(file))
                __builtin_trap();
            if (file.size() % 5 == 0)
                return nullptr;
            auto* image = new Kite::MemoryImage();
            const int side = 8 + static_cast<int>(file.size() % 7) * 24;
            image->Create(side, side);
            std::fill(image->GetBits(), image->GetBits() + side * side, 0xFF808080u);
            image->MarkBitsModified();
            image->mFilePath = file;
            return image;
        });
}

bool IsObjectOf(const Kite::ClosetScreen& closet, const Dulcetta3HelperLib::ImageObject* part)
{
    if (part == nullptr)
        return true;
    for (const auto& [id, object] : closet.mObjectsById)
        if (object.get() == part)
            return true;
    return false;
}

void CheckLists(const Kite::ClosetScreen& closet)
{
    if (!closet.IsClosetLoaded())
        return;
    if (closet.mDrawerOutfits.size() != 3 || closet.mDrawerOutfits[0].empty() ||
        closet.mDrawerOutfits[0][0] != "Casual")
        __builtin_trap();
    for (const auto& list : closet.mDrawerOutfits) {
        for (const std::string& name : list) {
            const auto found = closet.mOutfits.find(name);
            if (found == closet.mOutfits.end())
                __builtin_trap();
            const Kite::ClosetOutfit& outfit = *found->second;
            for (const auto* part : {outfit.cloth, outfit.hairs, outfit.hands, outfit.mirror})
                if (!IsObjectOf(closet, part))
                    __builtin_trap();
        }
    }
    const int drawer = closet.mSelectedDrawer;
    if (drawer < 0 || drawer > 2 || closet.mSelectedIndex < 0 ||
        closet.mSelectedIndex >= static_cast<int>(closet.mDrawerOutfits[drawer].size()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static const bool inFolder = chdir(FuzzSupport::PrivateFolder().c_str()) == 0 &&
                                 std::filesystem::create_directories("Resources/Screens/Closet");
    if (!inFolder)
        __builtin_trap();
    static Kite::Player* const player = [] {
        Kite::Player* made = FuzzSupport::AddCurrentPlayer("Fuzz");
        made->closetFirstTime = false;
        made->visitedAreas = {0, 3, 0};
        made->trophies = {12};
        return made;
    }();
    (void)player;
    FuzzSupport::WriteInput(data, size, "Resources/Screens/Closet/Background.xml");
    FuzzSupport::WriteInput(data, size, "Resources/Screens/Closet/Casual.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    InstallOpaqueImageLoader();
    {
        Kite::ClosetScreen closet;
        closet.Resize(0, 0, 800, 600);
        closet.RecordImageLists();
        closet.LoadResources("ClosetScreen", "Sweetville");
        CheckLists(closet);
        Kite::MemoryImage picture(&app);
        picture.Create(80, 60);
        Kite::Graphics g(&picture);
        closet.Draw(&g);
        const auto pointAt = [&](int x, int y) {
            closet.MouseMove(x, y);
            const int drawer = closet.FindDrawerAt(x, y);
            if (drawer >= 0 && closet.mDrawerOutfits[drawer].empty())
                __builtin_trap();
            closet.MouseButtonDown(x, y, 1, 1);
            closet.mPendingDrawer = -1;
        };
        // Every drawer's opaque middle, so that each one is pointed at and clicked, then a
        // coarse grid over the closet and past its edges: each point hit-tests every drawer,
        // and a fine grid made the points most of a run's work.
        for (int d = 0; d < Kite::ClosetScreen::kDrawerCount; ++d)
            if (auto* drawer = closet.GetDrawer(d)) {
                const Kite::Point middle = drawer->GetOpaqueCenter();
                pointAt(middle.mX, middle.mY);
            }
        for (int y = -8; y <= 608; y += 48)
            for (int x = -8; x <= 808; x += 48)
                pointAt(x, y);
        for (int button = -1; button <= 4; ++button)
            if (button != Kite::ClosetScreen::kReturnButtonId &&
                button != Kite::ClosetScreen::kPlayButtonId)
                closet.OnButtonReleased(button);
        CheckLists(closet);
        closet.Draw(&g);
    }
    images->ClearImages();
    return 0;
}
