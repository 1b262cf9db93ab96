// The sound commands in the started game on its headless application over the null audio
// device: the loading sound is heard and the title song plays, the sample texts and music
// aliases are read, and a command of another thread runs at the next update.
#include "tests/support/AudioCapture.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"

#include "framework/sound/MusicInterface.h"
#include "game/app/GameSoundManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using TestSupport::GameTestApplication;

TEST(GameSoundStart, TheLoadingSoundIsHeardAndTheTitleSongPlays)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::HangGuard guard("the start-up");
    app.Init();
    ASSERT_FALSE(app.mResourceError);
    Kite::GameSoundManager* sounds = Kite::GameSoundManager::Instance();
    EXPECT_GE(sounds->FindActive("SOUND_LOADING0"), 0);
    EXPECT_TRUE(app.mMusicInterface->IsPlaying(0));
    const TestSupport::Capture capture = TestSupport::RenderNull(4410);
    EXPECT_GT(capture.Rms(0), 100.0);

    // The sample aliases the screens ask for are declared, each with a file the data holds.
    for (const char* alias :
         {"MUSIC_MAIN_MENU", "MUSIC_MAP_SCREEN", "MUSIC_SHOP_SCREEN", "MUSIC_BONUS_MUSIC",
          "MUSIC_DEFAULT_MUSIC", "MUSIC_DEFAUL_MUSIC", "SOUND_LOADING1", "TRANSITION",
          "SOUND_TAMSEL_FLY_IN", "PYRO1", "PYRO5"})
        EXPECT_FALSE(sounds->GetVariants(alias).empty()) << alias;
    for (const char* alias : {"TRANSITION", "SOUND_TAMSEL_FLY_IN", "PYRO3"}) {
        Kite::SoundCommand(std::string("PLAY,") + alias);
        EXPECT_GE(sounds->FindActive(alias), 0) << alias;
    }
    Kite::SoundCommand("PLAY,MUSIC_MAIN_MENU");
    EXPECT_TRUE(sounds->IsMusicPlaying("MUSIC_MAIN_MENU"));
    Kite::SoundCommand("PLAY,MUSIC_SHOP_SCREEN");
    Kite::SoundCommand("PLAY,MUSIC_MAP_SCREEN");
    EXPECT_TRUE(sounds->IsMusicPlaying("MUSIC_MAP_SCREEN"));

    // Texts are read by the loader's first step; a worker's command waits for an update (a
    // song, which the switch's STOPSFXALL leaves alone).
    int updates = 0;
    int queuedAt = -1;
    bool ranAfterQueueing = false;
    app.mOnUpdate = [&] {
        ++updates;
        if (queuedAt < 0) {
            std::thread([] { Kite::SoundCommand("PLAY,MUSIC_BONUS_MUSIC"); }).join();
            queuedAt = updates;
            EXPECT_LT(sounds->FindActive("MUSIC_BONUS_MUSIC"), 0);
        } else if (updates == queuedAt + 1) {
            ranAfterQueueing = sounds->FindActive("MUSIC_BONUS_MUSIC") >= 0;
        }
        if (queuedAt > 0 && updates > queuedAt + 1 &&
            app.GetWidgetManager()->HasWidget(Kite::ScreenManager::Instance()))
            app.CloseAndConfirm();
    };
    app.Start();
    EXPECT_TRUE(ranAfterQueueing);
    EXPECT_EQ(Kite::TextManager::Instance()->GetText("ID_TEXT__LOADING"), "Loading...");
    EXPECT_EQ(Kite::TextManager::Instance()->GetText("Sweetville"), "Sweetville");
}

} // namespace
