/*
 * Keeps the high-score tables, one local and one online list for each table number, both ordered
 * from the highest score down. Local tables are read from and written to XML elements, while
 * online ones are refilled from the high-score service on request. The constructor starts the
 * service and drops it when it fails or its version is refused; the online methods then do nothing
 * or return empty tables. Submissions take their game data from the certificate whose id equals
 * the table number. AddScore is the common way in for single scores, local or fetched, and keeps
 * the order that the other methods rely on.
 */
#include "game/app/HSDB.h"

#include "framework/app/KiteAppBase.h"
#include "framework/util/StringUtils.h"
#include "game/app/LocalDate.h"
#include "game/app/SettingsText.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/highscores/HighScoreService.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <tinyxml2.h>

namespace Kite {

namespace {

// The XML element names of the local tables, indexed by table number. Changing a name or the order
// would make saved scores load into another table or not at all.
const char* const kTableNames[kHighScoreTableCount] = {"CareerMode", "CopyZozu", "RoruzEVeda",
                                                       "VuzevOdado"};
// Applied in AddScore only. A longer table loaded from XML keeps its length until the next score
// is added to it.
constexpr size_t kTableLimit = 99;

// The oldest service version the game speaks to.
const char kLeastServiceVersion[] = "1.0.0.1";

bool IsTable(int table)
{
    return table >= 0 && table < kHighScoreTableCount;
}

// Both versions have the same number of parts and none of the service's is smaller than the
// least version's part in the same place. Parts are compared one by one, so a greater first
// part does not make up for a smaller later one.
bool IsServiceVersionAccepted(const std::string& version)
{
    const std::vector<int> parts = ParseIntList(version.c_str());
    const std::vector<int> least = ParseIntList(kLeastServiceVersion);
    if (parts.size() != least.size())
        return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] < least[i])
            return false;
    return true;
}

// ceil(year / 4) for any year: division truncates towards zero, which is the ceiling for
// negative years.
int64_t QuarterCeiling(int year)
{
    // 2023 gives 505 + 1 = 506 and 2024 gives 506 + 0 = 506, but 2025 gives 507. The leap day of
    // 2024 therefore counts only once the year has changed.
    return year / 4 + (year % 4 > 0 ? 1 : 0);
}

// The age of a date in hours by the high-score lists' own calendar (365-day years, 31-day
// months, a leap day every fourth year), in unsigned 32-bit arithmetic: a date after today
// wraps to a very large age.
uint32_t AgeInHours(const LocalDate& now, const HighScoreData& entry)
{
    // From 28 February to 1 March 2024 this gives 31 * 1 + (1 - 28) = 4 days, so 96 hours,
    // whatever the real length of the month.
    const int64_t days = 365 * (static_cast<int64_t>(now.year) - entry.year) +
                         31 * (static_cast<int64_t>(now.month) - entry.month) +
                         (static_cast<int64_t>(now.day) - entry.day) +
                         (QuarterCeiling(now.year) - QuarterCeiling(entry.year));
    // The wrap is intended: an entry dated tomorrow has -1 days and becomes 4294967272 hours,
    // which no period accepts as recent.
    return 24u * static_cast<uint32_t>(days);
}

} // namespace

// Leaves mService null when no service can be used, which is the state the online methods test
// for. The version is read inside the try block because that call may throw as well. Only
// HighScoreServiceError is caught, so any other exception leaves the constructor.
HSDB::HSDB()
{
    std::unique_ptr<Platform::HighScoreService> service;
    try {
        service = Platform::CreateHighScoreService();
        const std::string version = service ? service->Version() : std::string();
        if (service && !IsServiceVersionAccepted(version)) {
            Platform::DebugOutput(FormatString("The online high-score service's version \"%s\" "
                                               "is refused (least version %s); it is not used\n",
                                               version.c_str(), kLeastServiceVersion));
            service.reset();
        }
    } catch (const Platform::HighScoreServiceError& error) {
        Platform::DebugOutput(FormatString(
            "The online high-score service could not be started (%s); it is not used\n",
            error.what()));
        service.reset();
    }
    // The member is set only at the end, once the service has passed the version check.
    mService = std::move(service);
}

