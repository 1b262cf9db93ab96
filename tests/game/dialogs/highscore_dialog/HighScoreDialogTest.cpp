// The high-score tables: ten rows a page with the paging buttons, the rows' dots, the
// pressed look of the chosen table, period and source, and the online source's buttons.
#include "tests/game/dialogs/game_dialogs/GameDialogsFixture.h"
#include "tests/support/FakeHighScoreService.h"
#include "tests/support/TestFont.h"

#include "game/app/HSDB.h"
#include "game/app/Player.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/HighScoreDialog.h"
#include "game/dialogs/UText.h"

#include <map>
#include <optional>

namespace GameDialogTests {
namespace {

using Kite::HighScoreDialog;

// Drives the score tables through button releases and direct calls, and reads the result from the
// dialog's buttons, texts and fields. SetUp adds a career player, makes it current and installs a
// new database. A test then adds scores or switches to the scripted online service before it
// builds the dialog, because building already fills the rows and sets the buttons. The database
// and the service are shared through the player manager and are replaced in a fixed order, the old
// database going before its service. Row formatting and the button maps are checked on bare
// dialogs without a template.
class HighScoreDialogTest : public GameDialogsTest
{
protected:
    void SetUp() override
    {
        GameDialogsTest::SetUp();
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Mia");
        // With this mode the dialog opens on table 0. One test below changes it to MODE_NULL to
        // get a game without a table.
        mPlayer->gameMode = "MODE_CAREER";
        players->mCurrent = mPlayer;
        UseDatabase(false);
    }
    void TearDown() override
    {
        GameDialogsTest::TearDown();
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->DeletePlayer(mPlayer);
        // The game's database again, without the scripted service.
        players->SetHSDBForTesting(nullptr);
        mService.reset();
        players->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
    }

    // A fresh database, with the scripted online service when `online` is set.
    void UseDatabase(bool online)
    {
        // A database's service answers from the script: the database goes first.
        Kite::PlayerManager::Instance()->SetHSDBForTesting(nullptr);
        mService.reset();
        if (online)
            mService.emplace();
        // The new database is made last, so a scripted service is already in place when one is
        // wanted.
        Kite::PlayerManager::Instance()->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
    }
    // `count` local career scores of today, "P1" with 1000 first, then 990 ...
    void AddCareerScores(int count)
    {
        // The scores fall strictly, so rank and name carry the same number: of 25 entries the last
        // is P25 with 1000 - 240 = 760.
        for (int i = 0; i < count; ++i)
            Kite::PlayerManager::Instance()->GetHSDB()->AddScore("P" + std::to_string(i + 1),
                                                                 1000 - 10 * i, 0, 0);
    }

    HighScoreDialog* Tables(int id = HighScoreDialog::kTablesId)
    {
        return Build(new HighScoreDialog(id, &mOwner), "HighScoresDialog");
    }

    static bool Visible(HighScoreDialog& dialog, int index)
    {
        return dialog.mButtons[static_cast<size_t>(index)]->mVisible;
    }
    static bool Pressed(HighScoreDialog& dialog, int index)
    {
        const Kite::DU3Button& button = *dialog.mButtons[static_cast<size_t>(index)];
        // A chosen button is drawn with its down image as its normal image. The null check keeps a
        // button that has neither image from counting as pressed.
        return button.mDownImage != nullptr && button.mButtonImage == button.mDownImage;
    }
    static std::vector<std::string> Rows(HighScoreDialog& dialog)
    {
        // Blank rows are included, so the result has ten entries even for a short page.
        std::vector<std::string> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(dialog.mTexts[static_cast<size_t>(i)]->mText);
        return rows;
    }
    // The rank and name a row begins with.
    static std::string Start(const std::string& row) { return row.substr(0, row.find('.', 3)); }

