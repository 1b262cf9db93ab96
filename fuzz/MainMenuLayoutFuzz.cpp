// Feeds arbitrary bytes as the main menu's layout file into a menu without a window: every
// layer it holds is built into widgets and taken down again, with the player panel set up and
// the layer panels drawn, without an id, a number or a word of the file reaching outside the
// menu's records. A layer id that the menu says it has is one it shows, and its name fields
// are typed into under the layout's name length.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzTyping.h"
#include "game/app/ImageManager.h"
#include "game/screens/MainMenu.h"
#include "game/toolkit/DU3Edit.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static const bool inFolder = chdir(FuzzSupport::PrivateFolder().c_str()) == 0;
    if (!inFolder)
        __builtin_trap();
    const std::string path = FuzzSupport::WriteInput(data, size, "MainMenu_Design.xml");

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(false);
    {
        Kite::MainMenu menu;
        menu.Resize(0, 0, 800, 600);
        if (!menu.LoadLayout(path) && !menu.mLayers.empty())
            __builtin_trap();
        menu.SetUpPlayerPanel();
        Kite::MemoryImage picture(&app);
        picture.Create(64, 48);
        Kite::Graphics g(&picture);
        std::vector<int> ids;
        for (const auto& [id, layer] : menu.mLayers)
            ids.push_back(id);
        for (int id : ids) {
            if (!menu.HasMenu(id))
                __builtin_trap();
            menu.ShowLayer(id);
            if (menu.mCurrentLayer != id)
                __builtin_trap();
            for (const auto& edit : menu.mNameEdits)
                FuzzSupport::TypeInto(*edit, data, size);
            menu.DrawLayerPanel(&g);
            menu.DrawPlayerPanel(&g);
            for (const auto& button : menu.mLayerButtons)
                menu.OnButtonMouseEnter(button.get());
            menu.FocusNext();
            menu.FocusPrevious();
        }
        menu.RemoveLayerWidgets();
        if (!menu.mLayerButtons.empty() || !menu.mNameEdits.empty() || !menu.mLayerLists.empty() ||
            !menu.mLayerScrollbars.empty())
            __builtin_trap();
        menu.DeletePanelButton();
    }
    images->ClearImages();
    return 0;
}
