/*
 * Wraps one sorted map of texts. Set, Add and Get can create a key, while Find, Erase and Rename
 * never add to the number of keys.
 */
#include "game/app/ExpPackTool.h"

namespace Kite {

void ExpPackTool::Set(const std::string& key, const std::string& value)
{
    mValues[key] = value;
}

void ExpPackTool::Add(const std::string& key, const std::string& value)
{
    Set(key, value);
}

std::string& ExpPackTool::Get(const std::string& key)
{
    // The caller may write through the reference, which stays valid until this key is erased,
    // renamed or cleared; adding other keys does not move it.
    return mValues[key];
}

std::string ExpPackTool::Find(const std::string& key) const
{
    const auto found = mValues.find(key);
    return found != mValues.end() ? found->second : std::string();
}

void ExpPackTool::Erase(const std::string& key)
{
    mValues.erase(key);
}

std::vector<std::string> ExpPackTool::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(mValues.size());
    for (const auto& [key, value] : mValues)
        keys.push_back(key);
    return keys;
}

void ExpPackTool::Clear()
{
    mValues.clear();
}

bool ExpPackTool::Rename(const std::string& oldKey, const std::string& newKey)
{
    auto old = mValues.find(oldKey);
    // Renaming a key to itself also fails, since the new name is already present.
    if (old == mValues.end() || mValues.count(newKey) != 0)
        return false;
    // A map key cannot be changed in place, so the value is taken out before its entry is erased
    // and then stored under the new name.
    std::string value = std::move(old->second);
    mValues.erase(old);
    mValues.emplace(newKey, std::move(value));
    return true;
}

} // namespace Kite
