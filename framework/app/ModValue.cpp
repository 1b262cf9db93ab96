/*
 * Lets values marked in the source code be changed while the program runs, by reading the source
 * files again. Sites are first announced to a plain list; ReparseModValues moves them into a table
 * keyed by path, scans the files in use and parses the value behind each marker. The value goes
 * into a holder attached to the site, and registering a site is what puts its file in use.
 * Everything shares one state object that has no lock, so calls must not overlap between threads.
 */
#include "framework/app/ModValue.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PathResolver.h"
#include "platform/process/Process.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace Kite {
namespace {

struct ModValueState
{
    // Keyed by source path. Inside each file the sites are ordered by ordinal, and SourceScanner
    // relies on that order to walk them alongside the text.
    std::map<std::string, ModValueFile> mSites;
    // Records announced at static start-up, not yet in the table.
    std::vector<ModValueSite*> mAnnounced;
    // Every holder ever made; they stay for the process's life.
    std::deque<std::unique_ptr<ModValueHolder>> mHolders;
    // Named integer constants a marker may hold; nothing adds to it, so names never resolve.
    std::map<std::string, int> mNamedConstants;
    // The newest modification time seen so far; 0 means that none has been taken yet.
    int64_t mBaseline = 0;
};

// The object is built on first use, so sites can be announced from static initialisers in other
// source files whatever order those run in.
ModValueState& State()
{
    static ModValueState state;
    return state;
}

bool IsLetter(char c)
{
    // The cast is needed because isalpha is undefined for negative char values.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The path part of a site's mark text and its numbers; false when the mark is malformed.
bool SplitSiteMark(const ModValueSite* site, std::string& path, int& ordinal, int& line)
{
    const size_t markLength = std::strlen(kModValueMark);
    if (site == nullptr || site->mMark == nullptr ||
        std::strncmp(site->mMark, kModValueMark, markLength) != 0)
        return false;
    path = site->mMark + markLength;
    return SplitModValueText(path, ordinal, line);
}

// Moves the announced records into the site table.
void TakeAnnouncedSites()
{
    ModValueState& state = State();
    for (ModValueSite* site : state.mAnnounced) {
        std::string path;
        int ordinal = 0;
        int line = 0;
        // Two sites with the same path and ordinal share one entry, and the later one wins.
        // Records with a malformed mark are dropped.
        if (SplitSiteMark(site, path, ordinal, line))
            state.mSites[path].mSites[ordinal] = {site, line};
    }
    state.mAnnounced.clear();
}

void ShowModValueBox(const std::string& title, const std::string& text)
{
    // No owner window: the patcher works whatever the program shows.
    Platform::ShowMessageBox(title, text, Platform::kButtonsOk, Platform::kAnswerOk);
}

// Gives the site the values parsed at its marker.
bool PatchSiteFromText(ModValueSite* site, const char* text)
{
    // The kinds are tried in a fixed order. The integer parser wants the closing parenthesis right
    // after the digits, so "3)" is an integer while "1.5)" fails there and is read as a double.
    std::string stringValue;
    int intValue = 0;
    double doubleValue = 0.0;
    const bool isString = ParseModValueString(text, stringValue);
    const bool isInt = !isString && ParseModValueInt(text, intValue);
    const bool isDouble = !isString && !isInt && ParseModValueDouble(text, doubleValue);
    if (!isString && !isInt && !isDouble)
        return false;
    // A nonzero mUnpatched means the site has no holder yet; registering attaches one for the
    // values below.
    if (site->mUnpatched != 0)
        RegisterModValueSite(site);
    if (ModValueHolder* holder = site->mHolder) {
        // The fields of the other kinds are cleared, so nothing is left from a value of a
        // different kind parsed earlier.
        holder->mDouble = isDouble ? doubleValue : 0.0;
        holder->mInt = isInt ? intValue : 0;
        holder->mString = isString ? stringValue : std::string();
        holder->mHasValue = true;
    }
    return true;
}

// Reads one source file and patches its sites at their markers, skipping string literals and
// comments. False with the error text after an error.
class SourceScanner
{
public:
    // The scanner keeps a reference to the path and iterators into the file's site map, so both
    // must outlive it and the map must not lose those entries during a scan.
    SourceScanner(const std::string& path, ModValueFile& file)
        : mPath(path), mCursor(file.mSites.begin()), mEnd(file.mSites.end())
    {
    }

    // The mode is carried from line to line, which lets strings and comments span several lines.
    // Reaching the end of the file in a mode other than Code is an error.
    bool Scan(std::FILE* input, std::string& error)
    {
        char buffer[8192];
        while (std::fgets(buffer, sizeof(buffer), input) != nullptr) {
            ++mLine;
            std::string line(buffer);
            // Both line-end characters are removed so that the test for a trailing backslash sees
            // the last real character.
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (!ScanLine(line, error))
                return false;
        }
        switch (mMode) {
        case Mode::String:
            return Fail("Error parsing quotes", error);
        case Mode::LineComment:
            return Fail("Error parsing c++ comment", error);
        case Mode::BlockComment:
            return Fail("Error parsing c comment", error);
        case Mode::Code:
            break;
        }
        return true;
    }

private:
    enum class Mode
    {
        Code,
        String,
        LineComment,
        BlockComment
    };

    // Returns false in every case, so callers can report and leave in one statement.
    bool Fail(const char* what, std::string& error) const
    {
        error = FormatString("ERROR in %s on line %d: %s", mPath.c_str(), mLine, what);
        return false;
    }

    static bool EndsWithBackslash(const std::string& line)
    {
        return !line.empty() && line.back() == '\\';
    }

    bool ScanLine(const std::string& line, std::string& error)
    {
        const size_t n = line.size();
        size_t i = 0;
        // This mode is entered only when a line comment ends in a backslash, so the whole line
        // belongs to the comment, and it goes on only if this line ends in one too.
        if (mMode == Mode::LineComment) {
            if (!EndsWithBackslash(line))
                mMode = Mode::Code;
            return true;
        }
        // Cleared after each string and block comment as well, so that the slash closing a comment
        // cannot pair with the next character to open another.
        char previous = 0;
        while (i < n) {
            if (mMode == Mode::String) {
                const size_t close = FindStringEnd(line, i);
                if (close == std::string::npos) {
                    // The string continues on the next line, where the search resumes at the first
                    // character in String mode.
                    if (EndsWithBackslash(line))
                        return true;
                    return Fail("Error parsing quotes", error);
                }
                mMode = Mode::Code;
                previous = 0;
                i = close + 1;
                continue;
            }
            if (mMode == Mode::BlockComment) {
                const size_t close = FindCommentEnd(line, i);
                if (close == std::string::npos)
                    return true;
                mMode = Mode::Code;
                previous = 0;
                i = close + 1;
                continue;
            }
            const char c = line[i];
            if (c == '"') {
                mMode = Mode::String;
                ++i;
                continue;
            }
            if (c == '/' && previous == '/') {
                if (EndsWithBackslash(line))
                    mMode = Mode::LineComment;
                return true;
            }
            if (c == '*' && previous == '/') {
                mMode = Mode::BlockComment;
                ++i;
                continue;
            }
            // Only the marker's value is parsed here; the scan then continues right behind the
            // parenthesis. A string value is therefore walked over again as an ordinary literal,
            // and its contents cannot be taken for markers.
            if (c == '(' && IsMarker(line, i) && !HandleMarker(line.c_str() + i + 1, error))
                return false;
            previous = c;
            ++i;
        }
        return true;
    }

    // The closing quote from `from` on: a quote whose previous character is not a backslash,
    // or is a backslash that itself follows a backslash.
    static size_t FindStringEnd(const std::string& line, size_t from)
    {
        for (size_t j = from; j < line.size(); ++j) {
            if (line[j] != '"')
                continue;
            const bool escaped = j > 0 && line[j - 1] == '\\' && !(j > 1 && line[j - 2] == '\\');
            if (!escaped)
                return j;
        }
        return std::string::npos;
    }

    // The '/' of a "*/" whose '*' lies at `from` or later.
    static size_t FindCommentEnd(const std::string& line, size_t from)
    {
        for (size_t j = from + 1; j < line.size(); ++j) {
            if (line[j] == '/' && line[j - 1] == '*')
                return j;
        }
        return std::string::npos;
    }

    // M( or M1( to M9(, with a character before the M that is not a letter.
    static bool IsMarker(const std::string& line, size_t open)
    {
        // "= M(" is a marker, while "SUM(" is not because a letter stands before the M. The length
        // tests keep the index in range and also rule out a marker at the very start of a line.
        if (open >= 2 && line[open - 1] == 'M')
            return !IsLetter(line[open - 2]);
        if (open >= 3 && line[open - 1] >= '1' && line[open - 1] <= '9' && line[open - 2] == 'M')
            return !IsLetter(line[open - 3]);
        return false;
    }

    bool HandleMarker(const char* value, std::string& error)
    {
        while (mCursor != mEnd && mCursor->second.second < mLine)
            ++mCursor;
        if (mCursor == mEnd || mCursor->second.second != mLine)
            return true;
        ModValueSite* site = mCursor->second.first;
        // Advancing before the parse gives each site to one marker at most.
        ++mCursor;
        if (!PatchSiteFromText(site, value)) {
            error = FormatString("ERROR in %s on line %d.  Parsing Error.", mPath.c_str(), mLine);
            return false;
        }
        return true;
    }

    const std::string& mPath;
    std::map<int, std::pair<ModValueSite*, int>>::iterator mCursor;
    std::map<int, std::pair<ModValueSite*, int>>::iterator mEnd;
    Mode mMode = Mode::Code;
    int mLine = 0;
};

} // namespace

// This is the live table, not a copy. Announced sites appear in it only after ReparseModValues has
// moved them.
std::map<std::string, ModValueFile>& GetModValueSites()
{
    return State().mSites;
}

// Only the pointer is stored and the mark is not read yet. The table keeps the pointer later on,
// so the record must stay alive.
void AddModValueSite(ModValueSite* site)
{
    State().mAnnounced.push_back(site);
}

bool SplitModValueText(std::string& text, int& ordinal, int& line)
{
    if (text.empty())
        return false;
    const size_t last = text.size() - 1;
    size_t i = last;
    bool commaPassed = false;
    while (i > 0) {
        const char c = text[i];
        if (c == ',' && !commaPassed)
            commaPassed = true;
        else if (!IsDigit(c))
            break;
        --i;
    }
    // The first case means that the text does not end in a number, the second that no path is left
    // in front of the numbers.
    if (i == last || i == 0)
        return false;
    // Digits, one comma, digits: each part read like atoi, without sscanf's undefined case for
    // a number beyond the int range, which marks no value.
    const std::string numbers = text.substr(i + 1);
    const size_t comma = numbers.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == numbers.size())
        return false;
    const std::string second = numbers.substr(comma + 1);
    if (!LeadingIntFits(numbers.c_str()) || !LeadingIntFits(second.c_str()))
        return false;
    text.resize(i + 1);
    ordinal = ReadLeadingInt(numbers);
    line = ReadLeadingInt(second);
    return true;
}

