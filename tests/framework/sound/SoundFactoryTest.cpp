/*
 * Checks which sound manager and music class the factory functions build for each combination of
 * the "no sound" and FMOD settings. The concrete music class is found with dynamic_cast, and the
 * "cached" folder shows whether the FMOD path was taken. Each block creates the effects manager
 * before the music, since the music relies on the library being initialised.
 */
#include "framework/sound/SoundFactory.h"
#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/FModMusicInterface.h"
#include "framework/util/PathUtils.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using SoundTests::kWindow;

// A path that doesn't exist makes stat fail and counts as no folder.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(SoundFactory, TheTwoSettingsChooseTheSoundObjects)
{
    TestSupport::ScopedNullAudio null;
    TestSupport::TempFolder folder;
    const std::string oldAppData = Kite::GetAppDataFolder();
    // The factory creates "cached" under this folder, so it is pointed at an empty temporary one
    // first.
    Kite::SetAppDataFolder(folder.Path());
    {
        // Sound disabled: a silent manager and the do-nothing music, whatever the FMOD flag.
        auto silent = Kite::CreateSoundManagerFor(kWindow, true, false);
        EXPECT_FALSE(silent->Initialized());
        std::unique_ptr<Kite::MusicInterface> none(
            Kite::CreateMusicInterfaceFor(kWindow, true, true));
        EXPECT_EQ(dynamic_cast<Kite::FModMusicInterface*>(none.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Kite::BassMusicInterface*>(none.get()), nullptr);
        // Disabled sound must leave no trace on disk, even with the FMOD flag set.
        EXPECT_FALSE(IsFolder(folder.File("cached")));
    }
    {
        auto effects = Kite::CreateSoundManagerFor(kWindow, false, false);
        EXPECT_TRUE(effects->Initialized());
        std::unique_ptr<Kite::MusicInterface> bass(
            Kite::CreateMusicInterfaceFor(kWindow, false, false));
        EXPECT_NE(dynamic_cast<Kite::BassMusicInterface*>(bass.get()), nullptr);
    }
    {
        auto effects = Kite::CreateSoundManagerFor(kWindow, false, true);
        std::unique_ptr<Kite::MusicInterface> fmod(
            Kite::CreateMusicInterfaceFor(kWindow, false, true));
        EXPECT_NE(dynamic_cast<Kite::FModMusicInterface*>(fmod.get()), nullptr);
        EXPECT_TRUE(IsFolder(folder.File("cached")));
        // The music is destroyed while its effects manager is still alive.
        fmod.reset();
    }
    Kite::SetAppDataFolder(oldAppData);
}

} // namespace
