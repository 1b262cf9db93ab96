// The expansion-pack comics screen on the headless game with the real screen manager: its page
// lists, page turns and cross-fades, its buttons, and the story flow it hands over to. The
// fixture lists live under "TestComics/" of a data root that is the built one plus the
// fixtures.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/ExpPackAddressBook.h"
#include "game/app/Level.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/screens/ExpPackComicsScreen.h"
#include "tests/support/LinkedDataRoot.h"

#include <thread>

namespace {

// Runs the real comics screen among fake ones: a test registers page lists for the pack, switches
// to the screen, drives it by mouse, button id or update, and reads its page indices, fade state
// and buttons. Leaving shows up as a pending screen kind in the screen manager, and `RunSwitch`
// then carries the change out before another case opens the screen. The lists and the stored
// new-game flag must be set before the switch, because the screen reads them while it loads. This
// holder is a base class of the fixture so that the data root exists before the application that
// is given its path.
struct ComicsRootHolder
{
    TestSupport::LinkedDataRoot mComicsRoot{"comics", "TestComics"};
};

// Makes a pack level current, in pack mode and with a player of its own, which together are what
// the screen needs to find its pages. The story flow, level manager and player manager are shared
// singletons, so tests that open the screen repeatedly reset the flow themselves.
class ComicsScreenTest : public ComicsRootHolder, public ScreenTests::ScreenSwitchTest
{
protected:
    // Bases are built in the order they are listed, so `mComicsRoot` is ready here, and it is
    // destroyed after the application that reads from it.
    ComicsScreenTest() : ScreenSwitchTest(mComicsRoot.Path()) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        // Kind 15 is the game's comics screen, every other kind a fake one.
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenExpPackComics ? new Kite::ExpPackComicsScreen : nullptr;
        };
        // This name is the key under which `Open` registers the page lists; with another name the
        // screen would not find them.
        mLevel.name = "TestPack";
        // The level manager gets a plain pointer to a member of this fixture, which is valid only
        // until the fixture is destroyed.
        Levels()->mCurrentLevel = &mLevel;
        Levels()->mGameMode = Kite::kGameModeExpPack;
        mPlayer = Kite::PlayerManager::Instance()->AddPlayer("Comics reader");
        ASSERT_NE(mPlayer, nullptr);
    }

    void TearDown() override
    {
        // Cleared first because the level manager outlives the fixture and would be left pointing
        // at a destroyed `mLevel`.
        Levels()->mCurrentLevel = nullptr;
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        ScreenSwitchTest::TearDown();
    }

    Kite::WidgetManager& Manager() { return *mApp.GetWidgetManager(); }
    static Kite::LevelManager* Levels() { return Kite::LevelManager::Instance(); }

    // Opens the comics screen of the test pack, its player new to the story or not.
    Kite::ExpPackComicsScreen* Open(const std::string& intro, const std::string& outro = "",
                                    bool newGame = true)
    {
        Levels()->mPackAddressBook->Add("TestPack", "", "", intro, outro);
        // Has to come before the switch: the screen chooses between intro and outro from this flag
        // during loading.
        mPlayer->flowFlags[Kite::kFlowFlagIsItANewGame] = newGame;
        auto* screen =
            dynamic_cast<Kite::ExpPackComicsScreen*>(SwitchTo(Kite::kScreenExpPackComics));
        // An ASSERT cannot be used in a function that returns a value, so a null screen is only
        // reported here and each caller has to stop on it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Whether the screen handed over to the story flow.
    bool Left() const { return mScreens->mPendingKind != Kite::kScreenKindNone; }

    // Gives the ids in the order the buttons are held, so comparisons check the order as well as
    // the set.
    static std::vector<int> ButtonIds(const Kite::ExpPackComicsScreen& screen)
    {
        std::vector<int> ids;
        for (const auto& button : screen.mPageButtons)
            ids.push_back(button->mId);
        return ids;
    }

    Kite::Level mLevel;
    Kite::Player* mPlayer = nullptr;
};

