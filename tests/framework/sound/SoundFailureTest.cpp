/*
 * Checks that a missing sound library, a missing entry point or a failed buffer duplication shows
 * a message box and ends the program with status 1. Each failure is provoked inside a death test,
 * so it happens in a child process and the test process lives on. The child sends the log to
 * stderr, where the expected text is matched as a regular expression.
 */
#include "framework/sound/BassInstance.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/FModInstance.h"
#include "platform/dsound/DirectSound.h"
#include "platform/log/Log.h"
#include "platform/modules/Modules.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using SoundTests::kWindow;

// In the child process the box's text goes to stderr, where the death test looks for it.
void LogToStderr()
{
    Platform::SetLogSink(
        [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
}

class SoundFailureDeathTest : public SoundTests::SoundFixture
{
protected:
    // In this style the child starts the test program afresh instead of going on from a bare fork,
    // which matters when other threads may be running.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { Platform::ShowAllModulesForTesting(); }
};

TEST_F(SoundFailureDeathTest, MissingLibrariesAndEntryPointsEndTheProgramWithStatusOne)
{
    const struct
    {
        const char* module;
        const char* entry; // null: the whole module is missing
        bool fmod;
        // A regular expression, so the dots in the file names are escaped.
        const char* box;
    } cases[] = {
        {"bass.dll", nullptr, false, "Message box \"Error\": Can't find bass\\.dll\\."},
        {"bass.dll", "BASS_ChannelPlay", false,
         "Message box \"Error\": BASS_ChannelPlay function not found in bass\\.dll"},
        {"fmod.dll", nullptr, true, "Message box \"Error\": Can't find fmod\\.dll\\."},
        {"fmod.dll", "_FSOUND_Init@12", true,
         "Message box \"Error\": \"_FSOUND_Init@12\" function not found in fmod\\.dll"},
    };
    for (const auto& c : cases) {
        // Modules are hidden in the child alone, so one case can't affect the next. The log sink
        // has to be set before the acquire call, because that call doesn't return.
        EXPECT_EXIT(
            {
                LogToStderr();
                if (c.entry)
                    Platform::HideModuleEntryForTesting(c.module, c.entry);
                else
                    Platform::HideModuleForTesting(c.module);
                if (c.fmod)
                    Kite::AcquireFModInstance();
                else
                    Kite::AcquireBassInstance();
            },
            ::testing::ExitedWithCode(1), c.box)
            << c.module << " " << (c.entry ? c.entry : "");
    }
}

TEST_F(SoundFailureDeathTest, BothBassVolumeFunctionsMissing)
{
    // Both names are hidden, so no volume function is left to fall back on.
    EXPECT_EXIT(
        {
            LogToStderr();
            Platform::HideModuleEntryForTesting("bass.dll", "BASS_SetGlobalVolumes");
            Platform::HideModuleEntryForTesting("bass.dll", "BASS_SetVolume");
            Kite::AcquireBassInstance();
        },
        ::testing::ExitedWithCode(1),
        "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass\\.dll");
}

TEST_F(SoundFailureDeathTest, FailedDuplicationShowsItsErrorNameAndEndsTheProgram)
{
    Write("tone.wav", SoundTests::ToneWave(441, 44100, 100));
    Kite::DSoundManager manager(kWindow, false);
    const int id = manager.LoadSound(Name("tone"));
    // The load has to succeed in the parent first. The failure is switched on afterwards, so it
    // strikes the duplicate that GetSoundInstance makes and not the loading.
    ASSERT_GE(id, 0);
    EXPECT_EXIT(
        {
            LogToStderr();
            Platform::SetDuplicationFailureForTesting(Platform::DSERR_ALLOCATED);
            manager.GetSoundInstance(id);
        },
        ::testing::ExitedWithCode(1), "Message box \"Hey\": DSERR_ALLOCATED");
}

} // namespace
