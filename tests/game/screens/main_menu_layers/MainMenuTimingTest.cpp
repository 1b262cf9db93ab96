// The timing of a layer switch: the buttons' wipe out and in with the effects on, the releases
// ignored meanwhile, the lists that wait for the title panels' cross-fade, and the immediate
// switch with the effects off.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"

#include "framework/widgets/ListWidget.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"
#include "platform/events/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

using MainMenuTests::MainMenuTest;

// Follows one switch through its phases: the delay while the old buttons wipe out, the new layer's
// staggered wipe in, and the notice that ends it. Releases are tried in both phases and once more
// afterwards.
TEST_F(MainMenuTest, WithTheEffectsOnTheButtonsWipeOutThenInOneAfterAnother)
{
    Kite::MainMenu* menu = OpenMenu(true);
    ASSERT_NE(menu, nullptr);
    // The opening wipe also keeps the buttons busy, and the release below would be ignored during
    // it.
    Settle(menu);
    ASSERT_FALSE(menu->mButtonsBusy);

    menu->OnButtonReleased(1000 + MainMenuTests::kExtrasLayer);
    EXPECT_TRUE(menu->mDelayedSwitch);
    EXPECT_TRUE(menu->mButtonsBusy);
    EXPECT_FLOAT_EQ(menu->mWipeDelay, 1.4f);
    for (size_t i = 0; i < menu->mLayerButtons.size(); ++i) {
        EXPECT_EQ(menu->mLayerButtons[i]->mWipeMode, Kite::DU3Button::kWipeOut);
        EXPECT_EQ(menu->mLayerButtons[i]->mWipeStyle, i % 2 == 1 ? 1 : 0) << i;
    }
    // Neither the delay nor the wipe in lets a release through.
    menu->OnButtonReleased(1000 + MainMenuTests::kMiniGamesLayer);
    EXPECT_EQ(menu->mDelayedTarget, MainMenuTests::kExtrasLayer);

    int updates = 0;
    // The bound turns a switch that does not come into a failed check instead of an endless loop.
    while (menu->mCurrentLayer != MainMenuTests::kExtrasLayer && updates < 400) {
        Tick();
        ++updates;
    }
    // The menu counts 0.01 s an update, so 1.4 s is 140 updates.
    EXPECT_NEAR(updates, 140, 2) << "1.4 s";
    // The extras layer has six buttons: the last starts 1.0 s after the first and the wipe ends
    // 1.0 s after that.
    ASSERT_EQ(menu->mLayerButtons.size(), 6u);
    EXPECT_FLOAT_EQ(menu->mWipeDelay, 2.2f);
    // Each button starts 0.2 s after the one before: index 4 at 4 x 0.2 = 0.8 and index 5 at 1.0.
    EXPECT_FLOAT_EQ(menu->mLayerButtons[4]->mWipeDelay, 0.8f);
    EXPECT_FLOAT_EQ(menu->mLayerButtons[5]->mWipeDelay, 1.0f);
    // The last button to start is also the last to finish, so its notice alone can stand for the
    // whole row.
    EXPECT_TRUE(menu->mLayerButtons.back()->mNotifyScreenAfterWipe);
    EXPECT_FALSE(menu->mLayerButtons.front()->mNotifyScreenAfterWipe);
    EXPECT_TRUE(menu->mButtonsBusy);
    menu->OnButtonReleased(1000 + MainMenuTests::kMainLayer);
    EXPECT_FALSE(menu->mDelayedSwitch) << "released during the wipe in";

    // The last button tells the menu when its wipe has ended; then releases count again.
    updates = 0;
    while (menu->mButtonsBusy && updates < 400) {
        Tick();
        ++updates;
    }
    EXPECT_FALSE(menu->mButtonsBusy);
    // The notice ends the busy state after about 1.2 s; the menu does not wait for the 2.2 s in
    // its own mWipeDelay to run out.
    EXPECT_NEAR(updates, 120, 3) << "1.0 s delay of the last button and its 0.2 s wipe";
    menu->OnButtonReleased(1000 + MainMenuTests::kMainLayer);
    EXPECT_TRUE(menu->mDelayedSwitch);
}

TEST_F(MainMenuTest, FiveButtonsWipeInForTwoSecondsTheFifthStartingAfterEightTenths)
{
    Kite::MainMenu* menu = OpenMenu(true);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    // The layer is copied so that the button is added to the copy's list and not to the loaded
    // layer. The entries are pointers, so the fifth one is the same button as the first.
    auto layer = std::make_shared<Kite::MMLayer>(*menu->mLayers.at(MainMenuTests::kMiniGamesLayer));
    layer->buttons.push_back(layer->buttons.front());
    ASSERT_EQ(layer->buttons.size(), 5u);
    menu->mLayers[MainMenuTests::kMiniGamesLayer] = layer;
    menu->ShowLayer(MainMenuTests::kMiniGamesLayer);
    // One button fewer than the extras layer takes 0.2 s off its 2.2 s.
    EXPECT_FLOAT_EQ(menu->mWipeDelay, 2.0f);
    EXPECT_FLOAT_EQ(menu->mLayerButtons[4]->mWipeDelay - menu->mLayerButtons[0]->mWipeDelay, 0.8f);
}