// Lets clicks and button ids share one list of steps; no button id used in the table has this
// value.
constexpr int kClick = -1;

TEST_F(ComicsScreenTest, PageTurnsByClickAndButton)
{
    struct Case
    {
        const char* name;
        std::vector<int> steps; // kClick or a button id
        int current;
        int previous;
        bool fading;
        bool left;
    };
    // Button 0 turns forward, 1 back, 2 skips the rest and 4 returns to the first page. Going
    // forward from the last page leaves without moving: after three clicks the current page is
    // still 2 and the previous one still 1. Going back from page 0 does nothing, whereas button 4
    // on page 0 starts a fade with page 0 on both sides.
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, false, false},
        {"one click", {kClick}, 1, 0, true, false},
        {"two clicks", {kClick, kClick}, 2, 1, true, false},
        {"the third click leaves", {kClick, kClick, kClick}, 2, 1, true, true},
        {"next button", {0}, 1, 0, true, false},
        {"back on page 0", {1}, 0, 0, false, false},
        {"back on page 2", {0, 0, 1}, 1, 2, true, false},
        {"first page from page 2", {0, 0, 4}, 0, 2, true, false},
        {"buttons 3 and 9 do nothing", {3, 9, -7}, 0, 0, false, false},
        {"skip", {2}, 0, 0, false, true},
        {"first page on page 0 fades from itself", {4}, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases leave the screen and so advance the shared story flow; each case has to
        // begin from its initial state.
        Kite::ScreenFlow::Instance()->Init();
        Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetPageCount(), 3);
        for (int step : c.steps) {
            // Handed to the screen itself, past the manager's search for a widget under the
            // pointer, so the position does not decide the outcome here.
            if (step == kClick)
                screen->MouseDown(700, 500, 1);
            else
                screen->OnButtonReleased(step);
        }
        EXPECT_EQ(screen->mCurrentPage, c.current);
        EXPECT_EQ(screen->mPreviousPage, c.previous);
        EXPECT_EQ(screen->mFading, c.fading);
        EXPECT_EQ(Left(), c.left);
        // Each page of this list has one button with id 0. Finding just one after two turns shows
        // that the buttons of a new page replace the old ones instead of joining them.
        EXPECT_EQ(ButtonIds(*screen), std::vector<int>{0});
        RunSwitch();
    }
}

TEST_F(ComicsScreenTest, TheCrossFadeEndsAtTheHundredAndSecondUpdate)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
    ASSERT_NE(screen, nullptr);
    screen->NextPage();
    int updates = 0;
    // The limit makes a fade that does not end fail the count below instead of looping forever.
    while (screen->mFading && updates < 200) {
        screen->Update();
        ++updates;
    }
    // 100 steps of 0.01f stay below 1.0; the 101st passes it, the next update stops.
    EXPECT_EQ(updates, 102);

    screen->mFading = true;
    screen->mFadeProgress = 0.5f;
    // Half of 255 is 127.5, cut down to 127. The page fading out takes the remainder, 128, so the
    // two always add up to 255.
    EXPECT_EQ(screen->FadeAlpha(), 127);
    EXPECT_EQ(255 - screen->FadeAlpha(), 128);
    screen->mFadeProgress = 1.5f;
    // Progress can pass 1.0 before the fade stops, and 1.5 times 255 would be 382, so the result
    // is held at 255.
    EXPECT_EQ(screen->FadeAlpha(), 255);
}

TEST_F(ComicsScreenTest, AClickDuringAFadeRestartsItFromThePageFadingIn)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
    ASSERT_NE(screen, nullptr);
    screen->MouseDown(700, 500, 1);
    // Thirty steps of 0.01 bring the progress to about 0.3, clear of the 0.2 checked next and far
    // from the end.
    for (int i = 0; i < 30; ++i)
        screen->Update();
    ASSERT_TRUE(screen->mFading);
    ASSERT_GT(screen->mFadeProgress, 0.2f);
    screen->MouseDown(700, 500, 1);
    // The new fade starts from page 1, which was still fading in, and not from page 0; its
    // progress goes back to zero.
    EXPECT_EQ(screen->mPreviousPage, 1);
    EXPECT_EQ(screen->mCurrentPage, 2);
    EXPECT_TRUE(screen->mFading);
    EXPECT_EQ(screen->mFadeProgress, 0.0f);
}

