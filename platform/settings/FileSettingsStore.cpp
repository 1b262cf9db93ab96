#include "platform/settings/FileSettingsStore.h"

#include "platform/files/AtomicFile.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"

#include <cctype>
#include <sstream>
#include <sys/stat.h>

// File format, one record a line, every name and datum hex-encoded so any byte survives:
//   DULCETTA3-SETTINGS 1
//   K <key path>
//   V <key path> <value name> <type> <data>
// Key paths are written with '\' between components.

namespace Platform {
namespace {

const char kHeader[] = "DULCETTA3-SETTINGS 1";

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2 + 1);
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    // A lone '-' marks the empty text so that every field has at least one character.
    return hex.empty() ? "-" : hex;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string& bytes)
{
    bytes.clear();
    if (hex == "-")
        return true;
    if (hex.empty() || hex.size() % 2 != 0)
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
    if (!Deserialise(text))
        DebugOutput("Settings file " + mFilePath + " is damaged; starting with defaults.");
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
                    path.empty() ? child.mName : path + "\\" + child.mName;
                out << "K " << ToHex(childPath) << '\n';
                for (const auto& [lowerName, entry] : child.mValues) {
                    (void)lowerName;
                    out << "V " << ToHex(childPath) << ' ' << ToHex(entry.first) << ' '
                        << entry.second.mType << ' ' << ToHex(entry.second.mData) << '\n';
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
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return false;
    bool ok = true;
    while (ok && std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, keyHex, nameHex, dataHex, key, name, data, extra;
        uint32_t type = 0;
        fields >> tag >> keyHex;
        ok = FromHex(keyHex, key) && !SplitPath(key).empty();
        if (!ok)
            break;
        if (tag == "K") {
            ok = !(fields >> extra);
            Key* node = &mRoot;
            for (const std::string& part : SplitPath(key)) {
                auto [it, inserted] = node->mChildren.try_emplace(Lower(part));
                if (inserted)
                    it->second.mName = part;
                node = &it->second;
            }
        } else if (tag == "V") {
            ok = static_cast<bool>(fields >> nameHex >> type >> dataHex) && !(fields >> extra) &&
                 FromHex(nameHex, name) && FromHex(dataHex, data);
            Key* node = ok ? FindKey(key) : nullptr;
            ok = ok && node != nullptr;
            if (ok)
                node->mValues[Lower(name)] = {name, Value{type, data}};
        } else {
            ok = false;
        }
    }
    if (!ok)
        mRoot = Key();
    return ok;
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
