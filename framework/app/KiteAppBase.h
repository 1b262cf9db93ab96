#pragma once

#include "framework/app/Buffer.h"
#include "framework/app/DemoMarker.h"
#include "framework/app/PerfTimer.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/SharedImageEntry.h"
#include "framework/graphics/memory/SharedImageHandle.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetRoot.h"
#include "platform/cursors/CursorService.h"
#include "platform/events/WindowMessages.h"
#include "platform/instance/SingleInstance.h"
#include "platform/settings/SettingsStore.h"
#include "platform/window/WindowService.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace Kite {

class Dialog;
class Image;
class MemoryImage;
class ResourceManager;
class SysFont;
class Widget;

// Message-box flags and answers of MsgBox, numbered as the framework's callers expect.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int IDRETRY = 4;

// The application object: exactly one per process. It starts the program in a fixed order,
// owns the display, the widget root, the sound manager and the music interface, runs the
// fixed-step main loop, keeps the settings and ends the program cleanly. The game derives its
// own application from it and replaces the virtual operations it needs. The framework's rooms
// below reach it through the interfaces it implements (WidgetHost and the hosts it derives
// from); it registers itself as the running application while it exists.
class KiteAppBase : public ButtonListener, public WidgetHost
{
public:
    KiteAppBase();
    ~KiteAppBase() override;
    KiteAppBase(const KiteAppBase&) = delete;
    KiteAppBase& operator=(const KiteAppBase&) = delete;

    // --- Main loop and frame timing ---
    virtual bool RunFixedStep(bool allowSleep);
    virtual void UpdateTick();
    virtual bool TryUpdateTick();
    virtual void UpdateTickSmooth(float fraction);

    // --- Window and display ---
    virtual void CreateMainWindow();
    virtual void UpdateCursor();
    virtual void RebuildAllImages();
    virtual void FreeAllDisplayFormatData();
    virtual void FreeAllImageCaches();