TEST_F(ComicsScreenTest, AButtonLeavesTheScreenOneUpdateAfterItsPage)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->mPageButtons.size(), 1u);
    Kite::DU3Button* first = screen->mPageButtons[0].get();
    EXPECT_TRUE(screen->HasWidget(first));

    // The page turn happens inside the handling of the button's own release. The old button
    // therefore waits in `mButtonsToRemove`, still attached, while the new page's button is
    // already in place.
    screen->OnButtonReleased(0);
    ASSERT_EQ(screen->mPageButtons.size(), 1u);
    Kite::DU3Button* second = screen->mPageButtons[0].get();
    EXPECT_TRUE(screen->HasWidget(first)) << "the released button may still be reporting";
    EXPECT_TRUE(screen->HasWidget(second));
    // The update is the point where waiting buttons are taken off. From here on `first` serves
    // only as an address to look for.
    screen->Update();
    EXPECT_FALSE(screen->HasWidget(first));
    EXPECT_TRUE(screen->HasWidget(second));
    EXPECT_TRUE(screen->mButtonsToRemove.empty());

    // Detachment takes the buttons on show and those waiting off the screen.
    screen->OnButtonReleased(0);
    Kite::DU3Button* third = screen->mPageButtons[0].get();
    // At this moment `second` is waiting for removal and `third` is on show, so detachment has to
    // empty both lists without the help of an update.
    Manager().RemoveWidget(screen);
    EXPECT_FALSE(screen->HasWidget(second));
    EXPECT_FALSE(screen->HasWidget(third));
    EXPECT_TRUE(screen->mPageButtons.empty());
    EXPECT_TRUE(screen->mButtonsToRemove.empty());
    // Puts the screen back on the manager, as the switch had left it, before the fixture is torn
    // down.
    Manager().AddWidget(screen);
}

TEST_F(ComicsScreenTest, AClickOnAButtonReachesTheButtonAndElsewhereTheScreen)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
    ASSERT_NE(screen, nullptr);
    Manager().UpdateFrame();
    // Page 1's button 0 at (100, 100): its release turns the page once.
    Manager().MouseMove(120, 110);
    // Goes through the manager, unlike the direct calls in the other tests, so the widget under
    // the pointer decides who gets the press.
    Manager().MouseDown(120, 110, 1);
    EXPECT_EQ(screen->mCurrentPage, 0) << "the press on a button is the button's";
    Manager().MouseUp(120, 110, 1);
    // If the press had reached the screen too, the page would be 2 by now: one turn for the press
    // and one for the release.
    EXPECT_EQ(screen->mCurrentPage, 1);
    // Gives the screen an update in which it drops the released button before the next press.
    Manager().UpdateFrame();
    // A press beside it turns the page at once, the hand cursor (1) pressed (12) until the
    // release.
    Manager().MouseMove(500, 400);
    mApp.mCursorKind = 1;
    Manager().MouseDown(500, 400, 1);
    EXPECT_EQ(screen->mCurrentPage, 2);
    EXPECT_EQ(mApp.mCursorKind, 12);
    Manager().MouseUp(500, 400, 1);
    EXPECT_EQ(mApp.mCursorKind, 1);
}

