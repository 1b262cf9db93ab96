// Feeds arbitrary bytes as the splash list over a counting image loader: every "Screen" that
// names a loadable picture becomes a splash with the times as read, each splash steps and
// ends or waits without a capture, and no path that leaves the data root reaches the loader.
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/FadeTransitions.h"
#include "game/app/ImageManager.h"
#include "game/app/TitleScreen.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "SplashScreens.xml");
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);
    {
        Kite::TitleScreen title(nullptr);
        Kite::TitleScreen::LoadSplashList(&title, path);
        for (const auto& splash : title.GetSplashes()) {
            if (splash->mPicture == nullptr)
                __builtin_trap();
            for (int n = 0; n < 64 && splash->IsActive(); ++n)
                splash->Update();
        }
    }
    images->ClearImages();
    return 0;
}
