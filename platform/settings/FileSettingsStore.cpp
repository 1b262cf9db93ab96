#include "platform/settings/FileSettingsStore.h"

#include "platform/files/AtomicFile.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <sstream>
#include <sys/stat.h>

// The file is text a person can read and edit, in an order that does not change between
// writes (keys and values sorted by their lower-case names):
//   DULCETTA3-SETTINGS 2
//   [SOFTWARE/Maker/Game]
//   "Windowed" = dword 1
//   "Name" = text "Anna"
//   "Blob" = binary 00ff
//   "Odd" = type 7 0a0b
// One section per key path ('/' between its names), one line per value of that key. Names and
// texts are quoted, with \\, \", \n, \r, \t and \xHH for the other bytes outside printable
// ASCII; a text value is stored with its terminator, which the file leaves out. A value the
// short forms cannot hold exactly is written as its type number and its bytes in hex. Blank
// lines and lines starting with '#' are skipped. The first form of the file (every name and
// datum hex-encoded, header "DULCETTA3-SETTINGS 1") is still read, and written anew at once.

namespace Platform {
namespace {

const char kHeader[] = "DULCETTA3-SETTINGS 2";
const char kOldHeader[] = "DULCETTA3-SETTINGS 1";

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string& bytes)
{
    bytes.clear();
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// The first form wrote "-" for an empty field.
bool FromOldHex(const std::string& hex, std::string& bytes)
{
    if (hex == "-") {
        bytes.clear();
        return true;
    }
    return !hex.empty() && FromHex(hex, bytes);
}

// `text` with the escapes of the file; `special` names one more byte to escape.
std::string Escape(const std::string& text, char special)
{
    std::string out;
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"')
            out += "\\\"";
        else if (b < 0x20 || b >= 0x7f || c == special)
            out += "\\x" + ToHex(std::string(1, c));
        else
            out += c;
    }
    return out;
}

std::string Quoted(const std::string& text)
{
    return '"' + Escape(text, '"') + '"';
}

// Reads escaped text from `line` at `pos` up to the byte `end` (not included), leaving `pos`
// after it; false at a broken escape or when `end` never comes. With `keepOddBackslash` a
// backslash that begins no escape is kept as it stands (a key path written by hand with '\'
// between its names).
bool Unescape(const std::string& line, size_t& pos, char end, std::string& text,
              bool keepOddBackslash = false)
{
    text.clear();
    while (pos < line.size() && line[pos] != end) {
        char c = line[pos++];
        if (c == '\\') {
            if (pos >= line.size())
                return false;
            const char code = line[pos++];
            if (code == 'n')
                c = '\n';
            else if (code == 'r')
                c = '\r';
            else if (code == 't')
                c = '\t';
            else if (code == '\\' || code == '"')
                c = code;
            else if (code == 'x' && pos + 2 <= line.size() && HexDigit(line[pos]) >= 0 &&
                     HexDigit(line[pos + 1]) >= 0) {
                c = static_cast<char>(HexDigit(line[pos]) * 16 + HexDigit(line[pos + 1]));
                pos += 2;
            } else if (keepOddBackslash) {
                --pos;
            } else {
                return false;
            }
        }
        text += c;
    }
    if (pos >= line.size())
        return false;
    ++pos;
    return true;
}

void SkipSpaces(const std::string& line, size_t& pos)
{
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
}

// The next word of `line` from `pos`, up to a space or the end.
std::string Word(const std::string& line, size_t& pos)
{
    SkipSpaces(line, pos);
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ')
        ++pos;
    return line.substr(start, pos - start);
}

// The value part of a line: its type word and the rest.
std::string FormatValue(uint32_t type, const std::string& data)
{
    if (type == kSettingsDWord && data.size() == sizeof(uint32_t)) {
        uint32_t number = 0;
        std::memcpy(&number, data.data(), sizeof(number));
        return "dword " + std::to_string(number);
    }
    if (type == kSettingsString && !data.empty() && data.back() == '\0')
        return "text " + Quoted(data.substr(0, data.size() - 1));
    const std::string hex = data.empty() ? std::string() : ' ' + ToHex(data);
    if (type == kSettingsBinary)
        return "binary" + hex;
    return "type " + std::to_string(type) + hex;
}

bool ParseNumber(const std::string& word, uint32_t& number)
{
    if (word.empty() || word.size() > 10 ||
        word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::stoull(word);
    if (value > 0xFFFFFFFFull)
        return false;
    number = static_cast<uint32_t>(value);
    return true;
}

// The value part of a line from `pos` to its end.
bool ParseValue(const std::string& line, size_t pos, uint32_t& type, std::string& data)
{
    const std::string kind = Word(line, pos);
    bool ok = true;
    if (kind == "dword") {
        type = kSettingsDWord;
        uint32_t number = 0;
        ok = ParseNumber(Word(line, pos), number);
        data.assign(reinterpret_cast<const char*>(&number), sizeof(number));
    } else if (kind == "text") {
        type = kSettingsString;
        SkipSpaces(line, pos);
        ok = pos < line.size() && line[pos++] == '"' && Unescape(line, pos, '"', data);
        data += '\0';
    } else if (kind == "binary") {
        type = kSettingsBinary;
        ok = FromHex(Word(line, pos), data);
    } else if (kind == "type") {
        ok = ParseNumber(Word(line, pos), type) && FromHex(Word(line, pos), data);
    } else {
        ok = false;
    }
    SkipSpaces(line, pos);
    return ok && pos == line.size();
}

} // namespace

FileSettingsStore::FileSettingsStore(std::string filePath) : mFilePath(std::move(filePath))
{
    struct stat info;
    if (stat(mFilePath.c_str(), &info) != 0)
        return; // no settings yet
    std::string text;
    if (!ReadWholeFile(mFilePath, text)) {
        DebugOutput("Settings file " + mFilePath + " cannot be read; starting with defaults.");
        return;
    }
    if (!Deserialise(text)) {
        DebugOutput("Settings file " + mFilePath + " is damaged; starting with defaults.");
        return;
    }
    // A file of the first form is written anew in the text form once.
    if (text.compare(0, sizeof(kOldHeader) - 1, kOldHeader) == 0)
        Persist();
}

std::string FileSettingsStore::FileForApplicationKey(const std::string& applicationKey)
{
    std::string name;
    for (const std::string& part : SplitPath(applicationKey)) {
        if (!name.empty())
            name += '.';
        for (const char c : Lower(part)) {
            const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            name += plain ? c : '_';
        }
    }
    if (name.empty())
        name = "default";
    return SettingsFolder() + name + ".settings";
}

std::string FileSettingsStore::Serialise() const
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    std::ostringstream out;
    out << kHeader << '\n';
    struct Walker
    {
        std::ostringstream& out;
        void Walk(const Key& key, const std::string& path)
        {
            for (const auto& [lower, child] : key.mChildren) {
                (void)lower;
                const std::string childPath =
                    path.empty() ? Escape(child.mName, ']') : path + '/' + Escape(child.mName, ']');
                out << '[' << childPath << "]\n";
                for (const auto& [lowerName, entry] : child.mValues) {
                    (void)lowerName;
                    out << Quoted(entry.first) << " = "
                        << FormatValue(entry.second.mType, entry.second.mData) << '\n';
                }
                Walk(child, childPath);
            }
        }
    };
    Walker{out}.Walk(mRoot, "");
    return out.str();
}