TEST_F(ComicsScreenTest, WithoutAPageListOnlyTheBaseDrawsAndTheFirstClickLeaves)
{
    // A list that does not exist, one that cannot be parsed and an empty address must all end the
    // same way, with zero pages and a working screen.
    for (const char* list : {"TestComics/NoSuchList.xml", "TestComics/Malformed.xml", ""}) {
        SCOPED_TRACE(list);
        Kite::ScreenFlow::Instance()->Init();
        Kite::ExpPackComicsScreen* screen = Open(list);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPageCount(), 0);
        EXPECT_TRUE(screen->mPageImages.empty());
        Manager().UpdateFrame();
        // Marks everything for redrawing so that the screen really draws; page index 0 is already
        // outside an empty list.
        Manager().MarkAllDirty();
        Manager().DrawScreen();
        screen->mFading = true; // the previous page too lies outside the list
        Manager().MarkAllDirty();
        Manager().DrawScreen();
        screen->mFading = false;
        EXPECT_FALSE(Left());
        // With zero pages even the first page is past the end, so one step forward leaves at once.
        screen->MouseDown(400, 300, 1);
        EXPECT_TRUE(Left());
        RunSwitch();
    }
}

TEST_F(ComicsScreenTest, WithoutAPlayerThereAreNoPages)
{
    // Only the current player is cleared. `mPlayer` still points at the profile, which the
    // teardown needs in order to delete it.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    Levels()->mPackAddressBook->Add("TestPack", "", "", "TestComics/Three.xml", "");
    auto* screen = dynamic_cast<Kite::ExpPackComicsScreen*>(SwitchTo(Kite::kScreenExpPackComics));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPageCount(), 0);
    // Having no player is not handled like a pack without an outro: the screen stays empty and
    // asks for no fade-out.
    EXPECT_FALSE(screen->mFadeOutRequested);
}

// The suite whose tests start threads of their own.
class ComicsScreenThreads : public ComicsScreenTest
{
};

TEST_F(ComicsScreenThreads, WithoutAnOutroTheLoadingOnAWorkerOnlyRecordsTheFadeOut)
{
    Levels()->mPackAddressBook->Add("TestPack", "", "", "TestComics/Three.xml", "");
    // Not a new game, so the screen looks for the outro, and the empty outro address registered
    // above leaves it nothing to show.
    mPlayer->flowFlags[Kite::kFlowFlagIsItANewGame] = false;
    Kite::ExpPackComicsScreen loading;
    // A fade-out started during loading would add itself to the manager's widgets, so their number
    // must be the same after the worker has finished.
    const size_t before = Manager().mWidgets.size();
    std::thread worker([&] { loading.LoadResources("", ""); });
    // The screen's fields are not read until the worker has ended, so the test itself causes no
    // data race.
    worker.join();
    EXPECT_EQ(Manager().mWidgets.size(), before);
    EXPECT_EQ(loading.mFadeOut, nullptr);
    // Loading leaves only this flag; the fade-out itself is made by a later update.
    EXPECT_TRUE(loading.mFadeOutRequested);
    EXPECT_EQ(loading.GetPageCount(), 0);
}

TEST_F(ComicsScreenTest, WithoutAnOutroTheFirstUpdateFadesOutToTheMainMenu)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml", "", false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPageCount(), 0);
    EXPECT_TRUE(screen->mPageButtons.empty());
    EXPECT_EQ(screen->mFadeOut, nullptr);
    // The update turns the recorded request into a fade-out and clears the request, which is why a
    // second update finds nothing to start.
    screen->Update();
    EXPECT_NE(screen->mFadeOut, nullptr);
    EXPECT_FALSE(screen->mFadeOutRequested);
    // Only the fade-out: no page, and a second update starts no other.
    Kite::Transitions* fadeOut = screen->mFadeOut;
    screen->Update();
    EXPECT_EQ(screen->mFadeOut, fadeOut);
}

TEST_F(ComicsScreenTest, TheStoredFlagChoosesIntroOrOutro)
{
    struct Case
    {
        bool stored;
        bool live;
        int pages;
    };
    // The intro has three pages, the outro two.
    for (const Case& c :
         {Case{true, false, 3}, Case{false, true, 2}, Case{true, true, 3}, Case{false, false, 2}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " live " << c.live);
        Kite::ScreenFlow::Instance()->Init();
        Kite::ScreenFlow::Instance()->IsItANewGame = c.live;
        // The outro borrows a list that yields two pages, so the page count alone tells which of
        // the two was loaded.
        Kite::ExpPackComicsScreen* screen =
            Open("TestComics/Three.xml", "TestComics/MissingAddress.xml", c.stored);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPageCount(), c.pages);
        // Leaves by the skip button so that the next pass can switch to the screen afresh.
        screen->OnButtonReleased(2);
        RunSwitch();
    }
}

