// The menu and the title the start-up made: the title kept on top while its intro runs, taken
// away when the menu has loaded, at its first update without a fly-in or at the end of the
// heroine's fly-in, and the backdrop the title fades into.
#include "tests/game/screens/title/TitleFixture.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class MainMenuTitleTest : public TitleTests::TitleFixture
{
protected:
    void TearDown() override
    {
        if (mMenu != nullptr)
            mApp.GetWidgetManager()->RemoveWidget(mMenu.get());
        mMenu.reset();
        Kite::SetSoundCommandObserver(nullptr);
        Kite::PlayerManager::Instance()->SetHighDetail(true);
        Kite::MainMenu::SetFlyInPending(false);
    }

    // A menu prepared as the loading thread prepares it and attached during the title's
    // intro; `loaded` marks it loaded as the screen manager does once its layout is read.
    Kite::MainMenu* PrepareMenu(bool effects, bool flyIn, bool loaded)
    {
        Kite::PlayerManager::Instance()->SetHighDetail(effects);
        Kite::MainMenu::SetFlyInPending(flyIn);
        mMenu = std::make_unique<Kite::MainMenu>();
        mMenu->LoadResources("MainMenu", "");
        mMenu->LoadLayout(Kite::MainMenu::kLayoutFile);
        mMenu->mLoaded = loaded;
        mApp.GetWidgetManager()->AddWidget(mMenu.get());
        return mMenu.get();
    }

    // Updates the menu until the title is gone; the number of updates, -1 past `bound`.
    int UpdatesUntilTitleGone(int bound)
    {
        for (int n = 1; n <= bound; ++n) {
            mMenu->Update();
            if (mApp.GetTitleScreen() == nullptr)
                return n;
        }
        return -1;
    }

    std::unique_ptr<Kite::MainMenu> mMenu;
};

TEST_F(MainMenuTitleTest, AMenuAttachedDuringTheIntroKeepsTheTitleOnTop)
{
    ASSERT_TRUE(mTitle->IsIntroRunning());
    PrepareMenu(false, false, true);
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), mTitle);
}

TEST_F(MainMenuTitleTest, WithoutAFlyInTheTitleGoesAtTheFirstUpdateOnceTheMenuHasLoaded)
{
    Kite::MainMenu* menu = PrepareMenu(false, true, false);
    EXPECT_FALSE(Kite::MainMenu::IsFlyInPending()) << "no fly-in with the effects off";
    EXPECT_FALSE(menu->IsFlyInRunning());
    for (int i = 0; i < 5; ++i)
        menu->Update();
    EXPECT_EQ(mApp.GetTitleScreen(), mTitle) << "the menu was not loaded yet";
    menu->mLoaded = true;
    EXPECT_EQ(UpdatesUntilTitleGone(10), 1);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(mTitle)) << "handed to the deferred deletion";
}

TEST_F(MainMenuTitleTest, TheFlyInKeepsTheTitleToItsEndAndReleasesItsImageUnderItsOwnId)
{
    std::vector<std::string> commands;
    Kite::SetSoundCommandObserver([&](const std::string& command) { commands.push_back(command); });
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    Kite::MainMenu* menu = PrepareMenu(true, true, true);
    ASSERT_TRUE(menu->IsFlyInRunning());
    ASSERT_NE(images->FindImage(Kite::MainMenu::kFlyInImageId), nullptr);
    EXPECT_EQ(menu->mFlyInImage->mRows, 4);

    // 21 steps of five updates: 7 of 0.08, 5 of 0.06, 5 of 0.02 and 4 of 0.01.
    const int updates = UpdatesUntilTitleGone(400);
    EXPECT_NEAR(updates, 105, 5);
    EXPECT_FALSE(menu->IsFlyInRunning());
    EXPECT_FLOAT_EQ(menu->mFlyInProgress, 1.0f);
    EXPECT_EQ(images->FindImage(Kite::MainMenu::kFlyInImageId), nullptr);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "PLAY,SOUND_TAMSEL_FLY_IN"), 1);
    EXPECT_FALSE(Kite::MainMenu::IsFlyInPending()) << "once per program";

    // The next menu shows the heroine in place.
    mApp.GetWidgetManager()->RemoveWidget(mMenu.get());
    mMenu = std::make_unique<Kite::MainMenu>();
    mMenu->LoadResources("MainMenu", "");
    EXPECT_FALSE(mMenu->IsFlyInRunning());
}

TEST_F(MainMenuTitleTest, TheBackdropIsTheTitlesPictureAlsoAfterARecordedSwitch)
{
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    Kite::MainMenu menu;
    // A screen switch drops what the new screen does not record.
    images->BeginRecording();
    menu.RecordImageLists();
    images->SetRecording(false);
    images->EndRecording();
    menu.LoadResources("MainMenu", "");
    ASSERT_NE(menu.GetBackdrop(), nullptr);
    EXPECT_EQ(menu.GetBackdrop(), images->FindImage("MAINMENU_BACKGROUND"));
    EXPECT_EQ(menu.GetBackdrop()->GetWidth(), 800);
    menu.UnloadResources();
    EXPECT_EQ(menu.GetBackdrop(), nullptr);
}

} // namespace
