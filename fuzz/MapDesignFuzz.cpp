// Feeds arbitrary bytes as the map's design file, read by a map whose location icons are the
// tests' scripted fakes. Every record read is keyed by its own id, every location but the
// late one gets an icon, and the map is drawn with its first icon as the zoom focus at zoom
// percents 0, 50 and 100.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/screens/MapScreen.h"
#include "tests/support/FakeMapIcon.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static TestSupport::FakeMapIcons icons;
    const std::string path = FuzzSupport::WriteInput(data, size, "MapScreenDesign.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(false);
    images->LoadImage("Images/MapScreen/mapscreen", "MAPSCREEN_BACKGROUND", false);
    images->LoadImage("Images/MapScreen/tamsel.png", "MAPSCREEN_TAMSEL", false);

    icons.Forget();
    {
        Kite::MapScreen map;
        map.ReadDesign(path.c_str());
        for (const auto& [id, design] : map.mLevelDesigns)
            if (design.id != id)
                __builtin_trap();
        // Without a player the late location has no icon.
        if (map.mLevelIcons.size() + map.mLevelDesigns.count(5) != map.mLevelDesigns.size())
            __builtin_trap();

        Kite::MemoryImage picture(&app);
        picture.Create(80, 60);
        Kite::Graphics g(&picture);
        map.Draw(&g);
        if (!icons.Icons().empty()) {
            TestSupport::FakeMapIcon* focus = icons.Icons().front();
            map.mZoomFocus = focus;
            focus->mMode = 1;
            for (float percent : {0.0f, 50.0f, 100.0f}) {
                focus->mProgress = percent;
                map.Draw(&g);
            }
        }
    }
    images->ClearImages();
    return 0;
}