HSDB::~HSDB()
{
    // The threads are joined before the service is destroyed, so that none of them can still be
    // using it.
    JoinThreads();
    mService.reset();
}

bool HSDB::LoadCertificates(const char* path)
{
    tinyxml2::XMLDocument document;
    if (path == nullptr || !XmlLoadDocument(&document, path))
        return false;
    return ReadCertificates(document, path);
}

bool HSDB::ReadCertificates(const tinyxml2::XMLDocument& document, const std::string& source)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    // A document without a root element counts as read and adds no certificates.
    if (root == nullptr)
        return true;
    bool carriesCredentials = false;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("ScoreData");
         element != nullptr; element = element->NextSiblingElement("ScoreData")) {
        auto record = std::make_shared<CertificateData>();
        XmlReadIntIfPresent(element, "id", record->id);
        XmlGetString(element, "gameFolder", &record->gameFolder);
        XmlGetString(element, "companyName", &record->companyName);
        XmlGetString(element, "certificate", &record->certificate);
        XmlReadIntIfPresent(element, "gameID", record->gameID);
        XmlReadIntIfPresent(element, "count", record->count);
        // Credentials are secrets: they live in the player's settings, not in shipped data.
        if (element->Attribute("login") != nullptr || element->Attribute("password") != nullptr)
            carriesCredentials = true;
        // The id makes the settings key: for id 2 the login is read from
        // "HighScoreService\2\login".
        const std::string key = FormatString("HighScoreService\\%d\\", record->id);
        record->login = ReadSettingsText(key + "login");
        record->password = ReadSettingsText(key + "password");
        AddCertificate(std::move(record));
    }
    if (carriesCredentials)
        Platform::DebugOutput("The certificates file " + source +
                              " carries service credentials; they are ignored, the settings "
                              "hold them\n");
    return true;
}

void HSDB::AddCertificate(std::shared_ptr<CertificateData> record)
{
    // A later record with the same id replaces the earlier one. The move is only a cast until the
    // assignment runs, so record->id can still be read for the key.
    if (record != nullptr)
        mCertificates[record->id] = std::move(record);
}

const CertificateData& HSDB::GetCertificate(int id) const
{
    // An unknown id yields this shared default record instead of an error, so callers always get a
    // valid reference. One to a stored record holds only until that id is added again.
    static const CertificateData defaults;
    const auto found = mCertificates.find(id);
    return found != mCertificates.end() ? *found->second : defaults;
}

HighScoreTable HSDB::GetEmptyTable(int online, int table)
{
    (void)online;
    (void)table;
    return HighScoreTable();
}

// Returns the entries from "from" up to but not including "to", with the bounds in either order
// and clamped to the table. For 10 entries, 8 and 20 give entries 8 and 9, and -3 and 4 give
// entries 0 to 3. The result shares its entries with the source table, so a change to one shows in
// both.
HighScoreTable HSDB::GetRange(const HighScoreTable& table, int from, int to)
{
    if (from > to)
        std::swap(from, to);
    if (to < 0)
        return HighScoreTable();
    const int size = static_cast<int>(table.size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, 0, size);
    return HighScoreTable(table.begin() + from, table.begin() + to);
}

// Keeps the entries whose age, in whole units of the period, is 0 or 1. Periods 0, 1 and 2 use
// units of 1, 7 and 31 days; any other value returns the whole table.
HighScoreTable HSDB::GetRecent(const HighScoreTable& table, int period)
{
    uint32_t hoursPerUnit = 0;
    switch (period) {
    case 0:
        hoursPerUnit = 24;
        break;
    case 1:
        hoursPerUnit = 168;
        break;
    case 2:
        hoursPerUnit = 744;
        break;
    default:
        return table;
    }
    // The date is read once, so all entries are measured against the same day even if midnight
    // passes during the loop.
    const LocalDate now = GetLocalDate();
    HighScoreTable recent;
    // The division drops the remainder, so an age just under two units still passes. For the day
    // period, yesterday gives 24 / 24 = 1 and stays, while two days ago gives 2 and is left out.
    // For the week period, 13 days pass (312 / 168 = 1) and 14 do not.
    for (const std::shared_ptr<HighScoreData>& entry : table)
        if (AgeInHours(now, *entry) / hoursPerUnit <= 1)
            recent.push_back(entry);
    return recent;
}

