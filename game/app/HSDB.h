#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Platform {
class HighScoreService;
}

namespace Kite {

// One high-score entry.
struct HighScoreData
{
    std::string playerName;
    int scores = 0;
    int day = 1;
    int month = 1;
    int year = 2008;
};

using HighScoreTable = std::vector<std::shared_ptr<HighScoreData>>;

// The online service's credentials of one table.
struct CertificateData
{
    int id = 0; // the table number
    std::string gameFolder;
    std::string companyName;
    std::string certificate;
    int gameID = 2055;
    int count = 100;
    std::string login;
    std::string password;
};

// The tables: 0 "CareerMode", 1 "CopyZozu", 2 "RoruzEVeda", 3 "VuzevOdado".
constexpr int kHighScoreTableCount = 4;

// The game's high-score tables: four local ones, kept in the save-slots file, and four that
// mirror the online high-score service; the service's certificates; and the service itself
// when one is installed.
class HSDB
{
public:
    // Creates the online service; one that is missing, fails or is older than 1.0.0.1 leaves
    // the database with its local tables only.
    HSDB();
    // Joins the submission threads, then releases the service.
    ~HSDB();
    HSDB(const HSDB&) = delete;
    HSDB& operator=(const HSDB&) = delete;

    // Reads the certificates file; false when it does not load. The credentials of each table
    // come from the settings "HighScoreService\<id>\login" and "...\password".
    bool LoadCertificates(const char* path);
    // The "ScoreData" children of the document's root, in order; `source` names the file in
    // the warning about credentials the file carries. True.
    bool ReadCertificates(const tinyxml2::XMLDocument& document, const std::string& source);
    // A later record of an id replaces the earlier one. Nothing for null.
    void AddCertificate(std::shared_ptr<CertificateData> record);
    // The record of the table, or one with the defaults.
    const CertificateData& GetCertificate(int id) const;

    // Replaces each local table whose element is present by its scores, sorted; true.
    bool LoadLocalTables(const tinyxml2::XMLElement* highScores);
    // Appends the four table elements, in table order; true.
    bool SaveLocalTables(tinyxml2::XMLElement* highScores) const;

    // An entry dated today, above older equal scores, in the online table when online is 1,
    // else the local one; a table is cut to 99 entries. Nothing for a table outside 0 to 3.
    void AddScore(const std::string& name, int score, int table, int online);
    // An empty list for other numbers.
    const HighScoreTable& GetLocalTable(int table) const;
    void ClearLocalTables();
    void ClearOnlineTables();
    void ClearCareerTable() { mLocalTables[0].clear(); }
    void ClearCopyZozuTable() { mLocalTables[1].clear(); }
    void ClearRoruzEVedaTable() { mLocalTables[2].clear(); }
    void ClearVuzevOdadoTable() { mLocalTables[3].clear(); }
    static HighScoreTable GetEmptyTable(int online, int table);
    // Entries from..to-1 after swapping bounds given in the wrong order and clamping both to
    // the table; empty when the larger bound is negative.
    static HighScoreTable GetRange(const HighScoreTable& table, int from, int to);
    // The entries dated within the last day (period 0), week (1) or 31-day month (2); any other
    // period keeps every entry. Future dates are dropped.
    static HighScoreTable GetRecent(const HighScoreTable& table, int period);
    // Online 1: the service's table, fetched now (empty without a service); online 0: the recent
    // entries of the local table; empty for other values.
    HighScoreTable GetScores(int online, int table, int period);

    // Each does nothing without a service. A synchronous table submission that succeeds
    // refreshes that online table; an asynchronous one reports to the main window.
    void SubmitTable(int table, int period, bool async);
    void SubmitScore(const std::string& name, int score, int table, bool async);
    void SubmitAll() { SubmitAllTables(); }
    // The four tables, synchronously, with the all-time list.
    void SubmitAllTables();
    // Fills the online table with the service's scores of that table for the period; a failing
    // service leaves it as far as it was filled.
    void FetchOnlineTable(int table, int period, Platform::HighScoreService* service);
    // Waits for every submission thread and forgets it.
    void JoinThreads();
    // True with a service, or while a table submission runs.
    bool IsOnlineAvailable() const;
    // False while a table submission runs.
    bool IsIdle() const { return mIdle; }

    // Highest score first; equal scores keep their order.
    static void SortTable(HighScoreTable& table);
    static void SortTableByScore(HighScoreTable& table);
    // The index of the first entry with exactly that name and score; -1 when none.
    static int FindScoreInTable(const HighScoreTable& table, const std::string& name, int score);
    // In the local (online 0) or online (1) table; -1 for other values.
    int FindScore(const std::string& name, int score, int table, int online) const;
    // One "Score" child per entry, in list order.
    static void WriteScores(tinyxml2::XMLElement* parent, const HighScoreTable& table);
    // One new entry per "Score" child, in document order.
    static HighScoreTable ReadScores(const tinyxml2::XMLElement* parent);

private:
    // Logs the service's account of a failed submission: its error number (read now unless
    // given) and text. Reading them may fail in turn.
    void ReportServiceError(const char* what, std::optional<int> number = std::nullopt);

    std::array<HighScoreTable, kHighScoreTableCount> mLocalTables;
    std::array<HighScoreTable, kHighScoreTableCount> mOnlineTables;
    std::map<int, std::shared_ptr<CertificateData>> mCertificates;
    std::unique_ptr<Platform::HighScoreService> mService;
    std::vector<std::thread> mThreads;
    std::atomic<bool> mIdle{true};
};

} // namespace Kite
