// Plays arbitrary bytes as a demo file: a headless application (fake clock, display, widget
// root, sound and settings) reads the file and, when it is accepted, plays it for a bounded
// number of main-loop steps. Reading and playing must end cleanly whatever the file holds.
#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/FakePlatformServices.h"
#include "tests/support/FakeSound.h"
#include "tests/support/MemorySettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kMaxLoopSteps = 1500;

// The fakes the application runs on, installed for one input.
struct FuzzPlatform
{
    FuzzPlatform() : mScopedClock(mClock)
    {
        Platform::SetEventPump(&mPump);
        Platform::SetWindowService(&mWindows);
        Platform::SetScreenSaver(&mScreenSaver);
    }
    ~FuzzPlatform()
    {
        Platform::SetEventPump(nullptr);
        Platform::SetWindowService(nullptr);
        Platform::SetScreenSaver(nullptr);
    }

    TestSupport::FakeClock mClock{100000};
    TestSupport::ScopedClock mScopedClock;
    TestSupport::FakeEventPump mPump;
    TestSupport::FakeWindowService mWindows;
    TestSupport::FakeScreenSaver mScreenSaver;
    TestSupport::MemorySettingsStore mSettings;
};

class FuzzApplication final : public FuzzPlatform, public Kite::KiteAppBase
{
public:
    explicit FuzzApplication(const std::string& demoFile)
    {
        mWidgetManager = std::make_unique<Kite::WidgetManager>(this);
        mSoundManager = std::make_unique<TestSupport::FakeSoundManager>();
        SetSettingsStore(&mSettings);
        mRegistryKey = "Maker\\DemoFuzz";
        mOnlyOneInstance = false;
        mWindowed = true;
        mDemoFileName = demoFile;
    }

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<TestSupport::FakeDisplay>();
    }
    bool HandleWorkingDirectory(const std::string&) override { return true; }
    Kite::MusicInterface* CreateMusicInterface(Platform::WindowHandle) override
    {
        return new TestSupport::FakeMusicInterface();
    }
};

// The demo's name in the process's private folder, which also holds the application's data
// and runtime folders.
const std::string& DemoPath()
{
    static const std::string path = [] {
        const std::string& folder = FuzzSupport::PrivateFolder();
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
        return folder + "/fuzz.dmo";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = DemoPath();
    FuzzSupport::WriteInput(data, size, "fuzz.dmo");

    // A refused file ends a real program; here the reading alone is checked.
    {
        FuzzApplication probe(path);
        std::string error;
        if (!probe.ReadDemoFile(error)) {
            if (error.empty())
                __builtin_trap();
            return 0;
        }
    }

    FuzzApplication app(path);
    app.mPlayingDemo = true;
    app.Init();
    // An odd last byte also fast-forwards to the end, as the '0' key does.
    if (size > 0 && (data[size - 1] & 1) != 0)
        app.HandleDemoControlChar('0');
    for (int step = 0; step < kMaxLoopSteps && !app.mShutdown; ++step)
        app.RunLoopStep(nullptr);
    if (app.mDemoBuffer.mReadBitPos > app.mDemoBuffer.mDataBitSize)
        __builtin_trap();
    return 0;
}