HighScoreTable HSDB::GetScores(int online, int table, int period)
{
    if (online == 1) {
        if (mService == nullptr || !IsTable(table))
            return HighScoreTable();
        // Each online request asks the service anew and waits for it. A negative period makes the
        // fetch return at once, and the table is then returned as last stored.
        FetchOnlineTable(table, period, mService.get());
        return mOnlineTables[table];
    }
    // The online lists are narrowed by the service, the local ones by GetRecent. An "online" value
    // other than 0 or 1 gives an empty table.
    if (online == 0)
        return GetRecent(GetLocalTable(table), period);
    return HighScoreTable();
}

// Sends the table's certificate data to the service. The blocking form then checks the error
// number and, on success, fetches the online table for the period. The asynchronous form passes on
// the main window, or 0 without an application, together with kHighScoreTableSubmitted, and
// neither reads a result nor refreshes the table here.
void HSDB::SubmitTable(int table, int period, bool async)
{
    if (mService == nullptr)
        return;
    // Busy until the call returns, however it ends.
    struct Busy
    {
        std::atomic<bool>& idle;
        explicit Busy(std::atomic<bool>& flag) : idle(flag) { idle = false; }
        ~Busy() { idle = true; }
    } busy(mIdle);
    const CertificateData& record = GetCertificate(table);
    try {
        // The folder and company name are set on the service before each submission, because they
        // come from the certificate and can differ between tables.
        mService->SetGameFolder(record.gameFolder);
        mService->SetCompanyName(record.companyName);
        if (async) {
            mService->SubmitTableAsync(record.certificate, record.gameID, record.count,
                                       record.login, record.password,
                                       gApplication != nullptr ? gApplication->mMainWindow : 0,
                                       Platform::kHighScoreTableSubmitted);
        } else {
            mService->SubmitTable(record.certificate, record.gameID, record.count, record.login,
                                  record.password);
            const int number = mService->ErrorNumber();
            // Numbers below 1 mean success; 1 and above are reported as errors.
            if (number < 1)
                FetchOnlineTable(table, period, mService.get());
            else
                ReportServiceError("table submission", number);
        }
    } catch (const Platform::HighScoreServiceError&) {
        ReportServiceError("table submission");
    }
}

// Follows the same steps as SubmitTable for a single score, but does not touch the idle flag and
// does not fetch the online table afterwards.
void HSDB::SubmitScore(const std::string& name, int score, int table, bool async)
{
    if (mService == nullptr)
        return;
    const CertificateData& record = GetCertificate(table);
    try {
        mService->SetGameFolder(record.gameFolder);
        mService->SetCompanyName(record.companyName);
        if (async) {
            mService->SubmitScoreAsync(record.certificate, record.gameID, table, name, score,
                                       std::string(), record.login, record.password,
                                       gApplication != nullptr ? gApplication->mMainWindow : 0,
                                       Platform::kHighScoreScoreSubmitted);
        } else {
            mService->SubmitScore(record.certificate, record.gameID, table, name, score,
                                  std::string(), record.login, record.password);
            const int number = mService->ErrorNumber();
            if (number >= 1)
                ReportServiceError("score submission", number);
        }
    } catch (const Platform::HighScoreServiceError&) {
        ReportServiceError("score submission");
    }
}

void HSDB::SubmitAllTables()
{
    // Period 3 is none of the day, week and month cases, so each successful submission fetches the
    // full list. The calls block, and the tables go out one after another; a failure reported for
    // one does not stop the next.
    for (int table = 0; table < kHighScoreTableCount; ++table)
        SubmitTable(table, 3, false);
}

