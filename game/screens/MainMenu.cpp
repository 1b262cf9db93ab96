#include "game/screens/MainMenu.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ImageManager.h"
#include "game/customers/CustomerAnimationSet.h"
#include "game/customers/CustomerManager.h"
#include "game/screens/TitleScreen.h"
#include "platform/log/Log.h"

namespace Kite {

namespace {

const char* const kBackdropId = "MAINMENU_BACKGROUND";

// The menu's backdrop by the path and id the title's image set gives it, so that the image
// manager records and keeps the same entry the title draws; null while recording and when
// the set has no such picture.
Image* LoadBackdrop()
{
    CustomerAnimationSet set;
    CustomerManager::LoadAnimationFile(TitleScreen::kImageSet, set);
    const CustomerStatus* record = set.FindImage(kBackdropId);
    if (record == nullptr)
        return nullptr;
    return ImageManager::Instance()->LoadImage(record->img, record->id, false);
}

} // namespace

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

void MainMenu::RecordImageLists()
{
    LoadBackdrop();
}

void MainMenu::LoadResources(const std::string& screenName, const std::string& areaName)
{
    PlaceholderScreen::LoadResources(screenName, areaName);
    mBackdrop = LoadBackdrop();
}

void MainMenu::UnloadResources()
{
    mBackdrop = nullptr;
}

void MainMenu::OnAttachedToManager(WidgetManager* manager)
{
    PlaceholderScreen::OnAttachedToManager(manager);
    Platform::DebugOutput("MainMenu: shown\n");
    // The title stays above the menu while its intro runs; the menu's update removes it.
    GameApp* app = gGameApp;
    if (manager != nullptr && app != nullptr && app->mTitleScreen != nullptr &&
        app->mTitleScreen->IsIntroRunning() && manager->HasWidget(app->mTitleScreen))
        manager->BringToFront(app->mTitleScreen);
}

void MainMenu::Update()
{
    PlaceholderScreen::Update();
    if (!mTitleRemoved && !mRetired)
        RemoveTitle();
}

void MainMenu::DrawBackdrop(Graphics* g)
{
    if (mBackdrop != nullptr)
        g->DrawImage(mBackdrop, 0, 0);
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
