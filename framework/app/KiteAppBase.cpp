/*
 * Brings the application up, runs it and takes it down, and keeps services the rest of the
 * framework asks for, such as the image registry, the volumes and the loading progress. The order
 * is construction, Init, Start, destruction; Init notes the main thread, which Shutdown later
 * tells apart from others. Start launches the cursor and loading threads, stays in the main loop
 * until it ends and then saves the settings. Shutdown quiets the program but keeps its objects,
 * which the destructor then releases in order of dependence. Recording and playing demos changes
 * several steps, so that a replay gets the recorded seed and answers.
 */
#include "framework/app/KiteAppBase.h"

#include "framework/app/CrashHandler.h"
#include "framework/app/Random.h"
#include "framework/formats/PakInterface.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundFactory.h"
#include "framework/util/MersenneTwister.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"
#include "platform/cursors/CursorService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/EventPump.h"
#include "platform/files/PathResolver.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"
#include "platform/process/Process.h"
#include "platform/threads/ThreadStart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kite {

KiteAppBase* gApplication = nullptr;

namespace {

// The loading progress a demo records is a whole number of millionths.
constexpr double kLoadingProgressScale = 1000000.0;

uint32_t Tick()
{
    return Platform::GetClock().TickMs();
}

} // namespace

// The object registers itself before it makes the two managers, which receive it as their host.
// Derived parts do not exist yet, so a virtual call made during construction reaches this class's
// version.
KiteAppBase::KiteAppBase()
{
    gApplication = this;
    ImageHost::SetRunning(this);
    CrashHandler::SetApplication(this);

    const std::string programPath = Platform::ExecutablePath();
    mProductVersion = GetProductVersion(programPath);
    mProgramFolder = GetDirectoryPart(programPath);

    mStartTick = Tick();
    // Init builds the data folder, the notify message name and the mutex name from mProductName,
    // so another name must be in place by the end of BeforeInit.
    mProductName = "Product";
    mWindowTitle = "KiteApp";
    mLastPresentTime = Tick();
    mNextDrawTime = mLastPresentTime;

    // Sums of two 8-bit channels saturate at 255.
    for (int i = 0; i < 512; ++i)
        mAdditiveClampTable[i] = static_cast<uint8_t>(i < 256 ? i : 255);

    SetString("DIALOG_BUTTON_OK", L"OK");
    SetString("DIALOG_BUTTON_CANCEL", L"CANCEL");
    SetString("UPDATE_CHECK_TITLE", L"Update Check");
    SetString("UPDATE_CHECK_BODY",
              L"Checking if there are any updates available for this product ...");
    SetString("UP_TO_DATE_TITLE", L"Up to Date");
    SetString("UP_TO_DATE_BODY", L"There are no updates available for this product at this time.");
    SetString("NEW_VERSION_TITLE", L"New Version");
    SetString("NEW_VERSION_BODY", L"There is an update available for this product.  Would you "
                                  L"like to visit the web site to download it?");

    mDemoFilePrefix = "kiteapp";
    mDemoFileName = mDemoFilePrefix + ".dmo";

    mWidgetManager = std::make_unique<WidgetManager>(this);
    mResourceManager = std::make_unique<ResourceManager>(this);
}

KiteAppBase::~KiteAppBase()
{
    // The derived part is already destroyed here, so Shutdown's hooks run in this class's
    // versions. A derived class that needs its own PreShutdown must have Shutdown called earlier;
    // this second call then returns at once.
    Shutdown();
    // Asked once Shutdown has given back the display mode and hidden the window, but before the
    // display goes, since its state decides the questions.
    AskHardwareAccelerationQuestions();

    // A loader still at work may be making images on the display; it ends first.
    WaitForLoadingThread();
    if (mCursorThread.joinable())
        mCursorThread.join();

    DeleteDialogs();
    Platform::WindowService& windows = Platform::GetWindowService();
    windows.DestroyWindow(mInvisibleWindow);
    mInvisibleWindow = 0;
    // Widgets and resources may still use shared images, so they go first, then the shared images,
    // then the display those were made on.
    mWidgetManager.reset();
    mResourceManager.reset();
    DeleteSharedImages();
    mDisplayInterface.reset();
    mMusicInterface.reset();
    mSoundManager.reset();
    DetachRemainingImages();
    // The member is cleared before the window is destroyed, so code that runs during the
    // destruction no longer finds a main window.
    const Platform::WindowHandle mainWindow = mMainWindow;
    mMainWindow = 0;
    windows.DestroyWindow(mainWindow);
    Platform::CursorService& cursors = Platform::GetCursorService();
    cursors.DestroyCursor(mHandCursor);
    cursors.DestroyCursor(mDraggingCursor);

    CrashHandler::SetApplication(nullptr);
    gApplication = nullptr;
    ImageHost::SetRunning(nullptr);
    // Written this late, the file still gets what the steps above recorded. The mutex is released
    // after it, so a new instance counts this one as running until the demo is on disk.
    WriteDemoFile();
    mMutex.Release();
}