// Replaces the stored online table with the service's list for the period; any period above 2
// means all scores. With invalid arguments the stored table stays as it was.
void HSDB::FetchOnlineTable(int table, int period, Platform::HighScoreService* service)
{
    if (!IsTable(table) || period < 0 || service == nullptr)
        return;
    // Cleared before the request, so a failed fetch leaves an empty or partial table, not the
    // scores of an earlier period.
    mOnlineTables[table].clear();
    try {
        std::unique_ptr<Platform::HighScoreList> list;
        switch (period) {
        case 0:
            list = service->DayScores();
            break;
        case 1:
            list = service->WeekScores();
            break;
        case 2:
            list = service->MonthScores();
            break;
        default:
            list = service->AllScores();
            break;
        }
        if (list == nullptr)
            return;
        const int count = list->Count();
        // The service counts its items from 1, so the loop includes the count itself.
        for (int index = 1; index <= count; ++index) {
            const Platform::HighScoreItem item = list->Item(index);
            // The list can hold items of other tables, which are skipped here. AddScore stamps
            // each entry with today's date, so the date of an online entry is the day it was
            // fetched.
            if (item.table == table)
                AddScore(item.name, static_cast<int>(item.score), table, 1);
        }
    } catch (...) {
        // The table keeps what arrived before the failure.
    }
}

// Waits for each running thread. The joinable test is needed because joining a thread twice
// throws, and the list is cleared only afterwards because destroying a joinable std::thread ends
// the program.
void HSDB::JoinThreads()
{
    for (std::thread& thread : mThreads)
        if (thread.joinable())
            thread.join();
    mThreads.clear();
}

bool HSDB::IsOnlineAvailable() const
{
    return mService != nullptr || !mIdle;
}

// Writes the service's error to the log. The caller passes the number if it has already read it;
// otherwise the service is asked. A service must exist when this is called.
void HSDB::ReportServiceError(const char* what, std::optional<int> given)
{
    try {
        const int number = given ? *given : mService->ErrorNumber();
        const std::string text = mService->ErrorText();
        Platform::DebugOutput(FormatString("The online high-score service refused the %s: %d %s\n",
                                           what, number, text.c_str()));
    } catch (const Platform::HighScoreServiceError&) {
        // The service may throw again while it is asked for its error. This runs inside the
        // callers' catch blocks, where a new exception would escape them, so a shorter message is
        // written instead.
        Platform::DebugOutput(FormatString("The online high-score service refused the %s\n", what));
    }
}

bool HSDB::LoadLocalTables(const tinyxml2::XMLElement* highScores)
{
    // A table whose element is missing keeps its present scores; one that is found is replaced,
    // not merged.
    for (int table = 0; table < kHighScoreTableCount; ++table)
        if (const tinyxml2::XMLElement* element =
                highScores->FirstChildElement(kTableNames[table])) {
            mLocalTables[table] = ReadScores(element);
            // The file may list scores in any order, but AddScore finds its place by walking a
            // descending list, so the table is sorted first.
            SortTable(mLocalTables[table]);
        }
    return true;
}

bool HSDB::SaveLocalTables(tinyxml2::XMLElement* highScores) const
{
    // Empty tables get an element too, so that loading the file later clears them. The parent
    // should not hold these elements yet: new ones are added, and loading reads only the first of
    // each name.
    for (int table = 0; table < kHighScoreTableCount; ++table)
        WriteScores(highScores->InsertNewChildElement(kTableNames[table]), mLocalTables[table]);
    return true;
}

void HSDB::AddScore(const std::string& name, int score, int table, int online)
{
    if (!IsTable(table))
        return;
    // Any "online" value other than 1 goes to the local table.
    HighScoreTable& list = online == 1 ? mOnlineTables[table] : mLocalTables[table];
    auto entry = std::make_shared<HighScoreData>();
    entry->playerName = name;
    entry->scores = score;
    const LocalDate today = GetLocalDate();
    entry->day = today.day;
    entry->month = today.month;
    entry->year = today.year;
    auto place = list.begin();
    // The walk stops at the first score that is not higher, so a new entry goes before equal ones.
    // Adding 300 to 500, 300, 200 puts it at index 1, ahead of the older 300.
    while (place != list.end() && (*place)->scores > score)
        ++place;
    list.insert(place, std::move(entry));
    // The table is cut after the insertion, so the lowest entry falls out. A new score below all
    // 99 entries of a full table is inserted last and removed again at once.
    if (list.size() > kTableLimit)
        list.resize(kTableLimit);
}