// Turning the effects off removes the button wipes but not the title panels' cross-fade, so the
// lists still have to wait for it.
TEST_F(MainMenuTest, ListsAppearOnlyOnceTheCrossFadeHasEnded)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    menu->BeginLayerSwitch(MainMenuTests::kBonusLayer);
    Tick();
    ASSERT_EQ(menu->mCurrentLayer, MainMenuTests::kBonusLayer) << "the effects are off";
    ASSERT_EQ(menu->mLayerLists.size(), 1u);
    int updates = 0;
    while (menu->mEnteringPanel != nullptr && updates < 200) {
        EXPECT_FALSE(menu->mLayerLists[0]->mVisible) << updates;
        EXPECT_FALSE(menu->mLayerScrollbars[0]->mVisible) << updates;
        Tick();
        ++updates;
    }
    // 50 updates of 0.01 s each.
    EXPECT_NEAR(updates, 50, 2) << "half a second";
    EXPECT_TRUE(menu->mLayerLists[0]->mVisible);
    EXPECT_TRUE(menu->mLayerScrollbars[0]->mVisible);

    // Leaving the layer disables its list at once.
    menu->BeginLayerSwitch(MainMenuTests::kMainLayer);
    // No update has run since BeginLayerSwitch, so these are still the old layer's widgets, shown
    // but no longer usable.
    EXPECT_TRUE(menu->mLayerLists[0]->mDisabled);
    EXPECT_TRUE(menu->mLayerScrollbars[0]->mDisabled);
}

TEST_F(MainMenuTest, WithTheEffectsOffTheSwitchHappensAtTheNextUpdateWithoutWipes)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    for (const auto& button : menu->mLayerButtons)
        EXPECT_EQ(button->mWipeStyle, Kite::DU3Button::kWipeIdle);
    menu->OnButtonReleased(1000 + MainMenuTests::kMiniGamesLayer);
    EXPECT_FALSE(menu->mButtonsBusy);
    // A delay of zero makes the switch due at the very next update.
    EXPECT_FLOAT_EQ(menu->mWipeDelay, 0.0f);
    for (const auto& button : menu->mLayerButtons)
        EXPECT_EQ(button->mWipeMode, Kite::DU3Button::kWipeNoClip);
    Tick();
    EXPECT_EQ(menu->mCurrentLayer, MainMenuTests::kMiniGamesLayer);
    EXPECT_FALSE(menu->mButtonsBusy);
    for (const auto& button : menu->mLayerButtons)
        EXPECT_EQ(button->mWipeStyle, Kite::DU3Button::kWipeIdle);
}

TEST_F(MainMenuTest, TheKeysMoveTheFocusRoundTheButtonsAndPressTheFocusedOne)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    const int count = static_cast<int>(menu->mLayerButtons.size());
    // With fewer than three buttons the wrap-round checks would not tell first, last and index 2
    // apart.
    ASSERT_GT(count, 2);
    menu->KeyDown(Platform::VK_DOWN);
    EXPECT_EQ(menu->mFocusedButton, 0) << "from no focus, next is the first";
    // Down and Right go forward, Up and Left go back, and -1 stands for no focus.
    EXPECT_TRUE(menu->mLayerButtons[0]->mIsOver);
    menu->KeyDown(Platform::VK_UP);
    EXPECT_EQ(menu->mFocusedButton, count - 1) << "previous from the first wraps to the last";
    EXPECT_TRUE(menu->mLayerButtons[static_cast<size_t>(count - 1)]->mIsOver);
    // The key focus uses the same flag as the mouse, so the button that loses it has to be cleared
    // or two would look chosen.
    EXPECT_FALSE(menu->mLayerButtons[0]->mIsOver);
    menu->KeyDown(Platform::VK_RIGHT);
    EXPECT_EQ(menu->mFocusedButton, 0) << "next from the last wraps to the first";
    menu->mFocusedButton = -1;
    menu->KeyDown(Platform::VK_LEFT);
    EXPECT_EQ(menu->mFocusedButton, count - 1) << "from no focus, previous is the last";

    // The mouse entering a button moves the focus there.
    menu->OnButtonMouseEnter(menu->mLayerButtons[2].get());
    EXPECT_EQ(menu->mFocusedButton, 2);
    EXPECT_FALSE(menu->mLayerButtons[static_cast<size_t>(count - 1)]->mIsOver);

    // Enter presses the focused button, here "Mini-games".
    menu->mFocusedButton = 5;
    menu->KeyDown(Platform::VK_RETURN);
    // The switch is only requested here; it would be carried out by the next update, which the
    // test does not run.
    EXPECT_TRUE(menu->mDelayedSwitch);
    EXPECT_EQ(menu->mDelayedTarget, MainMenuTests::kMiniGamesLayer);
}

} // namespace