// Settles whether hardware acceleration stays on, with at most one question. After a change in
// this session a stored choice, or a tester with neither failure nor warning, is updated silently;
// with neither, the user is asked only if acceleration is on. The question about a runtime failure
// is left out when the first one was put.
void KiteAppBase::AskHardwareAccelerationQuestions()
{
    DisplayInterface* display = mDisplayInterface.get();
    const bool is3D = display != nullptr && display->Is3D();
    bool askAboutFailure = true;
    if (m3DChanged) {
        int type = 0;
        uint32_t value = 0;
        int length = sizeof(value);
        const bool storedChoice =
            ReadRegistryValue("Is3D", &type, &value, &length) && type == REG_DWORD;
        const bool testerContent = display != nullptr && display->Has3DTester() &&
                                   display->Get3DFailureReason().empty() &&
                                   display->Get3DWarning().empty();
        if (storedChoice || testerContent) {
            WriteRegistryInt("Is3D", is3D ? 1 : 0);
        } else if (is3D) {
            const int answer = AskQuestion(
                "HARDWARE_ACCEL_SWITCHED_ON",
                "Hardware Acceleration was switched on during this session.\r\nIf this resulted "
                "in slower performance, it should be switched off.\r\nWould you like to keep "
                "Hardware Acceleration switched on?");
            display->Set3D(answer == IDYES);
            if (answer == IDYES)
                WriteRegistryInt("Is3D", 1);
            askAboutFailure = false;
        }
    }
    if (askAboutFailure && display != nullptr && display->Had3DRuntimeFailure() &&
        !mIsScreenSaver) {
        const int answer = AskQuestion(
            "HARDWARE_ACCEL_NOT_WORKING",
            "Hardware Acceleration may not have been working correctly during this "
            "session.\r\nIf you noticed graphics problems, you may want to turn off Hardware "
            "Acceleration.\r\nWould you like to keep Hardware Acceleration switched on?");
        if (answer == IDNO)
            WriteRegistryInt("Is3D", 0);
    }
}

int KiteAppBase::AskQuestion(const std::string& textId, const std::string& defaultText)
{
    const std::string caption =
        mVendorName + " " +
        GetString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
    // No owner window: the program is ending.
    return Platform::ShowMessageBox(caption, GetString(textId, defaultText),
                                    Platform::kButtonsYesNo, Platform::kAnswerYes);
}

std::string KiteAppBase::DataRoot() const
{
    // The data root lies beside the program unless the environment names another one.
    const char* data = std::getenv("DULCETTA3_DATA");
    // A variable set to empty text counts as not set.
    if (data != nullptr && data[0] != '\0')
        return data;
    return mProgramFolder;
}

