#include "game/app/GameApp.h"

#include "framework/formats/PakInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/rasterizer/FillerTable.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameConfig.h"
#include "game/app/GameResources.h"
#include "game/app/GameSoundManager.h"
#include "game/app/HSDB.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagerHub.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TitleScreen.h"
#include "game/toolkit/CGraphics_Kite.h"
#include "platform/particles/ParticleLibrary.h"
#include "platform/threads/ThreadStart.h"

#include <memory>
#include <thread>

namespace Kite {

GameApp* gGameApp = nullptr;

namespace {

// The cursor pictures and the cursor slots they fill.
struct CursorImage
{
    const char* mPath;
    int mSlot;
};
const CursorImage kCursorImages[] = {
    {"Images/Cursors/cursor", 0},         {"Images/Cursors/curHand", 1},
    {"Images/Cursors/curHand_grab", 2},   {"Images/Cursors/cursor_txt", 3},
    {"Images/Cursors/curHand_press", 12},
};

// Pictures that screen switches never drop.
const char* const kPermanentImages[] = {
    "Images/MapScreen/mapscreen",  "Images/Transitions/SwirlStars",    "Images/Transitions/Clouds",
    "Images/Loading/Loading_back", "Images/Loading/Loading_animation",
};

constexpr int kParticleFileSlots = 16;
// The loader's steps besides the records of "Game" and the particle files: the transitions
// and the seven steps of the managers hub.
constexpr int kFixedLoadingSteps = 1 + ManagerHub::kLoadStepCount;

} // namespace

GameApp::GameApp()
{
    // The hub first: the managers exist before anything of the game refers to them.
    mHub = ManagerHub::Instance();

    mRegistryKey = "Quillfern Games\\Dulcetta 3";
    mWidth = 800;
    mHeight = 600;
    mAllowMonitorPowerSave = false;
    mPaceByRefresh = true;
    mAutoDetect3D = true;
    gGameApp = this;
    InstallPyroHost();

    mPyroDevice = std::make_unique<PyroParticles::CGraphics_Kite>(this);
    mPyroLibrary = PyroParticles::CreateParticleLibrary(PyroParticles::ParticleLibrary::kVersion);
    if (mPyroLibrary != nullptr)
        mPyroLibrary->Init(mPyroDevice.get());

    TriangleRasterizer::InitFillerTable();
}

GameApp::~GameApp()
{
    // A loader still at work runs game code; it stops at its next step and ends first.
    mShutdownRequested = true;
    WaitForLoadingThread();

    if (mTitleScreen != nullptr) {
        mWidgetManager->RemoveWidget(mTitleScreen);
        delete mTitleScreen;
        mTitleScreen = nullptr;
    }

    for (const char* group : {"Init", "TitleScreen", "Game"})
        mResourceManager->ReleaseGroup(group);

    GameSoundManager::Instance()->ReleaseAll();

    ScreenManager* screens = ScreenManager::Instance();
    screens->ReleaseLoaderThreads();
    screens->RemoveLoadingWidget();
    mWidgetManager->RemoveWidget(screens);

    GameSoundManager::Instance()->ReleaseAll();
    mHub->Teardown();

    // The effects go first, then the device, then the library, which never calls the device
    // on its way out.
    ReleaseParticleEffects();
    mPyroDevice.reset();
    PyroParticles::DestroyParticleLibrary(mPyroLibrary);
    mPyroLibrary = nullptr;
    mParticleFiles.clear();

    if (gGameApp == this)
        gGameApp = nullptr;
}

Dialog* GameApp::BuildDialog(int id, bool modal, const std::string& header,
                             const std::string& lines, const std::string& footer, int buttonMode)
{
    (void)id;
    (void)modal;
    (void)header;
    (void)lines;
    (void)footer;
    (void)buttonMode;
    return nullptr;
}

void GameApp::InitAfterPak()
{
    GameConfig* config = gGameConfig;
    if (config == nullptr)
        return;
    config->Load("Resources/GameConfig.xml");
    LevelManager::Instance()->mFocusTest = config->FocusTestModeOn;
    PlayerManager::Instance()->mPlainSave = config->SavingTestMode;

    mProductName = config->name + config->product_number;
    mProductVersion = config->version_text + " " + config->version_number;
    mWindowTitle = config->prefix_text + " " + mProductName + " " + mProductVersion;
}

void GameApp::Init()
{
    KiteAppBase::Init();
    if (mShutdown)
        return;
    LoadResourceManifest();

    // The title's two songs are opened on a thread of their own while the fonts load: opening
    // a module builds its player's tables, which takes about as long as a font sheet. Nothing
    // else touches the music interface until they are in; the thread is joined on every way
    // out of here.
    struct JoinedThread
    {
        ~JoinedThread() { Join(); }
        void Join()
        {
            if (thread.joinable())
                thread.join();
        }
        std::thread thread;
    } songs;
    if (mMusicInterface) {
        songs.thread = Platform::StartThread([music = mMusicInterface.get()] {
            music->LoadMusic(0, "music/music.mo3");
            music->LoadMusic(1, "music/music.mo3");
        });
    }

    ImageManager* images = ImageManager::Instance();
    images->ClearLoadedFiles();
    images->SetRecording(false);

    LoadStartupGroups();
    if (mResourceError)
        return;

    LoadCursors();

    images->MakeLoadedFilesPermanent();
    for (const char* path : kPermanentImages)
        images->AddPermanentImage(path);

    SoundCommand("PAUSE,SOUND_LOADING0");
    SoundCommand("PAUSE,SOUND_LOADING1");

    songs.Join();
    if (mMusicInterface)
        mMusicInterface->FadeIn(0, 0, 0.002, false);

    FindParticleFiles();
    mLoadingTotal = mResourceManager->GetNumResources("Game") +
                    static_cast<int>(mParticleFiles.size()) + kFixedLoadingSteps;

    mTitleScreen = new TitleScreen(this);
    mTitleScreen->Resize(0, 0, mWidth, mHeight);
    mTitleScreen->LoadSplashScreens();
    mWidgetManager->AddWidget(mTitleScreen);

    mHub->InitGameData();

    SoundCommand("PLAY,SOUND_LOADING0");

    PlayerManager::Instance()->GetHSDB()->LoadCertificates(
        "Resources/HighScoreCertificates/HighScoreCertificates.xml");
}

void GameApp::UpdateTick()
{
    GameSoundManager::Instance()->RunQueuedCommands();
    KiteAppBase::UpdateTick();
}

// "Init" with its fonts, then "TitleScreen" with the loading bar; the first failure shows the
// resource manager's error and ends the program.
void GameApp::LoadStartupGroups()
{
    ResourceManager* resources = mResourceManager.get();
    if (resources->LoadGroup("Init") && ExtractInitResourceGroup(resources) &&
        resources->LoadGroup("TitleScreen") && ExtractTitleScreenResourceGroup(resources))
        return;
    mResourceError = true;
    ShowResourceError(true);
}

void GameApp::LoadCursors()
{
    ImageManager* images = ImageManager::Instance();
    for (const CursorImage& cursor : kCursorImages) {
        if (Image* image = images->LoadImage(cursor.mPath, std::string(), false)) {
            mCustomCursors[cursor.mSlot] = image;
            UpdateCursor();
        }
    }
    mCustomCursorsEnabled = true;
    UpdateCursor();
}

void GameApp::FindParticleFiles()
{
    mParticleFiles.clear();
    for (int n = 0; n < kParticleFileSlots; ++n) {
        const std::string name = FormatString("Pyro/particle%d.pyro", n);
        if (PakFile* file = PakOpen(name.c_str(), "rb")) {
            mParticleFiles.push_back(name);
            PakClose(file);
        }
    }
}

void GameApp::IgnoreText(const std::string& text)
{
    (void)text;
}

} // namespace Kite
