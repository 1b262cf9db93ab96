// The database over a scripted online service: which versions it accepts, what a submission
// passes and when it refreshes an online table, the service's failures, the asynchronous forms
// and the busy flag.
#include "game/app/HSDB.h"
#include "game/app/LocalDate.h"
#include "tests/support/FakeHighScoreService.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The certificate text and the game number are derived from the id, so a recorded call shows which
// certificate was used: id 2 gives Cert2 and 3002.
std::shared_ptr<Kite::CertificateData> Certificate(int id)
{
    auto record = std::make_shared<Kite::CertificateData>();
    record->id = id;
    record->gameFolder = "Folder";
    record->companyName = "Company";
    record->certificate = "Cert" + std::to_string(id);
    record->gameID = 3000 + id;
    record->count = 50;
    record->login = "user";
    record->password = "secret";
    return record;
}

// The calls after the constructor's version check.
Calls After(const TestSupport::FakeHighScoreService& service, size_t from = 1)
{
    // The index must not exceed the number of recorded calls, since the range would then start
    // past the end. The result is a copy and does not change with later calls.
    return Calls(service.mCalls.begin() + static_cast<long>(from), service.mCalls.end());
}

TEST(OnlineHighScores, TheVersionRuleComparesEveryPartWithTheLeastVersion)
{
    struct Case
    {
        const char* version;
        bool accepted;
    };
    const Case cases[] = {
        {"1.0.0.1", true}, {"1.2.0.3", true},    {"1.0.0.0", false}, {"2.0.0.0", false},
        {"1.0.1", false},  {"1.0.0.1.0", false}, {"", false},
    };
    for (const Case& c : cases) {
        TestSupport::FakeHighScoreService service;
        service.mVersion = c.version;
        {
            // The inner block destroys the database before the counts are read again. A refused
            // service is released by the constructor already, an accepted one only by the
            // destructor, and both must end at exactly one release.
            Kite::HSDB scores;
            EXPECT_EQ(scores.IsOnlineAvailable(), c.accepted) << c.version;
            EXPECT_EQ(service.mReleased, c.accepted ? 0 : 1) << c.version;
        }
        EXPECT_EQ(service.mCreated, 1);
        EXPECT_EQ(service.mReleased, 1) << "the database releases what it keeps";
        EXPECT_EQ(service.mCalls.back(), "Release");
    }
}

TEST(OnlineHighScores, ASynchronousTableSubmissionRefreshesOnlyOnAnErrorNumberBelowOne)
{
    for (const int error : {0, -3, 1, 7}) {
        TestSupport::FakeHighScoreService service;
        service.mErrorNumber = error;
        // List 1 answers the week's scores, which is period 1 below. The last number of an item is
        // its table, so Bob's score for table 1 must not reach table 2.
        service.mLists[1] = {{"Ann", 40, 2}, {"Bob", 90, 1}, {"Cid", 60, 2}};
        Kite::HSDB scores;
        scores.AddCertificate(Certificate(2));
        scores.SubmitTable(2, 1, false);
        Calls expected = {"SetGameFolder(Folder)", "SetCompanyName(Company)",
                          "SubmitTable(Cert2,3002,50,user,secret)", "ErrorNumber"};
        // An error number below 1 counts as success, negative ones included, and the list is then
        // read with item numbers starting at 1. From 1 upwards the error text is read instead and
        // the online table stays as it was.
        if (error < 1)
            expected.insert(expected.end(),
                            {"WeekScores", "Count", "Item(1)", "Item(2)", "Item(3)"});
        else
            expected.push_back("ErrorText");
        EXPECT_EQ(After(service), expected) << error;
        // The service lists Ann before Cid, yet Cid's 60 ranks above Ann's 40: fetched items are
        // sorted by score.
        EXPECT_EQ(scores.FindScore("Cid", 60, 2, 1), error < 1 ? 0 : -1) << error;
        EXPECT_EQ(scores.FindScore("Ann", 40, 2, 1), error < 1 ? 1 : -1) << error;
        EXPECT_EQ(scores.FindScore("Bob", 90, 2, 1), -1) << "another table's score";
        EXPECT_TRUE(scores.IsIdle());
    }
}

TEST(OnlineHighScores, WithoutACertificateTheDefaultsAreSubmitted)
{
    TestSupport::FakeHighScoreService service;
    Kite::HSDB scores;
    scores.SubmitScore("Ann", 12, 3, false);
    // Without a certificate the texts are empty and the game number is 2055. A score submission
    // reads the error number but fetches no list, even when it succeeds.
    EXPECT_EQ(After(service), (Calls{"SetGameFolder()", "SetCompanyName()",
                                     "SubmitScore(,2055,3,Ann,12,,,)", "ErrorNumber"}));
}

