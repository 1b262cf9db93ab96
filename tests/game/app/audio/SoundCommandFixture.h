#pragma once

#include "game/app/GameSoundManager.h"
#include "tests/support/RecordingSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AudioTests {

inline const std::string kMusicFiles = std::string(DULCETTA3_TEST_FIXTURES) + "/game_audio/";

// A game sound manager of its own over the recording fakes, with the aliases of
// "commands.xml"; the songs "music/menu.ogg", "music/map.ogg" and "music/jingle.ogg" exist.
class SoundCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager.SetAudio(&mSounds, &mMusic);
        mManager.SetChannelSweep(
            [this](const std::vector<Kite::SoundInstance*>& keep) { mSweeps.push_back(keep); });
        mMusic.mFiles = {"music/menu.ogg", "music/map.ogg", "music/jingle.ogg"};
        ASSERT_TRUE(mManager.LoadMusicXml(kMusicFiles + "commands.xml"));
    }
    void TearDown() override { Kite::gGameSoundManager = mPrevious; }

    void Run(const std::string& command) { mManager.ExecuteCommand(command); }
    size_t Active() { return mManager.GetActiveRecords().size(); }

    Kite::GameSoundManager* mPrevious = Kite::gGameSoundManager;
    TestSupport::RecordingSoundManager mSounds;
    TestSupport::RecordingMusicInterface mMusic;
    Kite::GameSoundManager mManager;
    std::vector<std::vector<Kite::SoundInstance*>> mSweeps;
};

} // namespace AudioTests
