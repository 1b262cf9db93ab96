#include "game/app/HSDB.h"

#include "framework/resources/StringUtils.h"
#include "game/app/LocalDate.h"

#include <algorithm>
#include <tinyxml2.h>

namespace Kite {

namespace {

const char* const kTableNames[kHighScoreTableCount] = {"CareerMode", "CopyZozu", "RoruzEVeda",
                                                       "VuzevOdado"};
constexpr size_t kTableLimit = 99;

bool IsTable(int table)
{
    return table >= 0 && table < kHighScoreTableCount;
}

} // namespace

bool HSDB::LoadCertificates(const char* path, bool replace)
{
    (void)path;
    (void)replace;
    return false;
}

bool HSDB::LoadLocalTables(const tinyxml2::XMLElement* highScores)
{
    for (int table = 0; table < kHighScoreTableCount; ++table)
        if (const tinyxml2::XMLElement* element =
                highScores->FirstChildElement(kTableNames[table])) {
            mLocalTables[table] = ReadScores(element);
            SortTable(mLocalTables[table]);
        }
    return true;
}

bool HSDB::SaveLocalTables(tinyxml2::XMLElement* highScores) const
{
    for (int table = 0; table < kHighScoreTableCount; ++table)
        WriteScores(highScores->InsertNewChildElement(kTableNames[table]), mLocalTables[table]);
    return true;
}

void HSDB::AddScore(const std::string& name, int score, int table, int online)
{
    if (!IsTable(table))
        return;
    HighScoreTable& list = online == 1 ? mOnlineTables[table] : mLocalTables[table];
    auto entry = std::make_shared<HighScoreData>();
    entry->playerName = name;
    entry->scores = score;
    const LocalDate today = GetLocalDate();
    entry->day = today.day;
    entry->month = today.month;
    entry->year = today.year;
    auto place = list.begin();
    while (place != list.end() && (*place)->scores > score)
        ++place;
    list.insert(place, std::move(entry));
    if (list.size() > kTableLimit)
        list.resize(kTableLimit);
}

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

int HSDB::FindScoreInTable(const HighScoreTable& table, const std::string& name, int score)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]->playerName == name && table[i]->scores == score)
            return static_cast<int>(i);
    return -1;
}

int HSDB::FindScore(const std::string& name, int score, int table, int online) const
{
    if (!IsTable(table) || (online != 0 && online != 1))
        return -1;
    return FindScoreInTable(online == 1 ? mOnlineTables[table] : mLocalTables[table], name, score);
}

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

HighScoreTable HSDB::ReadScores(const tinyxml2::XMLElement* parent)
{
    HighScoreTable table;
    for (const tinyxml2::XMLElement* score = parent->FirstChildElement("Score"); score != nullptr;
         score = score->NextSiblingElement("Score")) {
        auto entry = std::make_shared<HighScoreData>();
        entry->scores = ReadLeadingInt(score->Attribute("scores"));
        if (const char* name = score->Attribute("playerName"))
            entry->playerName = name;
        for (auto [attribute, field] :
             {std::pair{"day", &entry->day}, std::pair{"month", &entry->month},
              std::pair{"year", &entry->year}})
            if (const char* text = score->Attribute(attribute))
                *field = ReadLeadingInt(text);
        table.push_back(std::move(entry));
    }
    return table;
}

} // namespace Kite