TEST_F(ComicsScreenTest, PageListEntries)
{
    struct Case
    {
        const char* list;
        bool loads;
        // The three lists run in parallel: entry i of each describes page i, and all have as many
        // entries as there are pages.
        std::vector<std::string> addresses;
        std::vector<size_t> images; // per page
        std::vector<size_t> buttons;
    };
    // An entry without an address is dropped, which is how "MissingAddress.xml" ends up with pages
    // 1 and 3. An entry whose page cannot be read is kept: "BadTemplate.xml" still has two pages,
    // the second with no image and no button.
    const Case cases[] = {
        {"TestComics/Three.xml",
         true,
         {"TestComics/Page1.xml", "TestComics/Page2.xml", "TestComics/Page3.xml"},
         {1, 1, 1},
         {1, 1, 1}},
        {"TestComics/MissingAddress.xml",
         true,
         {"TestComics/Page1.xml", "TestComics/Page3.xml"},
         {1, 1},
         {1, 1}},
        {"TestComics/BadTemplate.xml",
         true,
         {"TestComics/Page1.xml", "TestComics/NoSuchPage.xml"},
         {1, 0},
         {1, 0}},
        {"TestComics/Outside.xml", true, {"TestComics/Page2.xml"}, {1}, {1}},
        {"TestComics/Malformed.xml", false, {}, {}, {}},
        {"TestComics/NoSuchList.xml", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Not shown through the screen manager: the list is read straight into a fresh screen, so
        // nothing carries over between cases.
        Kite::ExpPackComicsScreen screen;
        EXPECT_EQ(screen.LoadPageList(c.list), c.loads);
        EXPECT_EQ(screen.mPageAddresses, c.addresses);
        ASSERT_EQ(screen.GetPageCount(), static_cast<int>(c.addresses.size()));
        ASSERT_EQ(screen.mPageImages.size(), c.images.size());
        for (size_t i = 0; i < c.images.size(); ++i) {
            EXPECT_EQ(screen.mPageImages[i].size(), c.images[i]);
            // Images that fail to load are left out of the list, so drawing code can use each
            // entry without a null check.
            for (Kite::MemoryImage* image : screen.mPageImages[i])
                EXPECT_NE(image, nullptr);
            std::vector<std::shared_ptr<Kite::DU3Button>> buttons;
            screen.GetPage(static_cast<int>(i))->BuildButtons(&buttons, &screen);
            EXPECT_EQ(buttons.size(), c.buttons[i]);
        }
        // An index just outside either end gives null, which callers have to expect because an
        // empty list still has a current page of 0.
        EXPECT_EQ(screen.GetPage(-1), nullptr);
        EXPECT_EQ(screen.GetPage(screen.GetPageCount()), nullptr);
    }
}

TEST_F(ComicsScreenTest, LeavingStepsTheFlowOfTheGameMode)
{
    struct Case
    {
        Kite::GameMode mode;
        // The flow's own step for this mode, kept as a member pointer so that it can be run on a
        // copy and serve as the expected result.
        void (Kite::ScreenFlow::*step)();
    };
    for (const Case& c :
         {Case{Kite::kGameModeExpPack, &Kite::ScreenFlow::AdvanceExpPack},
          Case{Kite::kGameModeStandaloneMiniGame, &Kite::ScreenFlow::AdvanceStandaloneMiniGame},
          Case{Kite::kGameModeCareer, &Kite::ScreenFlow::AdvanceCareer}}) {
        SCOPED_TRACE(c.mode);
        Kite::ScreenFlow::Instance()->Init();
        // The screen opens in pack mode every time, undoing what the previous pass left; the mode
        // under test is set only just before leaving.
        Levels()->mGameMode = Kite::kGameModeExpPack;
        Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
        ASSERT_NE(screen, nullptr);
        Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
        // Two states are set because the previous state is compared below as well as the current
        // one.
        flow->SetState(24);
        flow->SetState(12);
        // Stepping a copy gives the expected states while the shared flow stays where it was for
        // `LeaveComics`.
        Kite::ScreenFlow expected = *flow;
        (expected.*c.step)();
        Levels()->mGameMode = c.mode;
        screen->LeaveComics();
        EXPECT_EQ(flow->mCurrent, expected.mCurrent);
        EXPECT_EQ(flow->mPrevious, expected.mPrevious);
        // Moving the flow is not enough: the screen that belongs to its new state must also have
        // been requested.
        EXPECT_EQ(mScreens->mPendingKind, Kite::ScreenFlow::GetScreenKind(expected.mCurrent));
        RunSwitch();
    }
}

TEST_F(ComicsScreenTest, APackNotCompleteGoesFromTheComicsToTheMap)
{
    Kite::ExpPackComicsScreen* screen = Open("TestComics/Three.xml");
    ASSERT_NE(screen, nullptr);
    // With the location not complete, the flow goes from state 24 to state 3, whose screen is the
    // map.
    Kite::ScreenFlow::Instance()->SetState(24);
    Kite::ScreenFlow::Instance()->IsLocationComplete = false;
    screen->LeaveComics();
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 3);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenMap);
}

