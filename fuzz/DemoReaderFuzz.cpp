// Plays arbitrary bytes as a demo file: a headless application (fake clock, display, widget
// root, sound and settings) reads the file and, when it is accepted, plays it for a bounded
// number of main-loop steps. Reading and playing must end cleanly whatever the file holds.
#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/FakePlatformServices.h"
#include "tests/support/FakeSound.h"
#include "tests/support/MemorySettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMaxLoopSteps = 3000;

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

// A file of this process's own for the demo, in a private folder that also holds the
// application's data and runtime folders.
const std::string& DemoPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/dulcetta3-demofuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        setenv("XDG_DATA_HOME", folder, 1);
        setenv("XDG_RUNTIME_DIR", folder, 1);
        setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
        static const std::string made = folder;
        std::atexit([] { std::filesystem::remove_all(made); });
        return made + "/fuzz.dmo";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = DemoPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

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