    // --- Lifecycle hooks and operations ---
    virtual void OnLoadingDone() {}
    virtual void ReleaseImageCaches();
    virtual MusicInterface* CreateMusicInterface(Platform::WindowHandle window);
    virtual void PostInit() {}
    virtual void PreShutdown() {}
    virtual void AfterMainLoop() {}
    // The loading thread's work; reports progress through mLoadingDone against mLoadingTotal.
    virtual void RunLoading() {}
    virtual void SaveSettingsToRegistry();
    virtual void ReadSettingsFromRegistry();
    virtual void BeforeCreateWindow() {}
    virtual int MsgBox(const std::string& text, const std::string& caption, int flags);
    void Popup(const std::string& text) override;
    virtual void AddDeferredDelete(Widget* widget);
    virtual std::string GetProductVersion(const std::string& filePath);
    virtual void Shutdown();
    virtual void ParseCommandLine();
    virtual void ParseCommandLineArgs(const std::string& args);
    virtual void OnCommandLineOption(const std::string& name, const std::string& value)
    {
        (void)name;
        (void)value;
    }
    virtual void HandleInstanceNotify(int wParam, int lParam);
    virtual void OnAlreadyRunning();
    virtual void Start();
    virtual void Init();
    virtual void BeforeDisplayInit() {}
    virtual void AfterDisplayInit() {}
    // Init changes the working directory to the data root unless this returns true.
    virtual bool HandleWorkingDirectory(const std::string& folder)
    {
        (void)folder;
        return false;
    }
    virtual void PlaySampleWithPan(int soundId, int pan);
    virtual void PlaySample(int soundId);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume() { return mMusicVolume; }
    virtual double GetSfxVolume() { return mSfxVolume; }
    virtual bool IsMuted() { return mMuteCount > 0; }
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute);
    virtual void Unmute(bool autoMute);
    virtual double GetLoadingProgress();
    virtual void OnCloseRequest() {}
    void OnDisplayWarning() override {}
    virtual bool DrawDirty();
    virtual void Redraw(const Rect* area);
    virtual void BeforeInit() {}
    virtual void InitAfterPak() {}
    virtual void RunMainLoop();
    bool RunLoopStep(bool* updated) override;
    virtual bool RunLoopUntilUpdate();

    // --- Resources ---
    // Parses "properties\resources.xml" with the resource manager; a failure shows the
    // manager's error and ends the program.
    virtual void LoadResourceManifest();
    // Shows the resource manager's error text; with `exit`, ends the program with code 1.
    virtual void ShowResourceError(bool exit);

    // --- Crash report ---
    // Silences and hides the game and shows the arrow cursor.
    virtual void OnCrash();
    // The application's lines of a crash report.
    virtual std::string GetCrashInfo();
    // Extra fields of a crash upload, by name.
    virtual void AddCrashReportFields(std::map<std::string, std::string>& fields) { (void)fields; }
    // A file to attach to a crash upload; empty for none.
    virtual std::string GetCrashAttachmentFile() { return std::string(); }
    // Closes and writes the demo being recorded from inside the crash handler, without
    // allocating; true when the demo file was written.
    bool WriteDemoAtCrash();
    // Keeps spare room in the demo buffer for the records the crash handler adds, so that it
    // never has to allocate; called at every update while recording.
    void ReserveDemoCrashRoom();

    // Dialog buttons 1000 and 1001 reach the application as buttons dialogId + 2000 and
    // dialogId + 3000.
    void OnDialogButtonPressed(int dialogId, int buttonId) override;
    void OnDialogButtonReleased(int dialogId, int buttonId) override;

    // --- Window procedure and queued input ---
    // Answers or queues one message for the main loop.
    virtual intptr_t WindowProc(Platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);
    // Applies one queued message; true while more remain queued.
    bool ProcessQueuedInput();
    // Forgets the time that passed while something blocked the main thread.
    void ResetFrameTimer();
    // Announces a change of "active and not minimised" to the sound, the widgets and the hooks.
    void UpdateFocusState();
    // Forgets every key held, Ctrl and Alt included.
    void ClearKeysDown();
    // Alt+Enter and Alt+R are the application's own shortcuts (no system beep for them).
    virtual bool IsAltShortcutKey(int key);
    // Asked on every key going down before it is queued; true swallows the key.
    virtual bool HandleDebugKeyWithModifiers(int key, bool ctrl, bool alt)
    {
        (void)key;
        (void)ctrl;
        (void)alt;
        return false;
    }
    // False while the window is disabled: it may then not be restored from the task bar.
    virtual bool CanRestoreWindow() { return !mWindowDisabled; }
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}

    // --- Display modes (more in "Window and display") ---
    virtual void SwitchScreenMode(bool windowed, bool is3D, bool force);
    virtual void SwitchScreenMode(bool windowed);
    virtual void SwitchScreenModeRefresh();
    virtual void SetHardwareAcceleration(bool is3D, bool reinit);
    virtual void SetDrawInVideoMemory(bool inVideoMemory);

    // --- Images on the display ---
    // A new image on the display holding the picture of the file; null when it cannot be read.
    // The caller owns it.
    MemoryImage* GetImage(const std::string& fileName, bool commitBits) override;
    // A new image on the display holding `rect` of `image`. The caller owns it.
    MemoryImage* CopyImageRect(Image* image, const Rect& rect) override;
    // The image shared by every caller asking for the same file and variant (letters in any
    // case); loaded by the first. A name beginning with '!' gives an empty image to be filled.
    SharedImageHandle GetSharedImage(const std::string& fileName, const std::string& variant,
                                     bool* isNew) override;
    // Deletes the shared images nobody refers to any more (after the last handle went).
    void CleanSharedImages();

    // --- Dialogs, message boxes, links, clipboard ---
    virtual Dialog* BuildDialog(int id, bool modal, const std::string& header,
                                const std::string& lines, const std::string& footer,
                                int buttonMode);
    virtual Dialog* ShowDialog(int id, bool modal, const std::string& header,
                               const std::string& lines, const std::string& footer, int buttonMode);
    virtual Dialog* GetDialog(int id);
    virtual void AddDialog(int id, Dialog* dialog);
    virtual void AddDialog(Dialog* dialog);
    bool CloseDialog(int id) override;
    virtual bool CloseDialogWidget(Dialog* dialog);
    virtual bool RemoveDialogEntry(int id, bool removeWidget, bool deleteWidget);
    virtual int GetDialogCount();
    virtual void OnModalDialogOpened() {}
    virtual void OnModalDialogClosed() {}
    virtual void BeginPopup();
    virtual void EndPopup();
    virtual int MsgBoxW(const std::wstring& text, const std::wstring& caption, int flags);
    virtual void PopupW(const std::wstring& text);
    // Keeps an error of a screen-saver run in "ScrError.txt".
    virtual void LogScreenError(const std::string& text);
    // Opens an http or https address in the browser; false (after OnOpenURLFailed) for any
    // other address or when no browser could be started.
    virtual bool OpenURL(const std::string& url, bool shutdownAfter);
    virtual void OnOpenURLFailed(const std::string& url);
    virtual void OnURLOpenSucceeded(const std::string& url);
    void SetClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    // The folder the game's files are read from: DULCETTA3_DATA when set, else the program's
    // folder.
    std::string DataRoot() const;

    // Ends the process at once with `code`; the application is not destroyed.
    [[noreturn]] void ExitNow(int code);

    // --- Loading and cursor threads ---
    void StartLoadingThread();
    void WaitForLoadingThread();
    // Whether the loading thread was started and has not finished its work.
    bool IsLoadingThreadAtWork() const;
    // Waits at most `ms` for the loading thread to finish, joining it then; false when it is
    // still at work.
    bool WaitForLoadingThreadFor(uint32_t ms);
    void ProcessDeferredDeletes();
    void AccumulateRealTime();

    // --- Image registry (guarded by the display lock) ---
    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    // The display lock, or the application's own while no display exists.
    std::recursive_mutex& DisplayLock();

    // --- Settings ---
    bool WriteRegistryValue(const std::string& name, int type, const void* data,
                            int length) override;
    bool ReadRegistryValue(const std::string& name, int* type, void* data, int* length);
    bool ReadRegistryBool(const std::string& name, bool& out);
    bool ReadRegistryInt(const std::string& name, int& out);
    bool WriteRegistryInt(const std::string& name, int value);
    void EraseRegistryValue(const std::string& name);
    // The key path and value name for `name` ("Sub\Value" reaches a sub-key); false while
    // no registry key is configured.
    bool GetRegistryPath(const std::string& name, std::string& keyPath,
                         std::string& valueName) const override;
    // The store the registry operations use: the one given here (not owned), or else the
    // settings file of the current registry key.
    void SetSettingsStore(Platform::SettingsStore* store) { mSettingsStore = store; }
    Platform::SettingsStore* GetSettingsStore() override;

    // --- String table ---
    std::string GetString(const std::string& id, const std::string& defaultText) const;
    void SetString(const std::string& id, const std::wstring& text);

    // --- Demo recording and playback ---
    // Reads the demo file for playback: the seed, the markers and the record stream. False
    // with the error text when the file is missing or invalid.
    bool ReadDemoFile(std::string& error);
    // Writes the recorded demo (only while recording); a file that cannot be opened is skipped.
    void WriteDemoFile();
    // The timing header's delta (with idle records for gaps over 15 updates).
    void WriteDemoTimes();
    // Reads the next timing header; true when that record is due at the current update.
    bool ReadDemoTimes();
    // Applies the records due at the current update (playback only).
    void ProcessDemo();
    // Each returns with the value as recorded: recording stores it, playback replaces it.
    void RecordOrReplayBuffer(Buffer& buffer);
    void RecordOrReplayString(std::string& text) override;
    void RecordOrReplayBool(bool& value) override;
    // Mutes or restores the music and the sound effects during playback.
    void ToggleDemoSound();
    // The playback controls a typed character reaches while a demo plays; true when it is one.
    bool HandleDemoControlChar(int character);
    // Recording: the record of one queued input message, of the mouse entering or leaving the
    // window, and of the display mode (after each display initialisation).
    void RecordQueuedMessage(const Platform::MessageRecord& message);
    void RecordMouseInChange(bool mouseIn);
    void RecordDisplayMode();
    // The registry operations' records: recording writes the result, playback returns it.
    void RecordRegistryRead(bool ok, int type, const void* data, int length);
    bool ReplayRegistryRead(int* type, void* data, int* length);
    void RecordRegistryWrite(bool ok);
    bool ReplayRegistryWrite();
    // The start of a record: its timing header, form and kind.
    void WriteDemoRecordHeader(bool isShort, int kind);
    // A record consumed inside an update: reads its header when it was not read yet.
    void BeginReplayedRecord();
    // Playback's start in Init: the demo file (ending the program when it is invalid), and
    // after the main window the display state recorded then.
    void LoadDemoForPlayback();
    void ReadRecordedDisplayState();
    // The update number of the first marker after `update`; false when there is none.
    bool FindMarkerAfter(int update, int& markerUpdate) const;
    // Reads a whole file through the pack layer into `buffer`; false when it cannot be opened.
    bool ReadBufferFromFile(const std::string& file, Buffer& buffer);

    // --- Debug tools ---
    // The developer keys; reached only by live key-downs during playback.
    virtual bool HandleDebugKey(int key);
    void TakeScreenshot();
    void DumpImages();
    void ShowVideoStats();

    // --- Statistics overlays ---
    void DrawFPSOverlay();
    void DrawMouseOverlay(int x, int y);
    void DrawDemoTimeOverlay();
    const std::string& GetFPSOverlayText() const { return mFPSOverlayText; }
    const std::string& GetMouseOverlayText() const { return mMouseOverlayText; }
    const std::string& GetDemoTimeOverlayText() const { return mDemoTimeOverlayText; }

    bool IsIdlePaused() const { return mIdlePaused; }
    // True once a shutdown was asked for from another thread or has begun on the main thread.
    // The main loop clears the request when it runs the shutdown, so neither flag alone tells.
    bool IsShuttingDown() const { return mShutdownRequested || mShutdown; }
    DisplayInterface* GetDisplayInterface() const override { return mDisplayInterface.get(); }
    WidgetRoot* GetWidgetRoot() const { return mWidgetManager.get(); }
    WidgetManager* GetWidgetManager() const { return mWidgetManager.get(); }

    // --- The rest of what the rooms below ask of the application (WidgetHost and its bases) ---
    const NativeDisplay* GetScreenFormat() const override { return mDisplayInterface.get(); }
    bool IsScreen3D() const override { return mDisplayInterface && mDisplayInterface->Is3D(); }
    const uint8_t* GetAdditiveClampTable() const override { return mAdditiveClampTable; }
    void RequestSharedImageCleanup() override { mSharedImagesDirty = true; }
    bool IsSizeMinimized() const override { return mSizeMinimized; }
    bool IsPlayingDemo() const override { return mPlayingDemo; }
    DisplaySettings GetDisplaySettings() const override;
    void SetScreenRect(const Rect& rect) override { mScreenRect = rect; }
    void MarkRefreshUnreliable() override { mRefreshUnreliable = true; }
    SoundManager* GetSoundManager() const override { return mSoundManager.get(); }
    void SetCursorKind(int kind) override
    {
        mCursorKind = kind;
        UpdateCursor();
    }
    bool AllowsExtendedChars() const override { return mAllowExtendedChars; }
    bool IsTabletPC() const override { return mIsTabletPC; }
    Platform::WindowHandle GetMainWindow() const override { return mMainWindow; }