// Returns the table itself, not a copy, so later changes show through the reference. A number out
// of range gives a shared empty table.
const HighScoreTable& HSDB::GetLocalTable(int table) const
{
    static const HighScoreTable none;
    return IsTable(table) ? mLocalTables[table] : none;
}

void HSDB::ClearLocalTables()
{
    for (HighScoreTable& table : mLocalTables)
        table.clear();
}

void HSDB::ClearOnlineTables()
{
    for (HighScoreTable& table : mOnlineTables)
        table.clear();
}

void HSDB::SortTable(HighScoreTable& table)
{
    // A stable sort keeps equal scores in their order, as moving each entry up past lower
    // scores would, without its quadratic time on a long hand-made table.
    std::stable_sort(table.begin(), table.end(),
                     [](const std::shared_ptr<HighScoreData>& a,
                        const std::shared_ptr<HighScoreData>& b) { return a->scores > b->scores; });
}

void HSDB::SortTableByScore(HighScoreTable& table)
{
    SortTable(table);
}

// Returns the zero-based place of the first entry with this name and score, or -1. As AddScore
// puts a new entry before equal ones, a search right after it finds the new entry, unless the
// limit cut it off.
int HSDB::FindScoreInTable(const HighScoreTable& table, const std::string& name, int score)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]->playerName == name && table[i]->scores == score)
            return static_cast<int>(i);
    return -1;
}

int HSDB::FindScore(const std::string& name, int score, int table, int online) const
{
    // Stricter than AddScore: an "online" value other than 0 or 1 finds nothing instead of meaning
    // the local table.
    if (!IsTable(table) || (online != 0 && online != 1))
        return -1;
    return FindScoreInTable(online == 1 ? mOnlineTables[table] : mLocalTables[table], name, score);
}

// Writes one "Score" element per entry in table order. ReadScores looks for the same attribute
// names, so the two have to be changed together.
void HSDB::WriteScores(tinyxml2::XMLElement* parent, const HighScoreTable& table)
{
    for (const std::shared_ptr<HighScoreData>& entry : table) {
        tinyxml2::XMLElement* score = parent->InsertNewChildElement("Score");
        score->SetAttribute("playerName", entry->playerName.c_str());
        score->SetAttribute("scores", FormatString("%d", entry->scores).c_str());
        score->SetAttribute("day", FormatString("%d", entry->day).c_str());
        score->SetAttribute("month", FormatString("%d", entry->month).c_str());
        score->SetAttribute("year", FormatString("%d", entry->year).c_str());
    }
}

// Builds the entries in file order and leaves the sorting to the caller. An element without
// attributes still gives an entry, with a score of 0 and the other fields at their defaults.
HighScoreTable HSDB::ReadScores(const tinyxml2::XMLElement* parent)
{
    HighScoreTable table;
    for (const tinyxml2::XMLElement* score = parent->FirstChildElement("Score"); score != nullptr;
         score = score->NextSiblingElement("Score")) {
        auto entry = std::make_shared<HighScoreData>();
        entry->scores = XmlReadInt(score, "scores", 0);
        // The attribute is null when it is absent, and a std::string must not be assigned from a
        // null pointer.
        if (const char* name = score->Attribute("playerName"))
            entry->playerName = name;
        // Each pair ties an attribute name to the address of its field, so one call fills all
        // three; a missing attribute leaves its field unchanged.
        for (auto [attribute, field] :
             {std::pair{"day", &entry->day}, std::pair{"month", &entry->month},
              std::pair{"year", &entry->year}})
            XmlReadIntIfPresent(score, attribute, *field);
        table.push_back(std::move(entry));
    }
    return table;
}

} // namespace Kite