    Kite::Player* mPlayer = nullptr;
    std::optional<TestSupport::FakeHighScoreService> mService;
};

TEST_F(HighScoreDialogTest, TwentyFiveEntriesMakeThreePages)
{
    AddCareerScores(25);
    HighScoreDialog* dialog = Tables();
    // 25 entries at ten a page fill two pages and leave five for a third. Pages count from 0, so
    // the last is page 2.
    EXPECT_EQ(dialog->mPageCount, 3);
    EXPECT_EQ(dialog->mPage, 0);
    // Button 9 turns to the next page and button 10 to the previous one, and each is hidden where
    // it would lead nowhere.
    EXPECT_TRUE(Visible(*dialog, 9));
    EXPECT_FALSE(Visible(*dialog, 10));
    std::vector<std::string> rows = Rows(*dialog);
    // Start looks for a dot from position 3 on, which skips the one after the rank: position 1 in
    // "1. P1" and position 2 in "10. P10". It then cuts at the first filler dot.
    EXPECT_EQ(Start(rows[0]), "1. P1");
    EXPECT_EQ(Start(rows[9]), "10. P10");
    EXPECT_EQ(rows[0].substr(rows[0].size() - 4), "1000");

    dialog->OnButtonReleased(9);
    EXPECT_EQ(dialog->mPage, 1);
    EXPECT_TRUE(Visible(*dialog, 9));
    EXPECT_TRUE(Visible(*dialog, 10));
    EXPECT_EQ(Start(Rows(*dialog)[0]), "11. P11");

    dialog->OnButtonReleased(9);
    EXPECT_EQ(dialog->mPage, 2);
    EXPECT_FALSE(Visible(*dialog, 9));
    EXPECT_TRUE(Visible(*dialog, 10));
    rows = Rows(*dialog);
    EXPECT_EQ(Start(rows[0]), "21. P21");
    EXPECT_EQ(Start(rows[4]), "25. P25");
    // The rows behind the last entry must be emptied, or P16 to P20 from the page before would
    // still show there.
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(rows[static_cast<size_t>(i)], "") << i;

    // Past the last page it stays on the last; back down to the first.
    dialog->OnButtonReleased(9);
    // Button 9 is hidden by now, but the release goes straight to the dialog, so the page limit
    // itself is what holds.
    EXPECT_EQ(dialog->mPage, 2);
    EXPECT_EQ(Rows(*dialog), rows);
    dialog->OnButtonReleased(10);
    dialog->OnButtonReleased(10);
    EXPECT_EQ(dialog->mPage, 0);
    EXPECT_FALSE(Visible(*dialog, 10));
    EXPECT_EQ(Start(Rows(*dialog)[0]), "1. P1");
    // Every press is reported.
    EXPECT_EQ(mOwner.mDialogButtons.size(), 5u);
    // The five releases include the one that turned no page.
    EXPECT_EQ(mOwner.mDialogButtons.back(), (std::pair<int, int>{1004, 10}));
}

TEST_F(HighScoreDialogTest, APageFarOutsideLeavesTheRowsAlone)
{
    AddCareerScores(25);
    HighScoreDialog* dialog = Tables();
    const std::vector<std::string> rows = Rows(*dialog);
    // The valid pages are 0 to 2, so one value lies below the range and one above it.
    for (const int page : {-1, 4}) {
        dialog->ShowPage(page);
        EXPECT_EQ(Rows(*dialog), rows) << page;
    }
}

TEST_F(HighScoreDialogTest, NoEntriesHideBothPagingButtonsAndEmptyTheRows)
{
    HighScoreDialog* dialog = Tables();
    // An empty table has no pages at all, not a single blank one.
    EXPECT_EQ(dialog->mPageCount, 0);
    EXPECT_FALSE(Visible(*dialog, 9));
    EXPECT_FALSE(Visible(*dialog, 10));
    // The template's own row text has to be cleared too, not just left in place.
    EXPECT_EQ(Rows(*dialog), std::vector<std::string>(10));
}

// A font whose widths are given per text; any other text is as wide as TestFont makes it.
class MeasuredFont : public TestSupport::TestFont
{
public:
    int StringWidth(const std::string& text) override
    {
        // The lookup takes whole texts only, so a row must be measured in the same pieces as the
        // keys below for the sums to hold.
        const auto found = mWidths.find(text);
        return found != mWidths.end() ? found->second : TestFont::StringWidth(text);
    }
    int CharWidth(char ch) override { return ch == '.' ? mDot : TestFont::CharWidth(ch); }

