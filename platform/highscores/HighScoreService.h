#pragma once

#include "platform/window/WindowService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Platform {

// The messages an online high-score service posts to the game window when an asynchronous
// submission of a table, or of one score, has ended.
constexpr uint32_t kHighScoreTableSubmitted = 0x8001;
constexpr uint32_t kHighScoreScoreSubmitted = 0x8002;

// A failed call of the online high-score service.
class HighScoreServiceError : public std::runtime_error
{
public:
    explicit HighScoreServiceError(const std::string& what) : std::runtime_error(what) {}
};

// One score as the service lists it.
struct HighScoreItem
{
    std::string name;
    int64_t score = 0;
    int table = 0;
};

// The scores the service answers for one period; items are numbered from 1 to Count().
class HighScoreList
{
public:
    virtual ~HighScoreList() = default;
    virtual int Count() = 0;
    virtual HighScoreItem Item(int index) = 0;
};

// An online high-score service: it takes the game's tables and single scores under the
// credentials of a table and lists the best scores of a day, a week, a month or all time.
// Every call may throw HighScoreServiceError.
class HighScoreService
{
public:
    virtual ~HighScoreService() = default;

    // Dotted numbers, "1.0.0.1".
    virtual std::string Version() = 0;
    virtual void SetGameFolder(const std::string& folder) = 0;
    virtual void SetCompanyName(const std::string& company) = 0;

    virtual void SubmitTable(const std::string& certificate, int gameID, int count,
                             const std::string& login, const std::string& password) = 0;
    // Returns at once; the service posts `message` to `window` when the submission has ended.
    virtual void SubmitTableAsync(const std::string& certificate, int gameID, int count,
                                  const std::string& login, const std::string& password,
                                  WindowHandle window, uint32_t message) = 0;
    virtual void SubmitScore(const std::string& certificate, int gameID, int table,
                             const std::string& name, int64_t score, const std::string& text,
                             const std::string& login, const std::string& password) = 0;
    virtual void SubmitScoreAsync(const std::string& certificate, int gameID, int table,
                                  const std::string& name, int64_t score, const std::string& text,
                                  const std::string& login, const std::string& password,
                                  WindowHandle window, uint32_t message) = 0;

    // The result of the last submission: below 1 is success.
    virtual int ErrorNumber() = 0;
    virtual std::string ErrorText() = 0;

    virtual std::unique_ptr<HighScoreList> DayScores() = 0;
    virtual std::unique_ptr<HighScoreList> WeekScores() = 0;
    virtual std::unique_ptr<HighScoreList> MonthScores() = 0;
    virtual std::unique_ptr<HighScoreList> AllScores() = 0;
};

// The installed online high-score service. None is installed on this system: the answer is
// null, and each call logs one line saying so.
std::unique_ptr<HighScoreService> CreateHighScoreService();

using HighScoreServiceFactory = std::function<std::unique_ptr<HighScoreService>()>;
// Puts a factory of a test's own in place of the system's; an empty one brings it back.
void SetHighScoreServiceFactoryForTesting(HighScoreServiceFactory factory);

} // namespace Platform