// Reads a quoted string with the escapes for quote, backslash, newline and tab; another escape or
// a missing closing quote is a failure. The output is written only on success.
bool ParseModValueString(const char* text, std::string& out)
{
    if (text == nullptr || *text != '"')
        return false;
    std::string value;
    const char* p = text + 1;
    for (;;) {
        const char c = *p++;
        if (c == '\0')
            return false;
        if (c == '"')
            break;
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash just before the terminator lands in the default case, so reading stops there
        // and does not run past the end.
        switch (*p++) {
        case '"':
            value += '"';
            break;
        case '\\':
            value += '\\';
            break;
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        default:
            return false;
        }
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    out = value;
    return true;
}

// Reads a decimal or hexadecimal number that must be followed directly by the closing parenthesis;
// even a space in between is a failure. With no digits at all, as in ")", the result is 0.
bool ParseModValueInt(const char* text, int& out)
{
    if (text == nullptr)
        return false;
    // A name that is not found falls through to the number parsing, which fails on its first
    // character.
    if (IsLetter(*text) || *text == '_') {
        const char* end = text;
        while (IsLetter(*end) || IsDigit(*end) || *end == '_')
            ++end;
        const auto& constants = State().mNamedConstants;
        const auto it = constants.find(std::string(text, end));
        if (it != constants.end()) {
            out = it->second;
            return true;
        }
    }
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Wraps like the 32-bit number it becomes; absurdly long digit runs stay defined.
    uint32_t value = 0;
    // The prefix is looked for at the very start, so hexadecimal takes no sign: "0x1F)" gives 1 *
    // 16 + 15 = 31, while "-0x10)" stops at the x and fails.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        p = text + 2;
        for (;; ++p) {
            const char c = *p;
            int digit = 0;
            if (IsDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
    } else {
        for (; IsDigit(*p); ++p)
            value = value * 10 + static_cast<uint32_t>(*p - '0');
    }
    if (*p != ')') {
        out = 0;
        return false;
    }
    // Negation is done unsigned, where it wraps without undefined behaviour: for "-5)" the
    // difference 4294967291 converts to -5.
    out = static_cast<int>(negative ? 0u - value : value);
    return true;
}

// Accepts a sign, digits, a fraction and a trailing f, but no exponent. "-2.5f)" builds 2, adds 5
// * 0.1, passes the f and returns -2.5.
bool ParseModValueDouble(const char* text, double& out)
{
    if (text == nullptr)
        return false;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    double value = 0.0;
    for (; IsDigit(*p); ++p)
        value = value * 10.0 + (*p - '0');
    if (*p == '.') {
        double weight = 0.1;
        for (++p; IsDigit(*p); ++p) {
            value += (*p - '0') * weight;
            weight /= 10.0;
        }
    }
    if (*p == 'f')
        ++p;
    if (*p != ')') {
        out = 0.0;
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// Marks the site's file as used, which is the condition for ReparseModValues to read it. A site
// with a malformed mark still gets a holder, but no file is marked for it.
ModValueHolder* RegisterModValueSite(ModValueSite* site)
{
    std::string path;
    int ordinal = 0;
    int line = 0;
    if (SplitSiteMark(site, path, ordinal, line))
        State().mSites[path].mUsed = true;
    return PatchModValueSite(site);
}

// Every call makes a new holder and points the site at it. Earlier holders are kept, so pointers
// already given out stay valid.
ModValueHolder* PatchModValueSite(ModValueSite* site)
{
    ModValueState& state = State();
    state.mHolders.push_back(std::make_unique<ModValueHolder>());
    ModValueHolder* holder = state.mHolders.back().get();
    // The record is ordinary writable data: a plain write attaches the holder.
    site->mUnpatched = 0;
    site->mHolder = holder;
    return holder;
}

// True means that at least one used file was newer than the baseline and all of them parsed. The
// values are patched before that is decided, so the warning about missing changes does not mean
// that the sites were left alone.
bool ReparseModValues()
{
    ModValueState& state = State();
    // The first comparison is against the executable: a source file counts as changed when it is
    // newer than the running program.
    if (state.mBaseline == 0)
        state.mBaseline = GetFileModifiedTime(Platform::ExecutablePath());
    TakeAnnouncedSites();

    bool changed = false;
    std::string parsed;
    for (auto& [path, file] : state.mSites) {
        if (!file.mUsed)
            continue;
        const int64_t modified = GetFileModifiedTime(path);
        // The baseline rises during the loop. From 100, files dated 120 and 110 leave it at 120
        // with changed set by the first; a second call without further edits then finds nothing
        // newer.
        if (modified > state.mBaseline) {
            state.mBaseline = modified;
            changed = true;
        }
        if (!parsed.empty())
            parsed += "\r\n  ";
        parsed += path;

        std::FILE* input = Platform::OpenFile(path, "r");
        if (input == nullptr) {
            ShowModValueBox("MODVAL ERROR!", "ERROR: Unable to open " + path + " for reparsing.");
            // The first file that fails ends the run; values already patched from earlier files
            // stay in place.
            return false;
        }
        std::string error;
        SourceScanner scanner(path, file);
        const bool ok = scanner.Scan(input, error);
        // The file is closed before the result is looked at, so the error path does not leak it.
        std::fclose(input);
        if (!ok) {
            ShowModValueBox("MODVAL ERROR", error);
            return false;
        }
    }
    if (changed)
        return true;
    ShowModValueBox("MODVAL WARNING!", "WARNING: No file changes detected.  Files parsed: \r\n  " +
                                           (parsed.empty() ? std::string("none") : parsed));
    return false;
}

// The holders are kept on purpose of the pointers in site records, which still refer to them after
// the table is emptied.
void ResetModValuesForTesting()
{
    ModValueState& state = State();
    state.mSites.clear();
    state.mAnnounced.clear();
    state.mBaseline = 0;
}

} // namespace Kite
