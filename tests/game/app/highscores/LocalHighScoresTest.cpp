// The local high-score tables: the cap, the order of equal scores, a player's rank, the lists
// of recent entries and ranges of a table.
#include "game/app/HSDB.h"
#include "game/app/LocalDate.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "tests/support/HighScoreNames.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using TestSupport::HighScoreNames;

// Sets only the name and the date. The score stays at its default, so these entries suit the list
// and range functions, which the tests compare by name and order.
std::shared_ptr<Kite::HighScoreData> Entry(const std::string& name, int day, int month, int year)
{
    auto entry = std::make_shared<Kite::HighScoreData>();
    entry->playerName = name;
    entry->day = day;
    entry->month = month;
    entry->year = year;
    return entry;
}

// Today is a fixed date for the whole test.
class ScopedToday
{
public:
    explicit ScopedToday(Kite::LocalDate today)
    {
        // The lambda holds its own copy of the date, because the parameter is gone once the
        // constructor returns while the source is still being asked.
        Kite::SetLocalDateSourceForTesting([today] { return today; });
    }
    // Passing null takes the fixed date out again, so it cannot leak into the next case or a later
    // test.
    ~ScopedToday() { Kite::SetLocalDateSourceForTesting(nullptr); }
};

TEST(LocalHighScores, AHundredScoresThenOneMoreKeepNinetyNineAndDropTheLowest)
{
    Kite::HSDB scores;
    // The scores rise from 10 to 1000, so each new one goes to the top. The hundredth pushes out
    // the 10, which leaves 20 as the last.
    for (int i = 1; i <= 100; ++i)
        scores.AddScore("p" + std::to_string(i), i * 10, 0, 0);
    ASSERT_EQ(scores.GetLocalTable(0).size(), 99u);
    EXPECT_EQ(scores.GetLocalTable(0).back()->scores, 20) << "the lowest went at once";
    scores.AddScore("middle", 505, 0, 0);
    const Kite::HighScoreTable& table = scores.GetLocalTable(0);
    ASSERT_EQ(table.size(), 99u);
    // The scores 510 to 1000 are 50 entries at indexes 0 to 49, so 505 lands at index 50. The
    // table was full, so the 20 drops out and 30 becomes the last.
    EXPECT_EQ(table[50]->playerName, "middle");
    EXPECT_EQ(table.back()->scores, 30);
}

TEST(LocalHighScores, EqualScoresNewestFirstWhenAddedAndInFileOrderWhenRead)
{
    // Both name orders run, so a table that broke ties by name would fail one of the two rounds.
    for (const auto& [first, second] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
        Kite::HSDB scores;
        scores.AddScore("high", 9, 1, 0);
        scores.AddScore(first, 5, 1, 0);
        scores.AddScore(second, 5, 1, 0);
        scores.AddScore("low", 1, 1, 0);
        EXPECT_EQ(HighScoreNames(scores.GetLocalTable(1)),
                  (std::vector<std::string>{"high", second, first, "low"}));

        tinyxml2::XMLDocument document;
        const std::string xml = std::string("<HighScores><CopyZozu><Score playerName=\"") + first +
                                "\" scores=\"5\"/><Score playerName=\"high\" "
                                "scores=\"9\"/><Score playerName=\"" +
                                second + "\" scores=\"5\"/></CopyZozu></HighScores>";
        ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
        // Loading replaces table 1 of the same database: "low" from the calls above is gone
        // afterwards. An equal score that is read goes behind the earlier one, while AddScore puts
        // it in front.
        ASSERT_TRUE(scores.LoadLocalTables(document.RootElement()));
        EXPECT_EQ(HighScoreNames(scores.GetLocalTable(1)),
                  (std::vector<std::string>{"high", first, second}));
    }
}

TEST(LocalHighScores, APlayersRankAfterSubmittingAndAfterTheTableIsCutBelowIt)
{
    // The player manager is a singleton with its own database, so the ranks below count on table 0
    // holding no better scores when the test starts.
    Kite::PlayerManager& players = *Kite::PlayerManager::Instance();
    Kite::HSDB& scores = *players.GetHSDB();
    scores.AddScore("Other", 40, 0, 0);
    Kite::Player* player = players.AddPlayer("Ann");
    ASSERT_NE(player, nullptr);
    player->gameMode = "MODE_CAREER";
    player->points = 50;
    // The call takes no player or table: it uses the player just added, with the points and game
    // mode set above, and the score lands in table 0.
    players.SubmitLocalScore();
    EXPECT_EQ(scores.FindScore("Ann", 50, 0, 0), 0) << "a new best score";
    EXPECT_EQ(players.IsHighScore(), 0);
    // The scores 60 to 157 all beat Ann's 50. The 98th of them fills the table past 99 and pushes
    // out Other's 40, so Ann is left at index 98.
    for (int i = 0; i < 98; ++i)
        scores.AddScore("Better", 60 + i, 0, 0);
    EXPECT_EQ(scores.FindScore("Ann", 50, 0, 0), 98) << "the last of 99";
    scores.AddScore("Best", 1000, 0, 0);
    EXPECT_EQ(scores.FindScore("Ann", 50, 0, 0), -1) << "cut below the table";
    EXPECT_EQ(players.IsHighScore(), -1);
}

