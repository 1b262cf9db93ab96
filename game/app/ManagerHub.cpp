#include "game/app/ManagerHub.h"

#include "framework/util/StringUtils.h"
#include "game/app/GameSoundManager.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TutorialManager.h"
#include "platform/log/Log.h"

namespace Kite {

ManagerHub* gManagerHub = nullptr;

// The managers are function-local statics destroyed in the reverse order of their creation,
// and this constructor completes after all of them, so the hub goes first at exit. The hub is
// published once it is made.
ManagerHub::ManagerHub()
    : mTextManager(TextManager::Instance()), mHeroineManager(HeroineManager::Instance()),
      mMessageRouter(MessageRouter::Instance()), mLevelManager(LevelManager::Instance()),
      mSoundManager(GameSoundManager::Instance()), mPlayerManager(PlayerManager::Instance()),
      mScreenManager(ScreenManager::Instance()), mTutorialManager(TutorialManager::Instance()),
      mCustomerManager(CustomerManager::Instance()),
      mEquipmentManager(EquipmentManager::Instance()), mScreenFlow(ScreenFlow::Instance()),
      mImageManager(ImageManager::Instance())
{
    mScreenFlow->Init();
}

void ManagerHub::InitGameData()
{
    mCustomerManager->ClearTemplates();
    mCustomerManager->ReadCustomersFile(CustomerManager::kCustomersFile);
    mCustomerManager->SortTemplatesById();
    mCustomerManager->LoadCustomerAnimations();
    mCustomerManager->LoadDifficulty();
    mEquipmentManager->LoadTreatCatalogues();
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
        NoteFailure(mPlayerManager->Load(), 4, "the save slots");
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
        NoteFailure(mEquipmentManager->LoadTemplates(), 6, "the equipment templates");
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
    mHeroineManager->ReleaseHeroine();
    gTextManager = nullptr;
    gHeroineManager = nullptr;
    gMessageRouter = nullptr;
    gLevelManager = nullptr;
    mScreenManager->DestroyAllScreens();
    mEquipmentManager->ClearStoredFridgeCakes();
    gCustomerManager = nullptr;
    gEquipmentManager = nullptr;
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