TEST(OnlineHighScores, AFetchKeepsTheTablesItemsDatedTodayAndTruncatesScores)
{
    Kite::SetLocalDateSourceForTesting([] { return Kite::LocalDate{9, 10, 2026}; });
    TestSupport::FakeHighScoreService service;
    // The first score is 4294967301, whose low 32 bits are 5, so Big ranks below Ann's 7. Zed
    // belongs to table 3 and is passed over when table 0 is fetched.
    service.mLists[3] = {{"Big", (int64_t{1} << 32) + 5, 0}, {"Ann", 7, 0}, {"Zed", 9, 3}};
    service.mLists[0] = {{"Day", 1, 0}};
    Kite::HSDB scores;
    // The last argument 1 puts this score straight into the online table, where the fetch has to
    // clear it.
    scores.AddScore("Stale", 100, 0, 1);
    // Period 6 is above the timed periods and still gets an answer, from list 3.
    const Kite::HighScoreTable table = scores.GetScores(1, 0, 6);
    ASSERT_EQ(table.size(), 2u) << "emptied first, then only table 0's items";
    EXPECT_EQ(table[0]->playerName, "Ann");
    EXPECT_EQ(table[1]->playerName, "Big");
    EXPECT_EQ(table[1]->scores, 5) << "the low 32 bits";
    EXPECT_EQ(table[0]->day, 9);
    EXPECT_EQ(table[0]->year, 2026);
    EXPECT_EQ(scores.GetScores(1, 0, 0).size(), 1u) << "period 0 asks for the day's list";
    // Tables run from 0 to 3, and the first argument knows only 0 for local and 1 for online.
    // Anything else gives an empty table.
    EXPECT_TRUE(scores.GetScores(1, 4, 0).empty());
    EXPECT_TRUE(scores.GetScores(2, 0, 0).empty());
    const size_t calls = service.mCalls.size();
    scores.FetchOnlineTable(0, -1, nullptr);
    scores.FetchOnlineTable(4, 0, nullptr);
    EXPECT_EQ(service.mCalls.size(), calls) << "a bad table or period asks nothing";
    Kite::SetLocalDateSourceForTesting(nullptr);
}

TEST(OnlineHighScores, AllTablesAreSubmittedInOrderWithTheAllTimeList)
{
    TestSupport::FakeHighScoreService service;
    Kite::HSDB scores;
    for (int id = 0; id < 4; ++id)
        scores.AddCertificate(Certificate(id));
    scores.SubmitAll();
    Calls submissions;
    // Only calls that begin with "Submit" or "All" are kept, which drops the setters, the error
    // numbers and the item reads between them.
    for (const std::string& call : service.mCalls)
        if (call.rfind("Submit", 0) == 0 || call.rfind("All", 0) == 0)
            submissions.push_back(call);
    // Each table's list is asked for before the next table is submitted, so the submissions do not
    // overlap.
    EXPECT_EQ(submissions, (Calls{"SubmitTable(Cert0,3000,50,user,secret)", "AllScores",
                                  "SubmitTable(Cert1,3001,50,user,secret)", "AllScores",
                                  "SubmitTable(Cert2,3002,50,user,secret)", "AllScores",
                                  "SubmitTable(Cert3,3003,50,user,secret)", "AllScores"}));
}

TEST(OnlineHighScores, AFailingServiceIsCaughtWhereverItFails)
{
    struct Case
    {
        const char* thrower;
        bool available;
        Calls table; // after SubmitTable(1, 2, false)
        Calls score; // after SubmitScore("Ann", 5, 1, false)
    };
    const Calls readBack = {"ErrorNumber", "ErrorText"};
    // The service records a call before it throws, so the failing call is in the expected lists. A
    // failure skips the remaining setup and submission calls and goes straight to reading the
    // error. Without an accepted version neither submission calls the service at all.
    const Case cases[] = {
        {"Version", false, {}, {}},
        {"SetGameFolder",
         true,
         {"SetGameFolder()", "ErrorNumber", "ErrorText"},
         {"SetGameFolder()", "ErrorNumber", "ErrorText"}},
        {"SubmitTable",
         true,
         {"SetGameFolder()", "SetCompanyName()", "SubmitTable(,2055,100,,)", "ErrorNumber",
          "ErrorText"},
         {"SetGameFolder()", "SetCompanyName()", "SubmitScore(,2055,1,Ann,5,,,)", "ErrorNumber"}},
        {"SubmitScore",
         true,
         {"SetGameFolder()", "SetCompanyName()", "SubmitTable(,2055,100,,)", "ErrorNumber",
          "MonthScores", "Count"},
         {"SetGameFolder()", "SetCompanyName()", "SubmitScore(,2055,1,Ann,5,,,)", "ErrorNumber",
          "ErrorText"}},
        // Reading the failure back fails too: the submission still ends quietly.
        {"ErrorNumber",
         true,
         {"SetGameFolder()", "SetCompanyName()", "SubmitTable(,2055,100,,)", "ErrorNumber",
          "ErrorNumber"},
         {"SetGameFolder()", "SetCompanyName()", "SubmitScore(,2055,1,Ann,5,,,)", "ErrorNumber",
          "ErrorNumber"}},
    };
    for (const Case& c : cases) {
        TestSupport::FakeHighScoreService service;
        service.mThrowOn = {c.thrower};
        Kite::HSDB scores;
        EXPECT_EQ(scores.IsOnlineAvailable(), c.available) << c.thrower;
        // The start index moves on before each submission, so each comparison sees the calls of
        // that submission alone.
        size_t from = service.mCalls.size();
        scores.SubmitTable(1, 2, false);
        EXPECT_EQ(After(service, from), c.table) << c.thrower;
        EXPECT_TRUE(scores.IsIdle()) << c.thrower;
        from = service.mCalls.size();
        scores.SubmitScore("Ann", 5, 1, false);
        EXPECT_EQ(After(service, from), c.score) << c.thrower;
    }
}