void KiteAppBase::Init()
{
    mMainThreadId = std::this_thread::get_id();
    if (mShutdown)
        return;

    if (!ProbeDirectX()) {
        Platform::ShowMessageBox(
            GetString("YOU_NEED_DIRECTX", "You need DirectX"),
            GetString("APP_REQUIRES_DIRECTX",
                      "This application requires DirectX to run.  Please install the display "
                      "and sound libraries of your system and start it again."),
            Platform::kButtonsOk, Platform::kAnswerOk);
        ExitNow(0);
    }

    BeforeInit();

    // The parts are joined without adding a slash after DataHome, so that path has to end in one.
    // Vendor V and product P give DataHome followed by V/P/.
    std::string dataFolder = Platform::DataHome();
    if (!mVendorFolderName.empty())
        dataFolder += mVendorFolderName + "/";
    dataFolder += mProductName + "/";
    SetAppDataFolder(dataFolder);
    if (mDemoFileName.empty() || mDemoFileName[0] != '/')
        mDemoFileName = dataFolder + mDemoFileName;

    if (!mCommandLineParsed)
        ParseCommandLine();

    // The working directory must be settled before the pack is added, because main.pak is a
    // relative name.
    if (!HandleWorkingDirectory(mProgramFolder)) {
        const std::string root = DataRoot();
        if (!Platform::SetWorkingDirectory(root))
            Platform::DebugOutput("Cannot change to the data folder " + root);
    }

    // Without a pack the files are read from the disk.
    if (PakInterface* pak = GetPakInterface())
        pak->AddPakFile("main.pak");

    InitAfterPak();

    // A played demo is read before the settings: their reads come from its records.
    if (mPlayingDemo)
        LoadDemoForPlayback();

    ReadSettingsFromRegistry();

    // The message is registered before the mutex is tried, since OnAlreadyRunning needs it to
    // reach the first instance. Both come before any window, so a second instance ends without
    // showing one.
    mNotifyMessage = Platform::RegisterWindowMessage(mProductName + "Notify");
    if (mMutex.Acquire(mProductName + "Mutex") == Platform::SingleInstance::Result::AlreadyRunning)
        OnAlreadyRunning();

    // A played demo brings its own seed; every other run takes a new one.
    if (!mPlayingDemo)
        mRandSeed = Tick();
    // Both generators start from the same seed, the one a demo carries, so that playback draws the
    // recorded run's numbers again.
    SeedRandom(mRandSeed);
    SRand(mRandSeed);

    CreateWindowsAndCursors();

    BeforeCreateWindow();

    const Rect designArea(0, 0, mWidth, mHeight);
    mWidgetManager->SetMouseRects(designArea, designArea);

    if (mWindowed) {
        int fullWidth = 0;
        int fullHeight = 0;
        Platform::GetWindowService().FullScreenClientSize(fullWidth, fullHeight);
        // A window as large as the available area counts as too large: 640 x 480 in an area 640
        // wide goes to full screen.
        if (mWidth >= fullWidth || mHeight >= fullHeight) {
            mWindowed = false;
            mForceFullScreen = true;
        }
    }

    CreateMainWindow();
    if (mPlayingDemo)
        ReadRecordedDisplayState();

    if (!mSoundManager)
        mSoundManager = CreateSoundManagerFor(mMainWindow, mSoundDisabled, mUseFMod);

    // Until the sound manager exists SetSfxVolume can only store its value. Setting the same value
    // again here passes it on, and the music volume below works alike.
    SetSfxVolume(mSfxVolume);
    mMusicInterface.reset(CreateMusicInterface(mInvisibleWindow));
    SetMusicVolume(mMusicVolume);

    if (mIsScreenSaver) {
        mCursorKind = 11;
        UpdateCursor();
    }

    PostInit();
    CrashHandler::GatherUploadSettings();
    mInitialized = true;
}

void KiteAppBase::Start()
{
    if (mShutdown)
        return;

    if (!mCursorThreadRunning) {
        // The flag goes up before the thread exists and must come down if the start fails:
        // Shutdown waits until it is false and would otherwise wait for ever. Without the thread
        // the program simply goes on.
        mCursorThreadRunning = true;
        try {
            mCursorThread = Platform::StartThread([this] { CursorThreadProc(); });
        } catch (const std::system_error&) {
            mCursorThreadRunning = false;
        }
    }

    StartLoadingThread();

    Platform::GetWindowService().Show(mMainWindow);
    Platform::GetWindowService().Focus(mMainWindow);

    const uint32_t startTime = Tick();
    mInMainLoop = true;
    mLastInputTime = startTime;
    mLastTimerTick = startTime;

    RunMainLoop();

    ProcessDeferredDeletes();
    mInMainLoop = false;

    // A loader stops at its next step; one step (a large file being read) may take long.
    if (mLoaderWaitAtEndMs < 0)
        WaitForLoadingThread();
    else if (!WaitForLoadingThreadFor(static_cast<uint32_t>(mLoaderWaitAtEndMs)))
        Platform::DebugOutput("The loading thread is still at work; the settings are written "
                              "without waiting for it\r\n");

    const uint32_t elapsed = Platform::TickDifference(Tick(), startTime);
    Platform::DebugOutput(FormatString("Seconds       = %g\r\n", elapsed / 1000.0));
    Platform::DebugOutput(FormatString("Sleep Count   = %d\r\n", mSleepCount));
    Platform::DebugOutput(FormatString("Update Count  = %d\r\n", mUpdateCount));
    Platform::DebugOutput(FormatString("Draw Count    = %d\r\n", mDrawCount));
    Platform::DebugOutput(FormatString("Draw Time     = %d\r\n", mTotalDrawTime));
    Platform::DebugOutput(FormatString("Screen Blt    = %d\r\n", mLastPresentDuration));
    // The rate is taken over the time spent drawing and presenting, not the whole run: 300 draws
    // in 5000 ms give 60.
    const int busy = mTotalDrawTime + mLastPresentDuration;
    if (busy > 0)
        Platform::DebugOutput(FormatString("Avg FPS       = %d\r\n", mDrawCount * 1000 / busy));

    // The hook runs before the settings are saved, so changes it makes are still written.
    AfterMainLoop();
    SaveSettingsToRegistry();
}