    // The three pieces together take 20 + 40 + 30 = 90, the base for the widths used in the row
    // test.
    std::map<std::string, int> mWidths{{"1. ", 20}, {"Anna", 40}, {"123", 30}};
    int mDot = 4;
};

TEST_F(HighScoreDialogTest, RowsFillTheSpaceWithWholeDots)
{
    HighScoreDialog dialog(HighScoreDialog::kTablesId, &mOwner);
    Kite::HighScoreData entry;
    entry.playerName = "Anna";
    entry.scores = 123;
    MeasuredFont font;
    // 200 - 90 leaves 110, and at 4 a dot that is 27 whole dots with 2 left over. A width of 94
    // leaves 4, exactly one dot.
    EXPECT_EQ(dialog.FormatRow(1, entry, &font, 200), "1. Anna" + std::string(27, '.') + "123");
    EXPECT_EQ(dialog.FormatRow(1, entry, &font, 94), "1. Anna.123");
    // No space left, or a dot without width: no dots.
    EXPECT_EQ(dialog.FormatRow(1, entry, &font, 90), "1. Anna123");
    // Here the space left is 50 - 90 = -40, and a negative amount must not turn into a dot count.
    EXPECT_EQ(dialog.FormatRow(1, entry, &font, 50), "1. Anna123");
    // A dot of width 0 cannot be used to divide the space, so the row goes without dots.
    font.mDot = 0;
    EXPECT_EQ(dialog.FormatRow(1, entry, &font, 200), "1. Anna123");
    EXPECT_EQ(dialog.FormatRow(1, entry, nullptr, 200), "1. Anna123");
}

TEST_F(HighScoreDialogTest, TheChosenTableKeepsThePressedLook)
{
    AddCareerScores(3);
    HighScoreDialog* dialog = Tables();
    // The dialog opens on table 0, period 2 and source 0, which belong to buttons 0, 8 and 5.
    EXPECT_TRUE(Pressed(*dialog, 0));
    EXPECT_TRUE(Pressed(*dialog, 8));
    EXPECT_TRUE(Pressed(*dialog, 5));
    EXPECT_FALSE(Pressed(*dialog, 1));

    // The table shown: nothing changes, the rows stay.
    dialog->mTexts[0]->mText = "kept";
    // The text written by hand acts as a marker: filling the rows again would overwrite it.
    dialog->SelectTable(0);
    EXPECT_EQ(dialog->mTexts[0]->mText, "kept");
    EXPECT_TRUE(Pressed(*dialog, 0));

    dialog->OnButtonReleased(2);
    EXPECT_EQ(dialog->mTable, 2);
    EXPECT_FALSE(Pressed(*dialog, 0));
    EXPECT_TRUE(Pressed(*dialog, 2));
    // The scores were added for the career table, so table 2 has nothing to show.
    EXPECT_EQ(Rows(*dialog), std::vector<std::string>(10));
    // A table out of range presses nothing and keeps the rows.
    dialog->SelectTable(7);
    // Button 2 was pressed before the call, so the old choice is given up even though no new one
    // takes its place.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Pressed(*dialog, i)) << i;
}

TEST_F(HighScoreDialogTest, OfflineTheOnlineButtonIsHiddenAndDisabled)
{
    HighScoreDialog* dialog = Tables();
    EXPECT_FALSE(Visible(*dialog, 4));
    EXPECT_TRUE(dialog->mButtons[4]->mDisabled);
    EXPECT_EQ(dialog->mSource, 0);
    // The period buttons belong to the online source and stay hidden while the local one is shown.
    for (int i = 6; i <= 8; ++i)
        EXPECT_FALSE(Visible(*dialog, i)) << i;
}

TEST_F(HighScoreDialogTest, TheOnlineSourceShowsThePeriodButtons)
{
    UseDatabase(true);
    mService->mLists[2] = {{"Zed", 4000}, {"Yan", 3000}};
    HighScoreDialog* dialog = Tables();
    EXPECT_TRUE(Visible(*dialog, 4));
    EXPECT_FALSE(dialog->mButtons[4]->mDisabled);
    // The online source can be chosen now, but the dialog still opens on the local one, so the
    // period buttons wait for button 4.
    EXPECT_FALSE(Visible(*dialog, 6));

    dialog->OnButtonReleased(4);
    EXPECT_EQ(dialog->mSource, 1);
    EXPECT_TRUE(Pressed(*dialog, 4));
    EXPECT_FALSE(Pressed(*dialog, 5));
    for (int i = 6; i <= 8; ++i)
        EXPECT_TRUE(Visible(*dialog, i)) << i;

    // Going back to the local source hides the period buttons again.
    dialog->OnButtonReleased(5);
    EXPECT_EQ(dialog->mSource, 0);
    for (int i = 6; i <= 8; ++i)
        EXPECT_FALSE(Visible(*dialog, i)) << i;
}

TEST_F(HighScoreDialogTest, ThePeriodButtonsChooseThePeriod)
{
    HighScoreDialog* dialog = Tables();
    // The period buttons are hidden offline, but a direct release still moves the period from 2 to
    // 0 and the pressed look from button 8 to button 6.
    dialog->OnButtonReleased(6);
    EXPECT_EQ(dialog->mPeriod, 0);
    EXPECT_TRUE(Pressed(*dialog, 6));
    EXPECT_FALSE(Pressed(*dialog, 8));
}

TEST_F(HighScoreDialogTest, TheSendDialogAndAGameWithoutATableBuildNothingMore)
{
    AddCareerScores(3);
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "send dialog" : "no table");
        // The mode changes only in the second round, after the scores were stored under the career
        // mode.
        if (!send)
            mPlayer->gameMode = "MODE_NULL";
        HighScoreDialog* dialog = Tables(send ? HighScoreDialog::kSendId : 1004);
        if (send) {
            EXPECT_TRUE(dialog->mEntries.empty());
            // These buttons would be hidden for an offline, empty table. Seeing them shows that
            // the send dialog leaves its template untouched.
            EXPECT_TRUE(Visible(*dialog, 4));
            EXPECT_TRUE(Visible(*dialog, 10));
            EXPECT_FALSE(Pressed(*dialog, 0));
            EXPECT_NE(dialog->mTexts[0]->mText, "");
        } else {
            // Table 4 means none: the first table stays chosen.
            EXPECT_EQ(dialog->mTable, 0);
            // The three career scores are listed although the player's mode has no table of its
            // own.
            EXPECT_EQ(dialog->mEntries.size(), 3u);
        }
    }
}

