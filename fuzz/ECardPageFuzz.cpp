// Feeds arbitrary bytes as the e-card screen's page layouts: the whole input is page 0's layout
// and its second half page 1's. The screen loads for real over the fake cake renderer, for a
// player with seven saved cakes and a new one (so that every slot is full), builds both pages,
// types into each page's edit fields under the layout's limits, draws each and releases
// buttons 0 to 8 on each (the send through a client that fails). The
// pictures stay one per saved cake, the slot labels never reach past the slots, and every image
// name stays inside the data root.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzPlayer.h"
#include "fuzz/FuzzTyping.h"
#include "game/app/GameConfig.h"
#include "game/app/ImageManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/ecard/ECard.h"
#include "game/toolkit/DU3Edit.h"
#include "tests/support/FakeZozuRenderer.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

Kite::Player* SevenCakePlayer()
{
    static Kite::Player* player = FuzzSupport::AddCurrentPlayer("Fuzz");
    player->weddingCakes.clear();
    for (int i = 0; i < 7; ++i) {
        auto cake = std::make_shared<Kite::ZozuElements>();
        cake->name = "Cake " + std::to_string(i);
        cake->Add(0, i, 0, 0, 1.0f);
        player->weddingCakes.push_back(cake);
    }
    auto fresh = std::make_shared<Kite::ZozuElements>();
    fresh->name = "New";
    fresh->Add(1, 2, 3, 4, 1.0f);
    player->currentWeddingZozu = fresh;
    player->eCardFirstTime = false;
    return player;
}

// The send button reaches no service: every send fails as an unreachable one does.
void NoFolder(const char*) {}
Kite::HRESULT NoSend(const Kite::ECardSendRequest*)
{
    return Kite::E_FAIL;
}
int32_t NoError()
{
    return 5;
}

void TypeAndReleaseEveryButton(Kite::ECard& screen, Kite::Graphics& g, const uint8_t* data,
                               size_t size)
{
    for (const auto& edit : screen.mEdits)
        FuzzSupport::TypeInto(*edit, data, size);
    screen.Draw(&g);
    for (int id = 0; id <= 8; ++id)
        screen.OnButtonReleased(id);
    screen.Update();
    screen.Draw(&g);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static Kite::GameConfig config;
    config.ECardModeOn = true;
    Kite::gGameConfig = &config;
    // Cake pictures a fifth of the renderer's size each way: the screen places, crops and draws
    // them the same way, and eight full-size copies a run (some 8 MB, allocated and freed from
    // the system each time) were half of a run's work.
    static TestSupport::InstalledZozuRenderer renderer(100, 76);
    // The layouts are data-root paths: the private folder stands for the data root.
    static const bool inFolder = [] {
        const std::string root = FuzzSupport::PrivateFolder();
        std::filesystem::create_directories(root + "/Resources/Screens/E-Card");
        std::filesystem::create_directories(root + "/Resources/ECard");
        return chdir(root.c_str()) == 0;
    }();
    if (!inFolder)
        __builtin_trap();
    FuzzSupport::WriteInput(data, size, "Resources/Screens/E-Card/FrameDesign0.xml");
    FuzzSupport::WriteInput(data + size / 2, size - size / 2,
                            "Resources/Screens/E-Card/FrameDesign1.xml");
    // The card layout is the same for every run: written once.
    static const bool cardWritten = [] {
        const std::string card = "<MailDesign/>";
        FuzzSupport::WriteInput(reinterpret_cast<const uint8_t*>(card.data()), card.size(),
                                "Resources/ECard/MailDesign.xml");
        return true;
    }();
    (void)cardWritten;

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);
    Kite::Player* player = SevenCakePlayer();
    {
        Kite::ECard screen;
        screen.Resize(0, 0, 800, 600);
        screen.mEmailService = {NoFolder, NoFolder, NoSend, NoError};
        screen.LoadResources("", "");
        const size_t cakes = player->GetWeddingCakes().size();
        if (!screen.mZozuPictures.empty() && screen.mZozuPictures.size() != cakes)
            __builtin_trap();
        screen.BuildPage(0);
        // Only the slots carry cake names; the other buttons keep their labels as written.
        const auto& buttons = screen.mPageLayouts[0]->GetButtonTemplates();
        for (size_t i = 5; i < screen.mButtons.size(); ++i)
            if (screen.mButtons[i]->mLabel != buttons[i].writtenText)
                __builtin_trap();

        // One picture for every run: making and clearing 800 x 600 pixels each time was much
        // of a run's work.
        static Kite::MemoryImage picture(&app);
        static const bool created = (picture.Create(800, 600), true);
        (void)created;
        Kite::Graphics g(&picture);
        TypeAndReleaseEveryButton(screen, g, data, size);
        screen.BuildPage(1);
        TypeAndReleaseEveryButton(screen, g, data, size);
        if (!screen.mZozuPictures.empty() &&
            screen.mZozuPictures.size() != player->GetWeddingCakes().size())
            __builtin_trap();
        screen.OnDetachedFromManager(nullptr);
    }
    app.ProcessDeferredDeletes();
    images->ClearImages();
    // A run that ends holding what it allocated (the renderer's record, the pictures) looks
    // like a leak to the fuzzer, which then runs it a second time and searches memory for it.
    renderer->ClearRecord();
    return 0;
}
