#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Kite {

// Marked constants: a constant in the game's source written inside a marker (M(...), or M1(...)
// to M9(...)) owns a site record; the developer key Alt+R re-reads the source files of the
// marked constants that have run and patches the values now written there into the running
// program, so numbers and texts can be tuned without rebuilding.

// The values last parsed for one marked constant. Made when its site is patched; it lives as
// long as the process.
struct ModValueHolder
{
    bool mHasValue = false;
    int mInt = 0;
    double mDouble = 0.0;
    std::string mString;
};

// One marker's record: whether it is still unpatched, its holder once patched, and its mark
// text: "KITEMODVAL", the source file's path (which must not end in a digit) and
// "ordinal,line" (the ordinal orders the sites of one file in source order).
struct ModValueSite
{
    uint8_t mUnpatched = 1;
    ModValueHolder* mHolder = nullptr;
    const char* mMark = nullptr;
};

// The characters that begin every mark text.
constexpr const char* kModValueMark = "KITEMODVAL";

// The sites of one source file, by ordinal: the record and its line number.
struct ModValueFile
{
    bool mUsed = false;
    std::map<int, std::pair<ModValueSite*, int>> mSites;
};

// The site table: source path (as in the mark text) to its file entry, in path order.
std::map<std::string, ModValueFile>& GetModValueSites();

// A marker's record announces itself here at static start-up; the first reparse takes every
// announced record into the site table (in place of scanning the program's memory).
void AddModValueSite(ModValueSite* site);

// Re-reads every used source file and patches its sites. True when some used file is newer
// than the last one seen (the program file at first); false after an error or when nothing
// changed, each with a message box.
bool ReparseModValues();

// Marks the site's source file as used and patches the site.
ModValueHolder* RegisterModValueSite(ModValueSite* site);
// Attaches a new holder to the site.
ModValueHolder* PatchModValueSite(ModValueSite* site);

// Splits "path" + "ordinal,line": `text` keeps the path. False when the text does not end in
// two such numbers after a path.
bool SplitModValueText(std::string& text, int& ordinal, int& line);

// The value parsers, each given the text after the marker's '('.
// A double-quoted text with the escapes \" \\ \n and \t.
bool ParseModValueString(const char* text, std::string& out);
// A named constant, or a decimal (optionally negative) or 0x hexadecimal number, then ')'.
bool ParseModValueInt(const char* text, int& out);
// An optionally negative decimal number with an optional fraction, then ')' or "f)".
bool ParseModValueDouble(const char* text, double& out);

// Forgets every site, announcement and holder and the baseline time (for tests).
void ResetModValuesForTesting();

} // namespace Kite
