/*
 * Replaces the system's high-score service with one that answers from a script and keeps a single
 * log of the calls. The constructor installs a factory; each service it makes, and each list such
 * a service hands out, holds a reference back to this object and reads the script at the moment of
 * the call. Calls go through Call, which records and then may throw, and submissions pass through
 * Submission first. The object must outlive its services and lists, because even a service's
 * destructor writes to the log.
 */
#pragma once

#include "framework/util/StringUtils.h"
#include "platform/highscores/HighScoreService.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A scripted online high-score service, installed as the system's for the lifetime of the
// object: every service the factory makes answers from this script and writes each call,
// with its arguments, to one record. A name in `mThrowOn` ("Version", "SubmitTable",
// "ErrorNumber", "Item", ...) makes that call throw; `mDuring` runs inside each submission.
class FakeHighScoreService
{
public:
    FakeHighScoreService()
    {
        // The factory captures this object's address, which is why copying is deleted and why the
        // destructor must take the factory out again.
        Platform::SetHighScoreServiceFactoryForTesting(
            [this]() -> std::unique_ptr<Platform::HighScoreService> {
                ++mCreated;
                return std::make_unique<Service>(*this);
            });
    }
    ~FakeHighScoreService() { Platform::SetHighScoreServiceFactoryForTesting(nullptr); }
    FakeHighScoreService(const FakeHighScoreService&) = delete;
    FakeHighScoreService& operator=(const FakeHighScoreService&) = delete;

    // Script.
    std::string mVersion = "1.0.0.1";
    int mErrorNumber = 0;
    std::string mErrorText = "no error";
    // The lists of periods 0 (day), 1 (week), 2 (month) and 3 (all time).
    std::array<std::vector<Platform::HighScoreItem>, 4> mLists;
    // Holds bare method names without arguments; an entry stays in force, so every call of that
    // name throws until it is removed.
    std::vector<std::string> mThrowOn;
    // Throws from the list item of this number (1-based); 0 never.
    int mThrowAtItem = 0;
    // Runs on the thread that submits, before the submission is recorded, which lets a test change
    // the script or look at the caller's state in mid-call.
    std::function<void()> mDuring;

    // Record.
    std::vector<std::string> mCalls;
    int mCreated = 0;
    // Equal to mCreated once all services handed out have been destroyed, which is how a test can
    // find one that was kept too long.
    int mReleased = 0;

private:
    class List final : public Platform::HighScoreList
    {
    public:
        List(FakeHighScoreService& script, int period) : mScript(script), mPeriod(period) {}
        int Count() override
        {
            mScript.Call("Count");
            // Reads the script's list now, not a copy from when the list was asked for, so changes
            // to mLists show at once.
            return static_cast<int>(mScript.mLists[mPeriod].size());
        }
        Platform::HighScoreItem Item(int index) override
        {
            mScript.Call(Kite::FormatString("Item(%d)", index), "Item");
            // Checked after the call was recorded and after mThrowOn, so the failing item still
            // appears in the log.
            if (index == mScript.mThrowAtItem)
                throw Platform::HighScoreServiceError("item unreadable");
            // Items are numbered from 1: with three items, Item(3) reads element 2, and Item(4)
            // makes at() throw std::out_of_range, which is not the service's own error type.
            return mScript.mLists[mPeriod].at(static_cast<size_t>(index - 1));
        }

    private:
        FakeHighScoreService& mScript;
        int mPeriod;
    };

    class Service final : public Platform::HighScoreService
    {
    public:
        explicit Service(FakeHighScoreService& script) : mScript(script) {}
        ~Service() override
        {
            ++mScript.mReleased;
            // Written directly instead of through Call, because an exception leaving a destructor
            // would end the program; "Release" in mThrowOn therefore has no effect.
            mScript.mCalls.push_back("Release");
        }

