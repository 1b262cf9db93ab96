#pragma once

// The real main menu brought up through the screen manager, as the game brings it up, on the
// game's test application with the real widget manager and player manager (its save file in
// the test's private folders), the built data root's layout and pictures, the recorded sound
// commands and the random numbers seeded with 1. Every other screen kind is a fake.
#include "tests/game/app/screen_manager/DialogChainFixture.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/MainMenu.h"
#include "game/toolkit/DU3Edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MainMenuTests {

// Layer ids the sample layout gives meaning to.
constexpr int kMainLayer = 0;
constexpr int kPlayersLayer = 3;
constexpr int kBonusLayer = 5;
constexpr int kMiniGamesLayer = 7;
constexpr int kExtrasLayer = 8;

class MainMenuTest : public ScreenTests::DialogChainTest
{
protected:
    MainMenuTest() = default;
    // The menu on a data root of the test's own.
    explicit MainMenuTest(const std::string& dataRoot) : DialogChainTest(dataRoot) {}

    void SetUp() override
    {
        DialogChainTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        // Each test means its own fly-in, whatever ran before it.
        Kite::MainMenu::SetFlyInPending(false);
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenMainMenu ? new Kite::MainMenu() : nullptr;
        };
    }

    void TearDown() override
    {
        mApp.ProcessDeferredDeletes();
        RemoveProfiles();
        Kite::PlayerManager::Instance()->SetHighDetail(true);
        Kite::MainMenu::SetFlyInPending(false);
        Kite::ScreenFlow::Instance()->Init();
        DialogChainTest::TearDown();
    }

    static void RemoveProfiles()
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        while (!players->GetPlayers().empty())
            players->DeletePlayer(players->GetPlayers().front().get());
        players->mCurrent = nullptr;
    }

    // The menu shown with the effects on or off, after the profiles were made (the last one
    // is current); null when the switch did not end on a menu.
    Kite::MainMenu* OpenMenu(bool effects, const std::vector<std::string>& profiles = {"Mia"})
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        for (const std::string& name : profiles)
            players->AddPlayer(name);
        players->SetHighDetail(effects);
        return dynamic_cast<Kite::MainMenu*>(SwitchTo(Kite::kScreenMainMenu));
    }

    // One update of the widget tree without a drawing, then the deferred deletions.
    void Tick()
    {
        mApp.GetWidgetManager()->UpdateFrame();
        mApp.ProcessDeferredDeletes();
    }

    // Updates the widget tree until the menu stands still: no switch, wipe or cross-fade
    // under way (bounded).
    void Settle(Kite::MainMenu* menu)
    {
        for (int i = 0; i < 600 && IsMoving(menu); ++i)
            Tick();
    }

    static bool IsMoving(const Kite::MainMenu* menu)
    {
        return menu->mDelayedSwitch || menu->mSwitchPending || menu->mButtonsBusy ||
               menu->mEnteringPanel != nullptr || menu->mLeavingPanel != nullptr;
    }

    // The layer button with that code (id), null when the layer has none.
    static Kite::DU3Button* Button(Kite::MainMenu* menu, int code)
    {
        for (const auto& button : menu->mLayerButtons)
            if (button->mId == code)
                return button.get();
        return nullptr;
    }

    static std::vector<std::string> Labels(Kite::MainMenu* menu)
    {
        std::vector<std::string> labels;
        for (const auto& button : menu->mLayerButtons)
            labels.push_back(button->mLabel);
        return labels;
    }

    static Kite::DU3Edit* VisibleEdit(Kite::MainMenu* menu)
    {
        for (const auto& edit : menu->mNameEdits)
            if (edit->mVisible)
                return edit.get();
        return nullptr;
    }

    static std::vector<std::string> ProfileNames()
    {
        std::vector<std::string> names;
        for (const auto& player : Kite::PlayerManager::Instance()->GetPlayers())
            names.push_back(player->name);
        return names;
    }

    static std::string CurrentName()
    {
        const Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
        return player != nullptr ? player->name : "(none)";
    }

    // Switches to a layer with the menu's own switch and waits until it is shown.
    void GoToLayer(Kite::MainMenu* menu, int layer)
    {
        Settle(menu);
        menu->BeginLayerSwitch(layer);
        Settle(menu);
    }
};

} // namespace MainMenuTests
