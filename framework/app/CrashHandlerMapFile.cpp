/*
 * Replaces the section:offset addresses of a report with function names and source lines from a
 * linker map file. The map is read line by line into two tables ordered by section and offset, one
 * for symbols and one for line numbers. The report is then scanned for addresses, which are looked
 * up as the last entry at or below them. If no map file can be read, the report stays as it is.
 */
#include "framework/app/CrashHandler.h"

#include "framework/util/StringUtils.h"
#include "platform/crash/SymbolLookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Kite {

namespace {

using MapKey = std::pair<uint32_t, uint32_t>; // section, offset
using SymbolTable = std::map<MapKey, std::string>;
using LineTable = std::map<MapKey, std::pair<std::string, int>>;

// A map file may name anything; past this size the report is left as it stands, so that names
// which themselves look like addresses cannot make it grow without end.
constexpr size_t kMaxReportBytes = 1024 * 1024;
constexpr size_t kMaxMapLine = 4095;

// A position past the end would make substr throw, so it is refused first. A field cut short by
// the end of the text is read from the digits left, and an empty one counts as 0.
bool HexField(const std::string& line, size_t at, size_t length, uint32_t& value)
{
    if (at > line.size())
        return false;
    return CrashHandler::HexStringToInt(line.substr(at, length), value);
}

void ReadSymbolLine(const std::string& line, SymbolTable& symbols)
{
    uint32_t section = 0;
    uint32_t offset = 0;
    // The section fills columns 1 to 4, the offset 6 to 13, and the name starts at 21. ReadMapFile
    // has checked that the line is longer than 22, so line[20] exists.
    if (!HexField(line, 1, 4, section) || !HexField(line, 6, 8, offset) || line[20] != ' ')
        return;
    const size_t blank = line.find(' ', 21);
    if (blank == std::string::npos)
        return;
    symbols[{section, offset}] = line.substr(21, blank - 21);
}

void ReadLineNumbers(const std::string& line, const std::string& source, LineTable& lines)
{
    // An 80-column line holds four groups of 20: number in columns 0 to 5, section from 7, offset
    // from 12. For k = 1 these start at 20, 27 and 32.
    for (size_t k = 0; k < 4; ++k) {
        uint32_t section = 0;
        uint32_t offset = 0;
        if (!HexField(line, 20 * k + 7, 4, section) || !HexField(line, 20 * k + 12, 8, offset))
            continue;
        const int number = ReadLeadingInt(Trim(line.substr(20 * k, 6)));
        lines[{section, offset}] = {source, number};
    }
}

void ReadMapFile(std::istream& in, SymbolTable& symbols, LineTable& lines)
{
    std::string line;
    std::string source;
    bool hasSource = false;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a '\r' is still there; left in place it would
        // upset the exact length test of 80 below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxMapLine)
            line.resize(kMaxMapLine);
        if (line.size() > 22 && line[5] == ':') {
            ReadSymbolLine(line, symbols);
        } else if (line.compare(0, 12, "Line numbers") == 0) {
            const size_t open = line.find('(');
            if (open == std::string::npos)
                continue;
            const size_t close = line.find(')');
            source = line.substr(open + 1, close == std::string::npos || close < open
                                               ? std::string::npos
                                               : close - open - 1);
            hasSource = true;
        } else if (hasSource && line.size() == 80) {
            ReadLineNumbers(line, source, lines);
        }
    }
}

// The entry that holds `key`: the last one not above it, in the same section.
template <typename Table>
typename Table::const_iterator FindHolder(const Table& table, const MapKey& key)
{
    // With entries at 1:10 and 1:40, the key 1:25 finds 1:40 first and steps back to 1:10.
    auto found = table.lower_bound(key);
    if (found == table.end())
        return table.end(); // above every entry: no name
    if (found->first != key) {
        if (found == table.begin())
            return table.end(); // below the first entry: no name either
        --found;
    }
    // A step back can land in the section before; such an entry does not hold the key.
    return found->first.first == key.first ? found : table.end();
}

void ReplaceAddresses(std::string& report, const SymbolTable& symbols, const LineTable& lines)
{
    for (size_t p = 0; p + 4 < report.size() && report.size() < kMaxReportBytes; ++p) {
        if (report[p + 4] != ':')
            continue;
        uint32_t section = 0;
        uint32_t offset = 0;
        if (!HexField(report, p, 4, section) || !HexField(report, p + 5, 8, offset))
            continue;
        const MapKey key{section, offset};
        const auto symbol = FindHolder(symbols, key);
        if (symbol == symbols.end())
            continue;
        std::string text = Platform::DemangleName(symbol->second);
        // Cannot go below zero, since the holder lies in the same section at or below `offset`:
        // 0x1234 in a symbol at 0x1200 gives "+0x34".
        const uint32_t displacement = offset - symbol->first.second;
        if (displacement != 0)
            text += FormatString("+0x%X", displacement);
        const auto line = FindHolder(lines, key);
        if (line != lines.end()) {
            text += FormatString("\r\n    %s line %d +0x%X", line->second.first.c_str(),
                                 line->second.second, offset - line->first.second);
        }
        // 13 is 4 digits, the colon and 8 digits; near the end of the report fewer may be left.
        report.replace(p, std::min<size_t>(13, report.size() - p), text);
    }
}

} // namespace

bool CrashHandler::HexStringToInt(const std::string& text, uint32_t& value)
{
    // An empty text gives true and 0. On a wrong character the digits before it stay in `value`,
    // so callers must look at the result first.
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

void CrashHandler::ApplyMapFile(std::string& report, const std::string& mapFile)
{
    std::ifstream in(mapFile, std::ios::binary);
    if (!in)
        return;
    SymbolTable symbols;
    LineTable lines;
    ReadMapFile(in, symbols, lines);
    ReplaceAddresses(report, symbols, lines);
}

void CrashHandler::ApplyMapFile(std::string& report)
{
    std::vector<std::string> maps;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".map") == 0)
            maps.push_back(name);
    }
    if (maps.empty())
        return;
    // The order of a directory listing is not fixed, so sorting makes the choice repeatable.
    std::sort(maps.begin(), maps.end());
    ApplyMapFile(report, maps.front());
}

} // namespace Kite
