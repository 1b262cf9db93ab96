#pragma once

// The e-card screen through the real screen manager on the headless game over the built data
// root: the fake cake renderer, a current player whose save file goes to a temporary folder,
// a count of the save writes that reach the rename, and the e-card switch on unless a test
// turns it off.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameConfig.h"
#include "game/app/TextManager.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/ecard/ECard.h"
#include "game/toolkit/DU3Edit.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/FakeZozuRenderer.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ECardTests {

class ECardTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        mMakeScreen = [this](Kite::ScreenKind kind) -> Kite::Screen* {
            if (kind != Kite::kScreenECard)
                return nullptr;
            return mMakeECard ? mMakeECard() : new Kite::ECard;
        };
        Kite::PlayerManager::Instance()->SetSaveBaseForTesting(mSaves.Path());
        Platform::SetWriteStageSeamForTesting(
            [this](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Renamed)
                    ++mWrites;
                return true;
            });
        ASSERT_NE(Kite::gGameConfig, nullptr);
        mModeWas = Kite::gGameConfig->ECardModeOn;
        Kite::gGameConfig->ECardModeOn = true;
    }

    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        if (Kite::Player* player = Player())
            Kite::PlayerManager::Instance()->DeletePlayer(player);
        Kite::gGameConfig->ECardModeOn = mModeWas;
        Kite::PlayerManager::Instance()->SetSaveBaseForTesting("");
        ScreenSwitchTest::TearDown();
    }

    static Kite::ZozuElementsPtr Cake(const std::string& name, int elements = 1)
    {
        auto cake = std::make_shared<Kite::ZozuElements>();
        cake->name = name;
        for (int i = 0; i < elements; ++i)
            cake->Add(0, i, 10 * i, 0, 1.0f);
        return cake;
    }

    // The current player with saved cakes of these names (any number, put straight into the
    // profile) and the e-card explanation already seen unless asked.
    Kite::Player* MakePlayer(const std::vector<std::string>& names, bool firstTime = false)
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->AddPlayer("Ann");
        Kite::Player* player = players->SelectPlayer("Ann");
        EXPECT_NE(player, nullptr);
        if (player == nullptr)
            return nullptr;
        player->eCardFirstTime = firstTime;
        for (const std::string& name : names)
            player->weddingCakes.push_back(Cake(name));
        return player;
    }
    Kite::Player* MakePlayer(int saved, bool firstTime = false)
    {
        std::vector<std::string> names;
        for (int i = 0; i < saved; ++i)
            names.push_back("Cake " + std::to_string(i));
        return MakePlayer(names, firstTime);
    }
    static Kite::Player* Player() { return Kite::PlayerManager::Instance()->GetCurrentPlayer(); }

    Kite::ECard* Open()
    {
        auto* screen = dynamic_cast<Kite::ECard*>(SwitchTo(Kite::kScreenECard));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Updates the screen, as the main loop does, until a send under way has ended and its
    // outcome is shown.
    static void WaitForSend(Kite::ECard& screen)
    {
        TestSupport::HangGuard guard("a send");
        while (screen.IsSending()) {
            screen.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void SendAndWait(Kite::ECard& screen)
    {
        screen.SendCard();
        WaitForSend(screen);
    }

    static std::vector<std::string> Labels(const Kite::ECard& screen, size_t count = 5)
    {
        std::vector<std::string> labels;
        for (size_t i = 0; i < count && i < screen.mButtons.size(); ++i)
            labels.push_back(screen.mButtons[i]->mLabel);
        return labels;
    }
    static std::vector<std::string> LabelsWith(std::vector<std::string> names)
    {
        while (names.size() < 5)
            names.push_back("...");
        return names;
    }
    static Kite::DU3Button* Button(const Kite::ECard& screen, int id)
    {
        for (const auto& button : screen.mButtons)
            if (button->mId == id)
                return button.get();
        return nullptr;
    }
    static bool NextVisible(const Kite::ECard& screen)
    {
        Kite::DU3Button* next = Button(screen, Kite::ECard::kNextButton);
        return next != nullptr && next->mVisible;
    }
    // The name of the cake the picture in view was made from; "none" without a picture.
    std::string PictureInView(const Kite::ECard& screen)
    {
        if (screen.mSelectedPicture == nullptr)
            return "none";
        const Kite::ZozuElements* source = mRenderer->SourceOf(screen.mSelectedPicture);
        return source != nullptr ? source->name : "unknown";
    }
    static std::string Selected(const Kite::ECard& screen)
    {
        return screen.mSelectedZozu != nullptr ? screen.mSelectedZozu->name : "none";
    }

    // One picture per saved cake, picture i made from cake i.
    void ExpectPicturesInStep(const Kite::ECard& screen)
    {
        const auto& cakes = Player()->GetWeddingCakes();
        ASSERT_EQ(screen.mZozuPictures.size(), cakes.size());
        for (size_t i = 0; i < cakes.size(); ++i)
            EXPECT_EQ(mRenderer->SourceOf(screen.mZozuPictures[i].get()), cakes[i].get())
                << "picture " << i;
    }

    // A layout file of the test's own, by its absolute path.
    std::string WriteLayout(const std::string& name, const std::string& body)
    {
        const std::string path = mLayouts.File(name);
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n<Dialog x=\"0\" y=\"0\" width=\"800\" "
                               "height=\"600\">\n"
                            << body << "\n</Dialog>\n";
        return path;
    }

    // A canvas of the screen's size, cleared to opaque black.
    std::unique_ptr<Kite::MemoryImage> Canvas()
    {
        auto canvas = std::make_unique<Kite::MemoryImage>(&mApp);
        canvas->Create(800, 600);
        std::fill(canvas->GetBits(), canvas->GetBits() + 800 * 600, 0xFF000000u);
        canvas->MarkBitsModified();
        return canvas;
    }

    TestSupport::InstalledZozuRenderer mRenderer;
    TestSupport::TempFolder mSaves;
    TestSupport::TempFolder mLayouts;
    std::atomic<int> mWrites{0};
    std::function<Kite::ECard*()> mMakeECard;
    bool mModeWas = false;
};

} // namespace ECardTests