protected:
    // The display the first CreateMainWindow makes: the display over the surface layer.
    virtual std::unique_ptr<DisplayInterface> CreateDisplayInterface();
    // Whether the display and sound libraries the program needs are present.
    virtual bool ProbeDirectX() { return true; }
    int InitDisplayInterface();
    void UpdateIdleState(uint32_t now);
    void PumpMessages();
    // The window classes' stand-ins: the invisible window and the two hand cursors.
    void CreateWindowsAndCursors();
    // One try at giving the desktop its display mode back; true when it has it.
    virtual bool TryRestoreDesktopMode();

public:
    uint32_t mRandSeed = 0;
    std::string mVendorName;
    std::string mVendorFolderName;
    std::string mProductName;
    std::string mWindowTitle;
    std::string mRegistryKey;
    std::string mProgramFolder;
    int mPreferredX = -1;
    int mPreferredY = -1;
    int mWidth = 640;
    int mHeight = 480;
    int mFullScreenDepth = 16;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    double mSavedMusicVolume = 0;
    double mSavedSfxVolume = 0;
    bool mSoundDisabled = false;
    bool mUseFMod = false;
    bool mCommandLineParsed = false;
    bool mAllowExtendedChars = true;
    Platform::SingleInstance mMutex;
    bool mOnlyOneInstance = true;
    uint32_t mNotifyMessage = 0;
    uint8_t mAdditiveClampTable[512] = {};
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::map<int, Dialog*> mDialogMap;
    std::thread::id mMainThreadId;
    bool mCrashed = false;
    std::atomic<bool> mShutdown{false};
    bool mLeaveNestedLoops = false;
    bool mWindowed = false;
    bool mPhysicallyWindowed = true;
    bool mForceFullScreen = false;
    bool mColorDepthProblem = false;
    bool mInitialized = false;
    uint32_t mStartTick = 0;
    Platform::WindowHandle mMainWindow = 0;
    Platform::WindowHandle mInvisibleWindow = 0;
    bool mIsScreenSaver = false;
    bool mAllowMonitorPowerSave = true;
    std::list<Platform::MessageRecord> mQueuedMessages;
    bool mPopupShowing = false;
    bool mFlipAllowed = true;
    bool mIsTabletPC = false;
    std::unique_ptr<DisplayInterface> mDisplayInterface;
    bool mDrawInVideoMemory = false;
    std::unique_ptr<MusicInterface> mMusicInterface;
    bool mReadFromRegistry = false;
    std::string mProductVersion;
    Image* mCustomCursors[13] = {};
    uint32_t mLastTimerTick = 0;
    uint32_t mInputResumeTick = 0;
    int mMuteCount = 0;
    int mAutomaticMutes = 0;
    bool mMutedForFastForward = false;
    bool mMuteOnLostFocus = true;
    std::set<MemoryImage*> mMemoryImages;
    // Raised when a shared image loses its last reference, possibly on the loading thread.
    std::atomic<bool> mSharedImagesDirty{false};

    // Main-loop timing state.
    int mUpdatesSinceDraw = 0;
    int mFrameTime = 10;
    bool mDrawing = false;
    bool mLastDrawSkipped = false;
    bool mHasPendingDraw = true;
    double mSmoothFraction = 0.0;
    double mAccumulatedTime = 0.0;
    uint32_t mLastTime = 0;
    uint32_t mLastInputTime = 0;
    int mSleepCount = 0;
    int mDrawCount = 0;
    int mUpdateCount = 0;
    int mUpdateState = 0;
    int mUpdateDepth = 0;
    double mUpdateMultiplier = 1.0;
    bool mPaused = false;
    // Demo fast-forward: target update count, fast-forward flag, draw-at-once flag.
    int mDemoTargetUpdate = 0;
    bool mDemoFastForward = false;
    bool mDemoDrawAtOnce = false;
    // Length of the demo being played, in updates.
    int mDemoLength = 0;
    uint32_t mLastPresentTime = 0;
    // Read by the cursor thread.
    std::atomic<uint32_t> mNextDrawTime{0};
    int mStepMode = 0;
    int mCursorKind = 0;
    std::unique_ptr<SoundManager> mSoundManager;
    struct DeferredDelete
    {
        int mDepth;
        Widget* mWidget;
    };
    std::list<DeferredDelete> mDeferredDeletes;
    bool mMouseInWindow = false;
    bool mInMainLoop = false;
    bool mActive = true;
    // Set while a movie shows a picture of its own over the game window: the game picture is
    // then neither drawn nor presented.
    bool mDrawingSuspended = false;
    bool mMinimized = false;
    bool mSizeMinimized = false;
    bool mWindowDisabled = false;
    bool mHasFocus = true;
    int mTotalDrawTime = 0;
    bool mShowStatistics = false;
    int mStatisticsMode = 0;
    int mLastPresentDuration = 0;
    bool mLoadingThreadStarted = false;
    // Set by the loading thread when its work is done (release), read by the main thread
    // (acquire), so the main thread sees everything the loader built.
    std::atomic<bool> mLoadingThreadCompleted{false};
    std::thread mLoadingThread;
    bool mLoaded = false;
    bool mYieldToLoader = false;
    // How long the end of Start waits for a loading thread still in one of its steps before it
    // writes the settings without it; -1 waits for as long as the step takes.
    int mLoaderWaitAtEndMs = -1;
    std::atomic<bool> mShutdownRequested{false};
    // Set when a resource group failed to load or bind; the loading thread may set it while
    // the main thread reads it.
    std::atomic<bool> mResourceError{false};
    std::atomic<bool> mCursorThreadRunning{false};
    std::thread mCursorThread;
    bool mCustomCursorsEnabled = false;
    bool mForceRedraw = false;
    // Loading steps announced and done, written by the loading thread.
    std::atomic<int> mLoadingTotal{0};
    std::atomic<int> mLoadingDone{0};
    bool mRecordingDemo = false;
    bool mPlayingDemo = false;
    bool mClosing = false;
    std::string mDemoFilePrefix;
    std::string mDemoFileName;
    bool mCtrlDown = false;
    bool mAltDown = false;
    int mRefreshRate = 100;
    bool mPaceByRefresh = false;
    bool mRefreshUnreliable = false;
    int mFastWindowCount = 0;
    uint32_t mWindowStartTime = 0;
    int mWindowUpdateCount = 0;
    bool mWaitForVSync = false;
    bool m3DChanged = false;
    bool mAutoDetect3D = false;
    bool mRun3DTest = false;
    int mMinVideoMemoryMB = 6;
    int mRecVideoMemoryMB = 14;
    Rect mScreenRect;
    bool mWidescreen = false;
    bool mForceAspect = false;
    int mForcedAspectNumerator = 4;
    int mForcedAspectDenominator = 3;
    std::map<std::string, std::wstring> mStringTable;
    std::unique_ptr<ResourceManager> mResourceManager;

    // Demo stream and its reader state.
    Buffer mDemoBuffer;
    // The stream's mouse position; the cursor thread reads it during playback.
    std::atomic<int> mLastDemoMouseX{0};
    std::atomic<int> mLastDemoMouseY{0};
    int mLastDemoUpdate = 0;
    bool mDemoNeedsHeader = true;
    bool mDemoIsShort = false;
    int mDemoKind = 0;
    bool mDemoLoadingCompleteSeen = false;
    std::list<DemoMarker> mDemoMarkers;
    // The marker a fast-forward to the next marker stops at.
    int mDemoMarkerTarget = 0;
    uint32_t mLastFastForwardDraw = 0;
    // Shift as the window procedure saw it: the debug keys read the live modifiers.
    bool mShiftDown = false;

    // Idle pause while the user is away long enough for the system screen saver.
    bool mIdlePaused = false;
    int mIdleLimitMs = 60000;
    bool mScreenSaverActive = true;
    uint32_t mLastScreenSaverCheck = 0;
    uint32_t mLastIdleCheck = 0;
    // The display failed to present; the next redraw tries again.
    bool mDisplayLost = false;
    // The window procedure's "closed by user" state.
    bool mClosedByUser = false;

    // Links: the pending open, its address and start tick, and the launcher still running.
    bool mOpeningURL = false;
    bool mShutdownAfterURL = false;
    std::string mOpeningURLText;
    uint32_t mOpenURLTime = 0;
    int mURLLauncher = 0;
    // The two hand cursors made from the built-in bitmaps.
    Platform::CursorHandle mHandCursor = 0;
    Platform::CursorHandle mDraggingCursor = 0;
    // The last system monitor power-off request seen (for the screen-saver filter).
    uint32_t mLastMonitorPowerTick = 0;
    // Shared images by (upper-case file name, upper-case variant), under the display lock.
    std::map<std::pair<std::string, std::string>, SharedImageEntry> mSharedImages;
    // Callers of an entry whose first load still runs wait for it here.
    std::mutex mSharedImageLoadLock;
    std::condition_variable mSharedImageLoaded;
    // "ScrError.txt" was started in this run.
    bool mScreenErrorLogStarted = false;
    // Lost-display recovery: the time of the last attempt.
    uint32_t mLastRecoveryTick = 0;
    // What the system screen saver was last told: -1 nothing yet, 0 allowed, 1 held off.
    int mScreenSaverInhibited = -1;

