/*
 * Keeps a tree of settings in memory and finds keys by walking down from mRoot one path part at a
 * time, with lower-case names as map keys. Work on the tree runs under mLock, and a change calls
 * Persist before letting go of it, so a derived store writes out exactly the tree that the change
 * left. The lock is recursive because GetString and a Persist that reads the tree take it again.
 * The typed getters and setters go through QueryValue and SetValue, and a key must be created
 * before a value can be set in it.
 */
#include "platform/settings/SettingsStore.h"

#include <cctype>
#include <cstring>

namespace Platform {

std::vector<std::string> SettingsStore::SplitPath(const std::string& key)
{
    std::vector<std::string> parts;
    std::string current;
    // Empty parts are dropped, so "\SOFTWARE//Maker\" gives SOFTWARE and Maker, and a path of
    // separators alone gives no parts.
    for (const char c : key) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

std::string SettingsStore::Lower(const std::string& text)
{
    std::string lower = text;
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char above 0x7F can be.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A path without parts yields the root, so callers that need a named key test SplitPath as well.
// The pointer survives the adding of other keys, since std::map nodes do not move, but not the
// deletion of its key or a parent; hold mLock while using it.
SettingsStore::Key* SettingsStore::FindKey(const std::string& key)
{
    Key* node = &mRoot;
    for (const std::string& part : SplitPath(key)) {
        const auto it = node->mChildren.find(Lower(part));
        if (it == node->mChildren.end())
            return nullptr;
        node = &it->second;
    }
    return node;
}

const SettingsStore::Key* SettingsStore::FindKey(const std::string& key) const
{
    // The shared walk uses find, which adds no missing keys, so a const tree stays unchanged.
    return const_cast<SettingsStore*>(this)->FindKey(key);
}

bool SettingsStore::KeyExists(const std::string& key) const
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return !SplitPath(key).empty() && FindKey(key) != nullptr;
}

bool SettingsStore::CreateKey(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const std::vector<std::string> parts = SplitPath(key);
    if (parts.empty())
        return false;
    Key* node = &mRoot;
    bool created = false;
    for (const std::string& part : parts) {
        // An existing key is left as it is, including the spelling it was first given.
        auto [it, inserted] = node->mChildren.try_emplace(Lower(part));
        if (inserted) {
            it->second.mName = part;
            created = true;
        }
        node = &it->second;
    }
    // Creating a key that already exists succeeds without a call to Persist.
    return !created || Persist();
}

bool SettingsStore::DeleteKey(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    std::vector<std::string> parts = SplitPath(key);
    if (parts.empty())
        return false;
    const std::string leaf = Lower(parts.back());
    parts.pop_back();
    // The walk stops at the parent, because the leaf has to be erased from its parent's map; its
    // whole subtree goes with it.
    Key* parent = &mRoot;
    for (const std::string& part : parts) {
        const auto it = parent->mChildren.find(Lower(part));
        if (it == parent->mChildren.end())
            return false;
        parent = &it->second;
    }
    if (parent->mChildren.erase(leaf) == 0)
        return false;
    return Persist();
}

SettingsResult SettingsStore::QueryValue(const std::string& key, const std::string& name,
                                         uint32_t* type, void* data, uint32_t* size) const
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const Key* node = FindKey(key);
    if (node == nullptr || SplitPath(key).empty())
        return SettingsResult::NotFound;
    const auto it = node->mValues.find(Lower(name));
    if (it == node->mValues.end())
        return SettingsResult::NotFound;
    const Value& value = it->second.second;
    // Set before the size checks, so the caller learns the type even when the answer is MoreData.
    if (type != nullptr)
        *type = value.mType;
    const uint32_t needed = static_cast<uint32_t>(value.mData.size());
    if (data == nullptr) {
        if (size != nullptr)
            *size = needed;
        return SettingsResult::Ok;
    }
    if (size == nullptr)
        return SettingsResult::Failed;
    if (*size < needed) {
        *size = needed;
        return SettingsResult::MoreData;
    }
    std::memcpy(data, value.mData.data(), needed);
    *size = needed;
    return SettingsResult::Ok;
}

bool SettingsStore::SetValue(const std::string& key, const std::string& name, uint32_t type,
                             const void* data, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    Key* node = FindKey(key);
    if (node == nullptr || SplitPath(key).empty() || (data == nullptr && size != 0))
        return false;
    Value value;
    value.mType = type;
    value.mData.assign(static_cast<const char*>(data), size);
    // Overwrites an earlier value whose name differs only in case, and takes over the new spelling
    // too.
    node->mValues[Lower(name)] = {name, std::move(value)};
    return Persist();
}

bool SettingsStore::DeleteValue(const std::string& key, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    Key* node = FindKey(key);
    if (node == nullptr || node->mValues.erase(Lower(name)) == 0)
        return false;
    return Persist();
}

bool SettingsStore::SetDWord(const std::string& key, const std::string& name, uint32_t value)
{
    return SetValue(key, name, kSettingsDWord, &value, sizeof(value));
}

bool SettingsStore::GetDWord(const std::string& key, const std::string& name, uint32_t& value) const
{
    uint32_t type = 0;
    uint32_t raw = 0;
    uint32_t size = sizeof(raw);
    // A value longer than four bytes fails as MoreData; a shorter one passes the query and is
    // caught by the size test.
    if (QueryValue(key, name, &type, &raw, &size) != SettingsResult::Ok || type != kSettingsDWord ||
        size != sizeof(raw))
        return false;
    value = raw;
    return true;
}

bool SettingsStore::SetString(const std::string& key, const std::string& name,
                              const std::string& value)
{
    // Stored with its terminator, as string values conventionally are.
    return SetValue(key, name, kSettingsString, value.c_str(),
                    static_cast<uint32_t>(value.size() + 1));
}

bool SettingsStore::GetString(const std::string& key, const std::string& name,
                              std::string& value) const
{
    // Held across both queries, so the value cannot change size between measuring and copying.
    std::lock_guard<std::recursive_mutex> lock(mLock);
    uint32_t type = 0;
    uint32_t size = 0;
    if (QueryValue(key, name, &type, nullptr, &size) != SettingsResult::Ok ||
        type != kSettingsString)
        return false;
    std::string buffer(size, '\0');
    if (QueryValue(key, name, &type, buffer.data(), &size) != SettingsResult::Ok)
        return false;
    // Cuts at the first terminator: "Anna" is stored as five bytes and comes back as four
    // characters. Without a terminator, find gives npos and the whole buffer is taken.
    const size_t end = buffer.find('\0');
    value = buffer.substr(0, end);
    return true;
}

} // namespace Platform