        std::string Version() override
        {
            mScript.Call("Version");
            return mScript.mVersion;
        }
        void SetGameFolder(const std::string& folder) override
        {
            mScript.Call("SetGameFolder(" + folder + ")", "SetGameFolder");
        }
        void SetCompanyName(const std::string& company) override
        {
            mScript.Call("SetCompanyName(" + company + ")", "SetCompanyName");
        }
        void SubmitTable(const std::string& certificate, int gameID, int count,
                         const std::string& login, const std::string& password) override
        {
            mScript.Submission(Kite::FormatString("SubmitTable(%s,%d,%d,%s,%s)",
                                                  certificate.c_str(), gameID, count, login.c_str(),
                                                  password.c_str()),
                               "SubmitTable");
        }
        // Nothing is posted to the window: the handle and message are only recorded, so a test
        // that needs the completion message must deliver it itself. The message is logged in
        // hexadecimal, 1025 as 0x401.
        void SubmitTableAsync(const std::string& certificate, int gameID, int count,
                              const std::string& login, const std::string& password,
                              Platform::WindowHandle window, uint32_t message) override
        {
            mScript.Submission(Kite::FormatString("SubmitTableAsync(%s,%d,%d,%s,%s,%llu,0x%x)",
                                                  certificate.c_str(), gameID, count, login.c_str(),
                                                  password.c_str(),
                                                  static_cast<unsigned long long>(window), message),
                               "SubmitTableAsync");
        }
        void SubmitScore(const std::string& certificate, int gameID, int table,
                         const std::string& name, int64_t score, const std::string& text,
                         const std::string& login, const std::string& password) override
        {
            // Empty texts leave their commas in place: certificate C, game 7, table 1, name Ann,
            // score 500 and three empty texts give "SubmitScore(C,7,1,Ann,500,,,)". The cast makes
            // the score match %lld on platforms where int64_t is a long.
            mScript.Submission(Kite::FormatString("SubmitScore(%s,%d,%d,%s,%lld,%s,%s,%s)",
                                                  certificate.c_str(), gameID, table, name.c_str(),
                                                  static_cast<long long>(score), text.c_str(),
                                                  login.c_str(), password.c_str()),
                               "SubmitScore");
        }
        void SubmitScoreAsync(const std::string& certificate, int gameID, int table,
                              const std::string& name, int64_t score, const std::string& text,
                              const std::string& login, const std::string& password,
                              Platform::WindowHandle window, uint32_t message) override
        {
            mScript.Submission(
                Kite::FormatString("SubmitScoreAsync(%s,%d,%d,%s,%lld,%s,%s,%s,%llu,0x%x)",
                                   certificate.c_str(), gameID, table, name.c_str(),
                                   static_cast<long long>(score), text.c_str(), login.c_str(),
                                   password.c_str(), static_cast<unsigned long long>(window),
                                   message),
                "SubmitScoreAsync");
        }
        int ErrorNumber() override
        {
            mScript.Call("ErrorNumber");
            // Independent of the thrown errors: a scripted throw does not set this number, so the
            // test chooses the pair of number and text itself.
            return mScript.mErrorNumber;
        }
        std::string ErrorText() override
        {
            mScript.Call("ErrorText");
            return mScript.mErrorText;
        }
        std::unique_ptr<Platform::HighScoreList> DayScores() override { return Scores(0); }
        std::unique_ptr<Platform::HighScoreList> WeekScores() override { return Scores(1); }
        std::unique_ptr<Platform::HighScoreList> MonthScores() override { return Scores(2); }
        std::unique_ptr<Platform::HighScoreList> AllScores() override { return Scores(3); }

    private:
        std::unique_ptr<Platform::HighScoreList> Scores(int period)
        {
            // The order must match both mLists and the numbers passed by the four methods above:
            // WeekScores passes 1, logs kNames[1] and reads mLists[1].
            static const char* const kNames[] = {"DayScores", "WeekScores", "MonthScores",
                                                 "AllScores"};
            // May throw, in which case no list is made.
            mScript.Call(kNames[period]);
            return std::make_unique<List>(mScript, period);
        }

        FakeHighScoreService& mScript;
    };

    // Records the call, then throws when its name is scripted to.
    void Call(const std::string& record, const std::string& name = std::string())
    {
        // Recorded before the throw, so a failed call is still in the log.
        mCalls.push_back(record);
        // Calls with arguments pass their bare name separately, so "Item" in mThrowOn matches the
        // record "Item(2)"; calls without arguments leave the name empty and the record itself
        // serves as the key.
        const std::string& key = name.empty() ? record : name;
        for (const std::string& thrower : mThrowOn)
            if (thrower == key)
                throw Platform::HighScoreServiceError(key + " failed");
    }
    void Submission(const std::string& record, const std::string& name)
    {
        // Runs even when the submission is about to throw. An exception from the action itself
        // leaves the submission unrecorded.
        if (mDuring)
            mDuring();
        Call(record, name);
    }
};

} // namespace TestSupport