bool FileSettingsStore::Deserialise(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mRoot = Key();
    std::istringstream in(text);
    std::string header;
    bool ok = false;
    if (std::getline(in, header)) {
        if (header == kHeader)
            ok = ReadText(in);
        else if (header == kOldHeader)
            ok = ReadOldForm(in);
    }
    if (!ok)
        mRoot = Key();
    return ok;
}

SettingsStore::Key* FileSettingsStore::MakeKey(const std::string& path)
{
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty())
        return nullptr;
    Key* node = &mRoot;
    for (const std::string& part : parts) {
        auto [it, inserted] = node->mChildren.try_emplace(Lower(part));
        if (inserted)
            it->second.mName = part;
        node = &it->second;
    }
    return node;
}

bool FileSettingsStore::ReadText(std::istream& in)
{
    Key* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        // Lines may be indented, and a file saved by a Windows editor ends them with "\r\n".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t pos = 0;
        SkipSpaces(line, pos);
        if (pos == line.size() || line[pos] == '#')
            continue;
        std::string first;
        if (line[pos++] == '[') {
            if (!Unescape(line, pos, ']', first, true))
                return false;
            SkipSpaces(line, pos);
            if (pos != line.size())
                return false;
            current = MakeKey(first);
            if (current == nullptr)
                return false;
            continue;
        }
        std::string data;
        uint32_t type = 0;
        if (current == nullptr || line[pos - 1] != '"' || !Unescape(line, pos, '"', first))
            return false;
        SkipSpaces(line, pos);
        if (pos >= line.size() || line[pos++] != '=' || !ParseValue(line, pos, type, data))
            return false;
        current->mValues[Lower(first)] = {first, Value{type, data}};
    }
    return true;
}

bool FileSettingsStore::ReadOldForm(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, keyHex, nameHex, dataHex, key, name, data, extra;
        uint32_t type = 0;
        fields >> tag >> keyHex;
        if (!FromOldHex(keyHex, key) || SplitPath(key).empty())
            return false;
        if (tag == "K") {
            if (fields >> extra)
                return false;
            MakeKey(key);
        } else if (tag == "V") {
            const bool ok = static_cast<bool>(fields >> nameHex >> type >> dataHex) &&
                            !(fields >> extra) && FromOldHex(nameHex, name) &&
                            FromOldHex(dataHex, data);
            Key* node = ok ? FindKey(key) : nullptr;
            if (node == nullptr)
                return false;
            node->mValues[Lower(name)] = {name, Value{type, data}};
        } else {
            return false;
        }
    }
    return true;
}

bool FileSettingsStore::Persist()
{
    if (!WriteFileAtomically(mFilePath, Serialise())) {
        DebugOutput("Settings could not be written to " + mFilePath);
        return false;
    }
    return true;
}

} // namespace Platform
