#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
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

// The tables: 0 "CareerMode", 1 "CopyZozu", 2 "RoruzEVeda", 3 "VuzevOdado".
constexpr int kHighScoreTableCount = 4;

// The game's high-score tables: four local ones, kept in the save-slots file, and four that
// mirror the online high-score service; and the service's certificates.
class HSDB
{
public:
    // Reads the certificates file; false when it does not load.
    bool LoadCertificates(const char* path, bool replace);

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
    std::array<HighScoreTable, kHighScoreTableCount> mLocalTables;
    std::array<HighScoreTable, kHighScoreTableCount> mOnlineTables;
};

} // namespace Kite
