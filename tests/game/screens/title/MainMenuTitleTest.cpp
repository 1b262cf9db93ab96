// What the main menu's placeholder does for the title: brought to the front when the menu is
// attached during the intro, taken away at the menu's first update, and the backdrop the
// title fades into loaded by the picture set's path and id, also across a screen switch's
// recording of images.
#include "tests/game/screens/title/TitleFixture.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TitleTests::TitleFixture;

TEST_F(TitleFixture, AMenuAttachedDuringTheIntroKeepsTheTitleOnTopAndRemovesItAtItsFirstUpdate)
{
    ASSERT_TRUE(mTitle->IsIntroRunning());
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    auto menu = std::make_unique<Kite::MainMenu>();
    manager->AddWidget(menu.get());
    EXPECT_EQ(manager->mWidgets.back(), mTitle);

    menu->Update();
    EXPECT_EQ(mApp.GetTitleScreen(), nullptr);
    EXPECT_FALSE(manager->HasWidget(mTitle)) << "handed to the deferred deletion";
    manager->RemoveWidget(menu.get());
}

TEST_F(TitleFixture, TheMenuLoadsTheBackdropTheTitleFadesIntoAlsoAfterARecordedSwitch)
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