TEST(OnlineHighScores, AFetchThatFailsMidwayKeepsWhatArrived)
{
    TestSupport::FakeHighScoreService service;
    service.mLists[2] = {{"Ann", 7, 1}, {"Bob", 8, 1}, {"Cid", 9, 1}};
    // Item 1 is stored before item 2 throws, and item 3 is never asked for. Ann therefore stays in
    // the table and Cid is missing.
    service.mThrowAtItem = 2;
    Kite::HSDB scores;
    scores.SubmitTable(1, 2, false);
    EXPECT_EQ(scores.FindScore("Ann", 7, 1, 1), 0);
    EXPECT_EQ(scores.FindScore("Cid", 9, 1, 1), -1);
    EXPECT_TRUE(scores.IsIdle());

    // Here the request for the list itself throws. The table was cleared before it, so Ann's score
    // from the first fetch is lost too.
    service.mThrowOn = {"MonthScores"};
    const Kite::HighScoreTable table = scores.GetScores(1, 1, 2);
    EXPECT_TRUE(table.empty()) << "emptied before the list was asked for";
}

TEST(OnlineHighScores, AsynchronousFormsReportToTheMainWindow)
{
    TestSupport::FakeHighScoreService service;
    TestSupport::TestApplication app;
    // The window handle 77 comes back in the recorded calls, followed by a message number: 0x8001
    // for a table and 0x8002 for a score.
    app.mMainWindow = 77;
    Kite::HSDB scores;
    scores.AddCertificate(Certificate(0));
    scores.SubmitTable(0, 0, true);
    // Only table 0 has a certificate, so this score for table 2 goes out with the defaults.
    scores.SubmitScore("Ann", 1234, 2, true);
    EXPECT_EQ(After(service),
              (Calls{"SetGameFolder(Folder)", "SetCompanyName(Company)",
                     "SubmitTableAsync(Cert0,3000,50,user,secret,77,0x8001)", "SetGameFolder()",
                     "SetCompanyName()", "SubmitScoreAsync(,2055,2,Ann,1234,,,,77,0x8002)"}))
        << "no answer is read and nothing is refreshed";
    EXPECT_TRUE(scores.IsIdle());
}

TEST(OnlineHighScores, BusyOnlyWhileATableSubmissionRuns)
{
    TestSupport::FakeHighScoreService service;
    Kite::HSDB scores;
    std::vector<std::pair<bool, bool>> seen; // idle, online
    // The hook asks the database from inside its own submission, on the same thread, so IsIdle
    // must answer without waiting for the submission to end.
    service.mDuring = [&] { seen.emplace_back(scores.IsIdle(), scores.IsOnlineAvailable()); };
    scores.SubmitTable(0, 0, false);
    scores.SubmitTable(0, 0, true);
    service.mThrowOn = {"SubmitTable"};
    scores.SubmitTable(0, 0, false);
    scores.SubmitScore("Ann", 1, 0, false);
    // In order: a table submission, its asynchronous form, one that throws, and a score. Only the
    // score leaves the database idle while it runs.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{
                        {false, true}, {false, true}, {false, true}, {true, true}}));
    EXPECT_TRUE(scores.IsIdle()) << "also after a failure";
}

// A submission on a thread of its own, as a later caller may run it: the main thread sees
// the database busy until it returns.
TEST(OnlineHighScoreThreads, AnotherThreadSeesTheSubmissionRun)
{
    TestSupport::FakeHighScoreService service;
    Kite::HSDB scores;
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    bool release = false;
    // This runs on the submitting thread and holds the submission open until the main thread sets
    // the release flag. Waiting with a condition means that a notification sent early is not lost.
    service.mDuring = [&] {
        std::unique_lock<std::mutex> guard(lock);
        started = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
    };
    std::thread submission([&] { scores.SubmitTable(0, 0, false); });
    {
        std::unique_lock<std::mutex> guard(lock);
        // Waiting for the started flag makes sure the submission is inside the service call;
        // without it, IsIdle could be asked before the submission had begun.
        changed.wait(guard, [&] { return started; });
        EXPECT_FALSE(scores.IsIdle());
        EXPECT_TRUE(scores.IsOnlineAvailable());
        release = true;
        changed.notify_all();
    }
    // The join has to stay outside the block above. The hook needs the mutex to wake up, so
    // joining while the guard still holds it would leave both threads waiting forever.
    submission.join();
    EXPECT_TRUE(scores.IsIdle());
    scores.JoinThreads();
}

} // namespace