void KiteAppBase::Shutdown()
{
    // A call from another thread only leaves a request, because the steps below belong to the main
    // thread. Before Init no main thread is known, and the call goes through from any thread.
    if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
        mShutdownRequested = true;
        return;
    }
    if (mShutdown)
        return;
    mLeaveNestedLoops = true;
    mShutdown = true;

    PreShutdown();

    // The volumes kept aside for playback come back before the settings are saved below.
    if (mPlayingDemo) {
        SetMusicVolume(mSavedMusicVolume);
        SetSfxVolume(mSavedSfxVolume);
    }

    // mShutdown is already set, which is the cursor thread's signal to end. It has to be gone
    // before the display mode is restored and the window hidden.
    while (mCursorThreadRunning)
        Platform::GetClock().SleepMs(10);
    if (mCursorThread.joinable())
        mCursorThread.join();

    if (mMusicInterface)
        mMusicInterface->StopAllMusic();

    if (!mPhysicallyWindowed && mDisplayInterface && mDisplayInterface->DisplaySystemExists())
        mDisplayInterface->RestoreDisplayMode();

    Platform::GetWindowService().Hide(mMainWindow);

    // Settings that were never read are not written, or defaults such as the volume 0.85 would
    // replace what the user had stored.
    if (mReadFromRegistry)
        SaveSettingsToRegistry();
}

// Leaves through std::exit, which destroys statics but not this object, so the destructor's work
// is not done. The cursor thread itself may call this; the id test then skips the join, since a
// thread cannot join itself.
void KiteAppBase::ExitNow(int code)
{
    // The cursor thread would go on using the display and the clock while exit destroys the
    // program's statics: it ends first.
    if (mCursorThread.joinable() && mCursorThread.get_id() != std::this_thread::get_id()) {
        mShutdown = true;
        mCursorThread.join();
    }
    // A loading thread that has ended (a failed load ends the program from the main thread)
    // is joined, so that exit leaves no thread of ours behind; one still loading is left.
    if (mLoadingThreadCompleted.load(std::memory_order_acquire))
        WaitForLoadingThread();
    std::exit(code);
}

// Returning lets Init go on with a second instance. Otherwise the running one is notified with
// wParam 0, on which HandleInstanceNotify restores its window, and this process ends.
void KiteAppBase::OnAlreadyRunning()
{
    if (!mOnlyOneInstance)
        return;
    if (mNotifyMessage != 0)
        mMutex.Notify(0, 0);
    ExitNow(0);
}

void KiteAppBase::HandleInstanceNotify(int wParam, int lParam)
{
    (void)lParam;
    if (wParam == 0)
        Platform::GetWindowService().Restore(mMainWindow);
}

std::unique_ptr<DisplayInterface> KiteAppBase::CreateDisplayInterface()
{
    return std::make_unique<DDInterface>(this);
}

// The registry holds plain pointers and owns nothing, so an image must be removed before it is
// deleted. Adding one twice or removing an unknown one changes nothing.
void KiteAppBase::AddMemoryImage(MemoryImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mMemoryImages.insert(image);
}

void KiteAppBase::RemoveMemoryImage(MemoryImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mMemoryImages.erase(image);
}

// The answer changes from the fallback to the display's own lock when a display is made, and back
// when it goes. No other thread may be working on images at that moment, or the two would hold
// different locks.
std::recursive_mutex& KiteAppBase::DisplayLock()
{
    return mDisplayInterface ? mDisplayInterface->DisplayLock() : mFallbackDisplayLock;
}

// The walks hold the display lock: the loading thread may be registering images meanwhile.
void KiteAppBase::RebuildAllImages()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // The image must not remove itself inside this call: the lock is recursive, so the same thread
    // would get through and erase the entry under the iterator.
    for (MemoryImage* image : mMemoryImages)
        image->RebuildAfterDisplayChange();
}

void KiteAppBase::FreeAllDisplayFormatData()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    for (MemoryImage* image : mMemoryImages)
        image->FreeDisplayFormatData();
}

void KiteAppBase::FreeAllImageCaches()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    for (MemoryImage* image : mMemoryImages)
        image->FreeAllCaches();
}

void KiteAppBase::ReleaseImageCaches()
{
    FreeAllImageCaches();
}

MusicInterface* KiteAppBase::CreateMusicInterface(Platform::WindowHandle window)
{
    return CreateMusicInterfaceFor(window, mSoundDisabled, mUseFMod);
}