TEST(LocalHighScores, RecentListsCountAgeInTheTablesOwnCalendar)
{
    struct Case
    {
        const char* what;
        Kite::LocalDate today;
        Kite::LocalDate dated;
        bool day;
        bool week;
        bool month;
    };
    const Kite::LocalDate today{15, 3, 2027};
    // An age is counted with 31-day months: from 16 January to 15 March it is 2 * 31 - 1 = 61
    // days. The day list takes ages 0 to 1, the week list 0 to 13 and the month list 0 to 61. A
    // negative age, a date in the future, is in none of them.
    const Case cases[] = {
        {"today", today, {15, 3, 2027}, true, true, true},
        {"yesterday", today, {14, 3, 2027}, true, true, true},
        {"two days ago", today, {13, 3, 2027}, false, true, true},
        {"13 days ago", today, {2, 3, 2027}, false, true, true},
        {"14 days ago", today, {1, 3, 2027}, false, false, true},
        {"61 days ago (31-day months)", today, {16, 1, 2027}, false, false, true},
        {"62 days ago", today, {15, 1, 2027}, false, false, false},
        {"tomorrow", today, {16, 3, 2027}, false, false, false},
        {"next year", today, {15, 3, 2028}, false, false, false},
        // 365 - 11 * 31 - 30 + 1 days: the new year's day sees New Year's Eve in the future.
        {"over the new year", {1, 1, 2009}, {31, 12, 2008}, false, false, false},
        // 365 - 11 * 31 - 25 + 1 = 0 days.
        {"a week over the new year", {3, 1, 2009}, {28, 12, 2008}, true, true, true},
        {"a year ago", {1, 1, 2009}, {1, 1, 2008}, false, false, false},
    };
    for (const Case& c : cases) {
        ScopedToday scopedToday(c.today);
        const Kite::HighScoreTable table = {Entry("old", 1, 1, 1990),
                                            Entry("e", c.dated.day, c.dated.month, c.dated.year)};
        // Comparing the whole name list also checks that the entry of 1990 was left out, not only
        // that "e" was found.
        const auto has = [&](int period) {
            return HighScoreNames(Kite::HSDB::GetRecent(table, period)) ==
                   std::vector<std::string>{"e"};
        };
        EXPECT_EQ(has(0), c.day) << c.what;
        EXPECT_EQ(has(1), c.week) << c.what;
        EXPECT_EQ(has(2), c.month) << c.what;
        // Periods outside 0 to 2 do not filter by age, so even the entry of 1990 comes back.
        EXPECT_EQ(Kite::HSDB::GetRecent(table, 3).size(), 2u) << c.what;
        EXPECT_EQ(Kite::HSDB::GetRecent(table, -1).size(), 2u) << c.what;
    }
}

TEST(LocalHighScores, HandEditedYearsAtTheEndsOfTheRangeWrapInsteadOfOverflowing)
{
    ScopedToday scopedToday({31, 12, INT_MAX});
    const Kite::HighScoreTable table = {Entry("first", 1, 1, INT_MIN),
                                        Entry("far", INT_MIN, INT_MAX, INT_MIN)};
    // The difference between the years INT_MAX and INT_MIN does not fit an int. Which entries pass
    // after the wrap is left open; the loop only requires that the call returns and adds no
    // entries.
    for (int period = 0; period <= 3; ++period)
        EXPECT_LE(Kite::HSDB::GetRecent(table, period).size(), 2u);
}

TEST(LocalHighScores, RangesSwapClampAndRefuseNegativeBounds)
{
    Kite::HighScoreTable table;
    // Each name equals its index, so the expected lists below read as positions.
    for (const char* name : {"0", "1", "2", "3", "4"})
        table.push_back(Entry(name, 1, 1, 2008));
    struct Case
    {
        int from;
        int to;
        std::vector<std::string> names;
    };
    // A range includes its first index and excludes its last: 1 to 3 gives entries 1 and 2.
    // Reversed bounds are swapped, a negative lower bound becomes 0 and an upper bound past the
    // end becomes the size, so 3 to 10 gives entries 3 and 4.
    const Case cases[] = {
        {1, 3, {"1", "2"}},  {3, 1, {"1", "2"}},
        {-2, 2, {"0", "1"}}, {3, 10, {"3", "4"}},
        {10, 3, {"3", "4"}}, {2, 2, {}},
        {-5, -1, {}},        {-1, 0, {}},
        {7, 9, {}},          {0, 5, {"0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighScoreNames(Kite::HSDB::GetRange(table, c.from, c.to)), c.names)
            << c.from << ".." << c.to;
    EXPECT_TRUE(Kite::HSDB::GetEmptyTable(0, 0).empty());
}

} // namespace
