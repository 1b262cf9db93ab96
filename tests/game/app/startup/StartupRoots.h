#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace StartupTests {

namespace fs = std::filesystem;

// The songs stay loose beside a packed root: the music interface opens them by name.
inline const std::vector<std::string>& LoosePatterns()
{
    static const std::vector<std::string> patterns = {"*.ogg", "*.wav", "*.mp3"};
    return patterns;
}

// Copies every file below `from` into `to`, keeping the relative names.
inline void CopyTree(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A data root laid out as the build lays it: the sample content and what the generators
// wrote, loose in `root`.
inline void LayOutRoot(const fs::path& root)
{
    CopyTree(DULCETTA3_DATA_SOURCE, root);
    CopyTree(DULCETTA3_GENERATED_DATA, root);
}

inline bool MatchesLoosePattern(const std::string& name)
{
    for (const std::string& pattern : LoosePatterns()) {
        const std::string ending = pattern.substr(1);
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

// The same root packed by the pack builder into `root`/main.pak, with only the songs beside.
inline void LayOutPackedRoot(const fs::path& stage, const fs::path& root)
{
    LayOutRoot(stage);
    fs::create_directories(root);
    std::vector<std::string> arguments = {stage.string(), (root / "main.pak").string()};
    for (const std::string& pattern : LoosePatterns()) {
        arguments.push_back("--exclude");
        arguments.push_back(pattern);
    }
    const TestSupport::ChildResult built =
        TestSupport::RunChild(DULCETTA3_PAKBUILD, arguments, {}, stage.string(), 30000);
    ASSERT_TRUE(built.mFinished && built.mExitCode == 0) << built.mOutput;
    for (const auto& item : fs::recursive_directory_iterator(stage)) {
        const std::string name = item.path().lexically_relative(stage).generic_string();
        if (item.is_regular_file() && MatchesLoosePattern(name)) {
            fs::create_directories((root / name).parent_path());
            fs::copy_file(item.path(), root / name);
        }
    }
}

inline void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The environment of the program on `root`, headless and non-interactive (a box is logged and
// answered at once), with folders of its own under `home`. The sanitizer's leak check is off
// unless `checkLeaks`; with it on, a leak at exit makes the exit status 1.
inline std::vector<std::string> ProgramEnvironment(const std::string& root,
                                                   const TestSupport::TempFolder& home,
                                                   bool checkLeaks = false)
{
    return {"DULCETTA3_DATA=" + root,
            "DULCETTA3_NONINTERACTIVE=1",
            "DULCETTA3_LOG=1",
            "SDL_VIDEODRIVER=dummy",
            "SDL_AUDIODRIVER=dummy",
            "HOME=" + home.Path(),
            "XDG_DATA_HOME=" + home.File("data"),
            "XDG_CONFIG_HOME=" + home.File("config"),
            "XDG_CACHE_HOME=" + home.File("cache"),
            "XDG_RUNTIME_DIR=" + home.Path(),
            checkLeaks ? "ASAN_OPTIONS=detect_leaks=1" : "ASAN_OPTIONS=detect_leaks=0"};
}

// The program itself on `root` (see ProgramEnvironment); waits at most 30 s.
inline TestSupport::ChildResult RunProgramOn(const std::string& root)
{
    TestSupport::TempFolder home;
    return TestSupport::RunChild(DULCETTA3_PROGRAM, {}, ProgramEnvironment(root, home), root,
                                 30000);
}

} // namespace StartupTests