void KiteAppBase::AddDeferredDelete(Widget* widget)
{
    mDeferredDeletes.push_back({mUpdateDepth, widget});
}

// Deletes the widgets queued at the current update depth or deeper. One queued at depth 2 stays
// while mUpdateDepth is 3 and goes once it is back at 2, so an outer update still using it is not
// left with a dead pointer.
void KiteAppBase::ProcessDeferredDeletes()
{
    for (auto it = mDeferredDeletes.begin(); it != mDeferredDeletes.end();) {
        if (it->mDepth >= mUpdateDepth) {
            Widget* widget = it->mWidget;
            // The entry leaves the list before the widget is deleted, because the deletion may
            // queue further widgets. List iterators survive such additions, and this loop reaches
            // the new entries too.
            it = mDeferredDeletes.erase(it);
            mWidgetManager->DeleteWidget(widget);
        } else {
            ++it;
        }
    }
}

std::string KiteAppBase::GetProductVersion(const std::string& filePath)
{
    // Only the program's own file carries a version.
    if (!filePath.empty() && filePath == Platform::ExecutablePath())
        return Platform::ProductVersion();
    return std::string();
}

// Stores the wanted volume even while muted and sends 0 instead, so Unmute can bring it back from
// the member.
void KiteAppBase::SetMusicVolume(double volume)
{
    mMusicVolume = volume;
    if (mMusicInterface)
        mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void KiteAppBase::SetSfxVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void KiteAppBase::SetMasterVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetMasterVolume(volume);
}

double KiteAppBase::GetMasterVolume()
{
    return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0;
}

// Mutes are counted: two calls need two Unmute calls before sound returns. Passing the unchanged
// volumes to the setters makes them apply the new count.
void KiteAppBase::Mute(bool autoMute)
{
    ++mMuteCount;
    if (autoMute)
        ++mAutomaticMutes;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void KiteAppBase::Unmute(bool autoMute)
{
    // An Unmute without a matching Mute leaves both counts alone, so a later Mute still takes
    // effect.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (autoMute)
            --mAutomaticMutes;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void KiteAppBase::PlaySample(int soundId)
{
    if (!mSoundManager)
        return;
    if (SoundInstance* instance = mSoundManager->GetSoundInstance(soundId))
        instance->Play(false, true);
}

void KiteAppBase::PlaySampleWithPan(int soundId, int pan)
{
    if (!mSoundManager)
        return;
    if (SoundInstance* instance = mSoundManager->GetSoundInstance(soundId)) {
        // The pan is set before playing, so the sound does not start at the instance's former
        // position.
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

double KiteAppBase::GetLoadingProgress()
{
    if (mLoaded)
        return 1.0;
    // Copied once, because the loading thread may change the total between the test for zero and
    // the division.
    const int total = mLoadingTotal;
    double progress = 0.0;
    if (mLoadingThreadStarted && total != 0)
        progress = std::min(1.0, static_cast<double>(mLoadingDone) / total);
    if (!mRecordingDemo && !mPlayingDemo)
        return progress;
    // How far the loader has come when an update asks is up to the scheduler: a demo records
    // each answer, in millionths, and playback gives the recorded one.
    Buffer answer;
    // One step of three is stored as 333333 and comes back as 0.333333. Recording returns the
    // rounded value too, so the recorded run and its playback see the same number.
    answer.WriteLong(static_cast<int>(std::lround(progress * kLoadingProgressScale)));
    RecordOrReplayBuffer(answer);
    // Reading starts again at the first bit, wherever the call above left the position.
    answer.mReadBitPos = 0;
    return std::clamp(answer.ReadLong() / kLoadingProgressScale, 0.0, 1.0);
}

// Button 1000 of dialog 5 arrives as 2005 and button 1001 as 3005; other buttons are dropped.
void KiteAppBase::OnDialogButtonPressed(int dialogId, int buttonId)
{
    if (buttonId == 1000)
        OnButtonPressed(dialogId + 2000);
    else if (buttonId == 1001)
        OnButtonPressed(dialogId + 3000);
}

void KiteAppBase::OnDialogButtonReleased(int dialogId, int buttonId)
{
    if (buttonId == 1000)
        OnButtonReleased(dialogId + 2000);
    else if (buttonId == 1001)
        OnButtonReleased(dialogId + 3000);
}

// Both values are reset together: with an old mLastTime the blocked time would still be there to
// count.
void KiteAppBase::ResetFrameTimer()
{
    mAccumulatedTime = 0;
    mLastTime = Tick();
}

} // namespace Kite
