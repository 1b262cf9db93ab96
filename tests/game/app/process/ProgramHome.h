#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include "platform/settings/FileSettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ProcessTests {

// The key under which the program keeps its settings.
inline constexpr char kApplicationKey[] = "SOFTWARE\\Quillfern Games\\Dulcetta 3";

// The program itself as a child on the built data root: 2D display (on SDL's dummy video
// unless an X server is named), dummy audio, non-interactive, its log on, and folders of its own
// under one temporary home.
class ProgramHome
{
public:
    std::string ConfigHome() const { return mHome.File("config"); }

    // Fixes the display mode in the program's settings: 0 a window, 1 full screen. False when
    // the settings file could not be written.
    bool SetScreenMode(uint32_t mode) const
    {
        const TestSupport::ScopedEnv config("XDG_CONFIG_HOME", ConfigHome());
        Platform::FileSettingsStore settings(
            Platform::FileSettingsStore::FileForApplicationKey(kApplicationKey));
        return settings.CreateKey(kApplicationKey) &&
               settings.SetDWord(kApplicationKey, "ScreenMode", mode);
    }

    // On SDL's dummy video, or on the X server `display` when one is named.
    std::vector<std::string> Environment(bool withRuntimeFolder = true,
                                         const std::string& display = "") const
    {
        std::vector<std::string> environment = {"DULCETTA3_LOG=1",
                                                "DULCETTA3_NONINTERACTIVE=1",
                                                "SDL_AUDIODRIVER=dummy",
                                                "HOME=" + mHome.Path(),
                                                "XDG_DATA_HOME=" + mHome.File("data"),
                                                "XDG_CONFIG_HOME=" + ConfigHome(),
                                                "XDG_CACHE_HOME=" + mHome.File("cache"),
                                                "ASAN_OPTIONS=detect_leaks=0"};
        if (display.empty()) {
            environment.push_back("SDL_VIDEODRIVER=dummy");
        } else {
            environment.push_back("SDL_VIDEODRIVER=x11");
            environment.push_back("DISPLAY=" + display);
        }
        if (withRuntimeFolder)
            environment.push_back("XDG_RUNTIME_DIR=" + mHome.Path());
        return environment;
    }

    std::unique_ptr<TestSupport::RunningChild> Start(bool withRuntimeFolder = true,
                                                     const std::string& display = "") const
    {
        return std::make_unique<TestSupport::RunningChild>(
            DULCETTA3_PROGRAM, std::vector<std::string>{}, Environment(withRuntimeFolder, display),
            DULCETTA3_BUILT_DATA_ROOT);
    }

    // Every file below the home whose name marks a write that never finished.
    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(mHome.Path())) {
            if (item.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(item.path().string());
        }
        return found;
    }

private:
    TestSupport::TempFolder mHome;
};

} // namespace ProcessTests
