#include "game/screens/MainMenu.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/screens/TitleScreen.h"

namespace Kite {

MainMenu::MainMenu() : PlaceholderScreen("MainMenu", Color(246, 214, 226)) {}

bool MainMenu::HasMenu(int id)
{
    (void)id;
    return false;
}

void MainMenu::ShowLayer(int id)
{
    (void)id;
}

void MainMenu::LoadLayout(const std::string& path)
{
    (void)path;
}

void MainMenu::Update()
{
    PlaceholderScreen::Update();
    if (!mTitleRemoved && !mRetired)
        RemoveTitle();
}

void MainMenu::RemoveTitle()
{
    mTitleRemoved = true;
    GameApp* app = gGameApp;
    if (app == nullptr || app->mTitleScreen == nullptr)
        return;
    TitleScreen* title = app->mTitleScreen;
    app->mTitleScreen = nullptr;
    if (title->mWidgetManager != nullptr)
        title->mWidgetManager->RemoveWidget(title);
    app->AddDeferredDelete(title);
}

} // namespace Kite
