// The trophy room in a real window under the X server, on the built data root with the save of
// a profile that has won trophies 1 and 3, has 3 as new and has never been in the room: the
// room is asked for by its kind from the main menu; once the new-trophy notice has played and
// the first-visit dialog is answered, a real click on trophy 1 opens its album page, which the
// window, read back from the X server, shows as its golden; a second click closes the album,
// and the save file then holds no new trophy.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TrophyRoomScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kSave = DULCETTA3_SOURCE_DIR "/tests/fixtures/trophyroom/SaveSlots.xml";
// The centre of trophy 1 on the sample shelf.
constexpr int kTrophy1X = 40;
constexpr int kTrophy1Y = 128;
// Updates after the first-visit dialog was answered, for its closing to end.
constexpr int kDialogCloseUpdates = 100;
// Updates of the open album before its picture.
constexpr int kOpenUpdates = 50;

enum class Step
{
    Menu,
    Room,
    Answered,
    Opening,
    Open,
    ClickToClose,
    Closing,
    Done,
};

// The save file's text, unscrambled; empty when it cannot be read.
std::string SavedText()
{
    std::ifstream in(Kite::PlayerManager::Instance()->GetSavePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    Kite::PlayerManager::ApplySaveKeystream(bytes);
    return bytes;
}

TEST(TrophyRoomWindow, AClickOnAWonTrophyOpensItsAlbumPageAndASecondClosesIt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(TestSupport::WriteFixtureSave(kSave));

    Step step = Step::Menu;
    int updates = 0;
    std::string savedAfterClosing;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::ManagedScreen* current = screens->GetCurrentScreen();
        auto* room = dynamic_cast<Kite::TrophyRoomScreen*>(current);
        switch (step) {
        case Step::Menu:
            if (dynamic_cast<Kite::MainMenu*>(current) == nullptr ||
                !TestSupport::ScreensSettled() || app.GetTitleScreen() != nullptr)
                return;
            // No window manager gives the window the focus under Xvfb.
            app.PushFocus(true);
            screens->RequestScreen(Kite::kScreenTrophyRoom);
            step = Step::Room;
            return;
        case Step::Room:
            if (room == nullptr || !TestSupport::ScreensSettled() || room->mTransition != nullptr ||
                !room->mNotices.empty())
                return;
            if (!room->mFirstTimeDialog)
                return app.Fail("no first-visit dialog");
            room->OnDialogButton(Kite::Scene::INFO_DIALOG_ID, 0);
            updates = 0;
            step = Step::Answered;
            return;
        case Step::Answered:
            if (++updates < kDialogCloseUpdates)
                return;
            app.ClickAt(kTrophy1X, kTrophy1Y);
            step = Step::Opening;
            return;
        case Step::Opening:
            if (room == nullptr)
                return app.Fail("the room went away");
            if (room->mAnimationState != Kite::TrophyRoomScreen::STATE_ALBUM_OPEN)
                return;
            if (room->mOpenTrophy != 1)
                return app.Fail("trophy " + std::to_string(room->mOpenTrophy) + " opened");
            updates = 0;
            step = Step::Open;
            return;
        case Step::Open:
            if (++updates < kOpenUpdates)
                return;
            app.Capture("album");
            step = Step::ClickToClose;
            return;
        case Step::ClickToClose:
            app.ClickAt(kTrophy1X, kTrophy1Y);
            step = Step::Closing;
            return;
        case Step::Closing:
            if (room == nullptr || room->mAnimationState != Kite::TrophyRoomScreen::STATE_IDLE)
                return;
            savedAfterClosing = SavedText();
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    EXPECT_NE(savedAfterClosing.find("nonShowedTrophies=\"\""), std::string::npos)
        << savedAfterClosing;
    EXPECT_NE(savedAfterClosing.find("trophyRoomFirstTime=\"false\""), std::string::npos);
    ASSERT_EQ(app.mShots.count("album"), 1u) << "no picture of the album";
    TestSupport::ExpectMatchesGolden(*app.mShots["album"], "trophyroom/trophyroom_album.png");
}

} // namespace