// Over the built data: the pack loader's steps give the sample pack, and with its level current
// the screen shows its intro of two full-screen pages, each with its two buttons.
TEST_F(ComicsScreenTest, TheSamplePacksIntroHasTwoPagesWithTheirButtons)
{
    Kite::LevelManager* levels = Levels();
    // Takes the fixture's own level out first, so the level name read below comes from the loaded
    // pack.
    levels->mCurrentLevel = nullptr;
    levels->LoadExpansionPacks();
    ASSERT_TRUE(levels->LoadLevelsDefinition());
    std::shared_ptr<Kite::Level> pack;
    const int id = levels->FindExpPackByTitle("Sugar Island", pack);
    ASSERT_TRUE(levels->SetGameMode(Kite::kGameModeExpPack, id, 0, 0));
    // The pack is looked up by its title "Sugar Island", but its level has the name "Pack1".
    ASSERT_EQ(levels->GetCurrentLevelName(), "Pack1");
    mPlayer->flowFlags[Kite::kFlowFlagIsItANewGame] = true;
    auto* screen = dynamic_cast<Kite::ExpPackComicsScreen*>(SwitchTo(Kite::kScreenExpPackComics));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetPageCount(), 2);

    // Expected ids for each page, in the order held. The first page offers forward and skip; the
    // second offers back and forward.
    const std::vector<int> ids[] = {{0, 2}, {1, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(screen->mPageImages[static_cast<size_t>(i)].size(), 1u);
        Kite::MemoryImage* picture = screen->mPageImages[static_cast<size_t>(i)][0];
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), 800);
        EXPECT_EQ(picture->GetHeight(), 600);
        // Each pass ends by pressing button 0, so the page on show keeps step with `i`.
        EXPECT_EQ(screen->mCurrentPage, i);
        EXPECT_EQ(ButtonIds(*screen), ids[i]);
        for (const auto& button : screen->mPageButtons) {
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the label is not still a text id.
            EXPECT_EQ(button->mLabel.rfind("ID_TEXT", 0), std::string::npos) << button->mLabel;
            EXPECT_NE(button->mButtonImage, nullptr);
        }
        // The first pass turns to the second page; the second pass goes past the last page and so
        // leaves the comics.
        screen->OnButtonReleased(0);
    }
    // Page 2's button 0 ends the strip: the flow of a pack not complete goes to the map.
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 3);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenMap);
}

} // namespace
