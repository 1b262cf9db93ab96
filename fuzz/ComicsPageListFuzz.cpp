// Feeds arbitrary bytes as a comics page list and one page template: the input up to the first
// line "--page--" is the list, the rest the template "Page.xml" beside it, so that a list can
// name a page that loads. The pages built stay in step with the addresses read, every address
// stays inside the data root, and the pages are turned and drawn, still and cross-fading,
// without a page list being indexed outside its pages.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/screens/ExpPackComicsScreen.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    // The addresses are data-root paths: the private folder stands for the data root.
    static const bool inFolder = chdir(FuzzSupport::PrivateFolder().c_str()) == 0;
    if (!inFolder)
        __builtin_trap();

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n--page--\n";
    const size_t split = input.find(separator);
    const std::string list = input.substr(0, split);
    const std::string page =
        split == std::string::npos ? std::string() : input.substr(split + separator.size());
    const std::string listPath = FuzzSupport::WriteInput(
        reinterpret_cast<const uint8_t*>(list.data()), list.size(), "list.xml");
    FuzzSupport::WriteInput(reinterpret_cast<const uint8_t*>(page.data()), page.size(), "Page.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(false);

    {
        Kite::ExpPackComicsScreen screen;
        screen.Resize(0, 0, 800, 600);
        const bool loaded = screen.LoadPageList(listPath);
        const size_t count = screen.mPageAddresses.size();
        if (screen.mPages.size() != count || screen.mPageImages.size() != count ||
            (!loaded && count != 0))
            __builtin_trap();
        for (const std::string& address : screen.mPageAddresses)
            if (!Kite::StaysInDataRoot(address))
                __builtin_trap();

        Kite::MemoryImage picture(&app);
        picture.Create(64, 48);
        Kite::Graphics g(&picture);
        screen.Draw(&g);
        screen.mFading = true;
        screen.mFadeProgress = 0.5f;
        screen.Draw(&g);
        // Forward through the pages (the last one would hand over to the story flow), back and
        // to the first, drawing each.
        for (int i = 1; i < screen.GetPageCount() && i < 8; ++i) {
            screen.GoToPage(i);
            screen.Update();
            screen.Draw(&g);
        }
        screen.OnButtonReleased(1);
        screen.OnButtonReleased(4);
        screen.OnButtonReleased(3);
        screen.Draw(&g);
        screen.RemovePageButtons();
    }
    images->ClearImages();
    return 0;
}
