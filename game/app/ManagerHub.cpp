#include "game/app/ManagerHub.h"

#include "framework/util/StringUtils.h"
#include "game/app/GameSoundManager.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/ShopManagers.h"
#include "game/app/TextManager.h"
#include "platform/log/Log.h"

namespace Kite {

ManagerHub* gManagerHub = nullptr;

namespace {

ShopManagers& NoShop()
{
    static ShopManagers none;
    return none;
}

} // namespace

// The managers are function-local statics destroyed in the reverse order of their creation,
// and this constructor completes after all of them (the game's assembly makes the shop's
// among them first), so the hub goes first at exit. The hub is published once it is made.
ManagerHub::ManagerHub()
    : mTextManager(TextManager::Instance()), mLevelManager(LevelManager::Instance()),
      mSoundManager(GameSoundManager::Instance()), mPlayerManager(PlayerManager::Instance()),
      mScreenManager(ScreenManager::Instance()), mScreenFlow(ScreenFlow::Instance()),
      mImageManager(ImageManager::Instance()), mShop(&NoShop())
{
    mScreenFlow->Init();
}

void ManagerHub::SetShopManagers(ShopManagers* shop)
{
    mShop = shop != nullptr ? shop : &NoShop();
}

void ManagerHub::InitGameData()
{
    // Each start loads from the first step: the hub outlives its application, and a game
    // started again in the same process (tests start one after another) loads its data anew.
    mLoadStep = 0;
    mShop->LoadShopData();
    mSoundManager->LoadMusicXml("Resources/Audio/music.xml");
}

namespace {

// A loader that fails leaves its data empty and the next step runs; the log line is how an
// empty data set gets noticed.
void NoteFailure(bool loaded, int step, const char* what)
{
    if (!loaded)
        Platform::DebugOutput(FormatString("Loading step %d: %s failed\n", step, what));
}

} // namespace

bool ManagerHub::LoadNextStep()
{
    switch (mLoadStep) {
    case 0:
        mTextManager->LoadText(nullptr);
        break;
    case 1:
        mLevelManager->LoadExpansionPacks();
        break;
    case 2:
        NoteFailure(mLevelManager->LoadLevelsDefinition(), 2, "the level definitions");
        break;
    case 3:
        NoteFailure(mScreenManager->LoadScreensDefinition(), 3, "the screen definitions");
        mScreenManager->AddExpPackScreens();
        NoteFailure(mScreenManager->LoadMovieTable(), 3, "the movie table");
        break;
    case 4:
        NoteFailure(mPlayerManager->LoadSlotTextConfig(), 4, "the save-slot captions");
        if (mPlayerManager->Load())
            break;
        // A first start has no save yet: that is no failure.
        if (mPlayerManager->SaveExists())
            NoteFailure(false, 4, "the save slots");
        else
            Platform::DebugOutput("Loading step 4: no save exists yet\n");
        break;
    case 5:
        // The main menu is built and prepared here, in memory images only; the main thread
        // activates it once it is marked loaded.
        mScreenManager->mBuildingKind = 0;
        mScreenManager->CreatePendingScreen();
        mScreenManager->PrepareScreen(false);
        mScreenManager->MarkNewScreenLoaded();
        break;
    case 6:
        NoteFailure(mShop->LoadEquipmentTemplates(), 6, "the equipment templates");
        break;
    default:
        return false;
    }
    ++mLoadStep;
    return true;
}

void ManagerHub::Teardown()
{
    // The heroine outlives the application: what she holds and her effects go now.
    mShop->ReleaseHeroine();
    gTextManager = nullptr;
    mShop->UnpublishHeroine();
    gLevelManager = nullptr;
    mScreenManager->DestroyAllScreens();
    mShop->ReleaseShop();
    mImageManager->ClearImages();
    gImageManager = nullptr;
    gManagerHub = nullptr;
}

void ManagerHub::StartNewGame()
{
    if (Player* player = mPlayerManager->GetCurrentPlayer()) {
        mScreenFlow->IsFirsTimeAtLocation = true;
        mScreenFlow->IsItANewGame = true;
        mScreenFlow->NeedGameTutorial = true;
        mScreenFlow->NeedShopTutorial = true;
        mScreenFlow->IsGameComplete = false;
        mScreenFlow->IsLocationComplete = false;
        mScreenFlow->FunnyReplaingGame = false;
        player->ResetProgress();
    }
    mLevelManager->mCurrentLevel = nullptr;
    mLevelManager->mCurrentSubLevel = nullptr;
}

} // namespace Kite