private:
    void CursorThreadProc();
    void LoadingThreadProc();
    // Step 8 of the fixed step: draw what is pending, or sleep until the next update is due.
    bool DrawOrSleep(double period, bool allowSleep, int& slept);
    // The smooth part after an update ran.
    void FinishUpdate(double period, float fraction, bool pacing);
    // A step that cannot update (paused, or the update refused): draws what is pending, else
    // sleeps one frame time; false when it wanted to sleep and may not.
    bool IdleStep(bool allowSleep);
    // Switches vsync pacing off for good when updates come faster than real time.
    void CheckUpdateSpeed(uint32_t now);
    // Demo playback: the fast-forward loop; true when it took the step, with the step's
    // result in `stepResult`.
    bool RunDemoFastForward(float fraction, bool allowSleep, bool& stepResult);
    // Demo playback: whether a fast-forward or a single step is under way.
    bool IsDemoFastForwarding() const;
    // Demo playback: processes the loading completion and runs the update when the stream
    // allows it.
    bool TryDemoUpdateTick();
    void ApplyDemoRecord();
    // The loading thread's work has been noticed on the main thread.
    void ProcessLoadingCompletion();
    void AskHardwareAccelerationQuestions();
    int AskQuestion(const std::string& textId, const std::string& defaultText);
    // Drawing the overlay texts needs the system font; without it only the texts are kept.
    void RenderOverlay(int which, const std::string& text);
    // Draws the shown overlay images at the screen's top right.
    void DrawStatisticsOverlays();
    // Deletes every shared image (the application is going).
    void DeleteSharedImages();
    // Removes and deletes every registered dialog and the widgets waiting for deletion.
    void DeleteDialogs();

    // The window procedure's parts: the default handling (the instance notification, then
    // the system's), queueing with its coalescing rules, and the queued messages' effects.
    intptr_t DefaultHandling(Platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);
    intptr_t QueueMessage(Platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam);
    void ProcessMouse(const Platform::MessageRecord& message);
    // Moves the widget manager's mouse to (x, y), or drags there while a button is held; a
    // drag that goes nowhere (a button message at the held position) is no input. Live input
    // and demo playback share it, so both reach the widgets alike.
    void MoveOrDragMouse(WidgetManager* widgets, int x, int y);
    void ProcessTimer();
    void ProcessSize(const Platform::MessageRecord& message);
    // The mouse is over the window and inside the picture.
    bool IsMouseOverScreen();
    // Tries, a bounded number of times, to give the desktop its display mode back.
    void RestoreDesktopMode();
    bool LoadingCompleted() const;
    // Reaps the link launcher and judges a pending open by its exit.
    void PollURLLauncher();

    // The main window's parts: the reactions to a display refusal (true when the set-up goes
    // on), the two fatal ends, giving the widgets the screen, and lost-display recovery.
    bool ReactToDisplayResult(int result);
    // Moves the framed main window to its place in the work area.
    void PlaceMainWindow();
    [[noreturn]] void FailColorDepth();
    [[noreturn]] void FailDisplay(int result);
    void ShowScreen();
    void RecoverDisplay(uint32_t now);
    Platform::CursorHandle CursorOfKind(int kind);
    // Images still registered when the application goes no longer refer to it.
    void DetachRemainingImages();

    Platform::SettingsStore* mSettingsStore = nullptr;
    std::unique_ptr<Platform::SettingsStore> mOwnedSettingsStore;
    std::string mOwnedSettingsKey;
    std::recursive_mutex mFallbackDisplayLock;
    int mCursorSetX = 0;
    int mCursorSetY = 0;

    std::string mFPSOverlayText;
    std::string mMouseOverlayText;
    std::string mDemoTimeOverlayText;
    int mFPSFrameCount = 0;
    // The frame-rate display's stopwatch.
    PerfTimer mFrameRateTimer;
    uint32_t mDemoTimeOverlayTick = 0;
    bool mDemoTimeOverlayShown = false;
    // The statistics overlays' images (frame rate, mouse position, demo time) and their fonts,
    // made on first use.
    std::shared_ptr<SysFont> mOverlayFonts[3];
    std::shared_ptr<MemoryImage> mOverlayImages[3];
};

// The one application object while it exists.
extern KiteAppBase* gApplication;

// The arguments part of a command line: after the program name (which may be quoted) and the
// first blank after it. False when there are no arguments.
bool SplitCommandLine(const std::string& line, std::string& args);

// Whether OpenURL hands `url` to the browser: an "http:" or "https:" address (letters in any
// case) without control characters.
bool IsOpenableURL(const std::string& url);

} // namespace Kite