TEST_F(HighScoreDialogTest, WithoutAPlayerTheTemplateStaysAsItIs)
{
    // Only the current player is cleared. The fixture keeps its own pointer, so TearDown can still
    // delete the player.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    HighScoreDialog* dialog = Tables();
    // An empty table would have hidden this button, so its being visible shows that the tables
    // were never filled.
    EXPECT_TRUE(Visible(*dialog, 10));
    EXPECT_NE(dialog->mTexts[0]->mText, "");
}

TEST(HighScoreButtons, TheMapsAnswerNoButtonOutsideTheirRanges)
{
    // The maps only compute button numbers, so the dialog needs neither an owner nor a template
    // here.
    HighScoreDialog dialog(HighScoreDialog::kTablesId, nullptr);
    struct Case
    {
        int value;
        int table;
        int period;
        int source;
    };
    // 14 is the answer for no button. Each map has its own range: 2 is a valid table and period
    // but no source, and 3 is valid only as a table. The sources run against the button order, 0
    // giving button 5 and 1 giving button 4.
    const Case cases[] = {{-1, 14, 14, 14}, {0, 0, 6, 5},   {1, 1, 7, 4},
                          {2, 2, 8, 14},    {3, 3, 14, 14}, {4, 14, 14, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(dialog.TableButton(c.value), c.table) << c.value;
        EXPECT_EQ(dialog.PeriodButton(c.value), c.period) << c.value;
        EXPECT_EQ(dialog.SourceButton(c.value), c.source) << c.value;
    }
    EXPECT_FALSE(dialog.IsBusy());
}

} // namespace
} // namespace GameDialogTests
