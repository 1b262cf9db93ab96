// Feeds arbitrary bytes to the level readers, first as the index of levels, then as a level
// file whose days name one fixture day: a broken file changes nothing, every level holds only
// days that loaded, and the layer queries stay inside their layers.
#include "fuzz/FuzzInputFile.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"
#include "game/app/SubLevel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The day every level file of the seeds names.
const char* const kFixtureDay =
    "<SubLevel backeryGoal=\"10\" backerySuperGoal=\"20\" time=\"30\" maxCustomers=\"2\" "
    "maxLayers=\"1\"><Customer time=\"1\" guid=\"Customer_Lily\" difficulty=\"0\"/></SubLevel>";

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

// The fuzz input's folder becomes the data root, with the fixture day in it.
void EnterDataRoot()
{
    static const bool entered = [] {
        const std::string input =
            FuzzSupport::WriteInput(reinterpret_cast<const uint8_t*>("-"), 1, "marker");
        const std::string root = std::filesystem::path(input).parent_path().string();
        if (chdir(root.c_str()) != 0)
            std::abort();
        const std::string day = kFixtureDay;
        WriteFile("Day.xml", reinterpret_cast<const uint8_t*>(day.data()), day.size());
        return true;
    }();
    (void)entered;
}

void CheckLevels(const Kite::LevelList& levels)
{
    for (const auto& level : levels) {
        for (const auto& [layer, list] : level->layers) {
            for (const auto& day : list)
                if (!day || day->layer != layer)
                    __builtin_trap();
            if (level->GetSubLevel(layer, level->GetSubLevelCount(layer)) != nullptr)
                __builtin_trap();
        }
        // A number inside the count that names no layer gets an empty one, once.
        const int count = level->GetLayerCount();
        level->IsLastInLayer(count - 1, nullptr);
        level->IsLastInLayer(-1, nullptr);
        if (level->GetLayerCount() > count + 1)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each index entry may name a large file again: the input stays small.
    if (size > (1u << 16))
        return 0;
    EnterDataRoot();

    WriteFile(Kite::kLevelsDefinitionFile, data, size);
    {
        Kite::LevelManager manager;
        manager.mFocusTest = size % 2 == 1;
        manager.LoadLevelsDefinition();
        if (manager.mCareerLevels.size() > manager.mCareerTemplates.size() ||
            manager.mMiniGameLevels.size() > manager.mMiniGameTemplates.size() ||
            manager.mTutorialLevels.size() > manager.mTutorialTemplates.size())
            __builtin_trap();
        CheckLevels(manager.mCareerLevels);
        CheckLevels(manager.mMiniGameLevels);
        CheckLevels(manager.mTutorialLevels);
    }

    WriteFile("Level.xml", data, size);
    Kite::LevelManager manager;
    manager.mFocusTest = size % 2 == 1;
    const Kite::LevelTemplate entry(0, "Level", "Level.xml", "MUSIC");
    const bool loaded = manager.LoadLevelFile(&entry, Kite::kGameModeCareer);
    if (loaded != (manager.mCareerLevels.size() == 1))
        __builtin_trap();
    CheckLevels(manager.mCareerLevels);
    if (loaded && manager.mFocusTest)
        for (const auto& [layer, list] : manager.mCareerLevels[0]->layers)
            for (const auto& day : list)
                if (day->number > 6)
                    __builtin_trap();
    return 0;
}
