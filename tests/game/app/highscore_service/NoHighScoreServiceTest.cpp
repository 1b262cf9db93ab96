// On this system no online high-score service is installed: the database keeps its local
// tables only and every online operation does nothing.
#include "game/app/HSDB.h"
#include "platform/highscores/HighScoreService.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// counted twice in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(NoHighScoreService, TheFactoryAnswersNoneWithOneLogLine)
{
    TestSupport::CapturedLog log;
    EXPECT_EQ(Platform::CreateHighScoreService(), nullptr);
    EXPECT_EQ(Count(log.Text(), "online high-score service is not installed"), 1u);
    // Counting newlines bounds the whole log: the message is there once and no other line came
    // with it.
    EXPECT_EQ(Count(log.Text(), "\n"), 1u);
}

TEST(NoHighScoreService, TheDatabaseKeepsLocalTablesOnly)
{
    TestSupport::CapturedLog log;
    Kite::HSDB scores;
    EXPECT_EQ(Count(log.Text(), "not installed"), 1u);
    EXPECT_FALSE(scores.IsOnlineAvailable());
    // A local score and a certificate for table 1 give the online calls below real data, so their
    // silence cannot come from having nothing to send.
    scores.AddScore("Ann", 10, 1, 0);
    auto record = std::make_shared<Kite::CertificateData>();
    record->id = 1;
    scores.AddCertificate(record);

    scores.SubmitTable(1, 3, false);
    scores.SubmitTable(1, 3, true);
    scores.SubmitScore("Ann", 10, 1, false);
    scores.SubmitScore("Ann", 10, 1, true);
    scores.SubmitAllTables();
    scores.SubmitAll();
    scores.JoinThreads();

    EXPECT_FALSE(scores.IsOnlineAvailable());
    EXPECT_TRUE(scores.IsIdle());
    EXPECT_TRUE(scores.GetScores(1, 1, 3).empty());
    EXPECT_EQ(scores.FindScore("Ann", 10, 1, 1), -1) << "nothing reached the online table";
    ASSERT_EQ(scores.GetScores(0, 1, 3).size(), 1u) << "the local table is there";
    // The log has been captured since before the database was built, so the one newline is the
    // constructor's and the submissions added none.
    EXPECT_EQ(Count(log.Text(), "\n"), 1u) << "the online operations stay quiet";
}

} // namespace
