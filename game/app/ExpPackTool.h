#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kite {

// The expansion packs' table of level names to the pack files they came from. Only its keys
// are read by the game: they are the pack levels' screen names.
class ExpPackTool
{
public:
    virtual ~ExpPackTool() = default;

    // The key's value becomes `value`; an absent key is created.
    virtual void Set(const std::string& key, const std::string& value);
    virtual void Add(const std::string& key, const std::string& value);
    // An absent key is created with an empty value.
    virtual std::string& Get(const std::string& key);
    // The key's value, empty when it has none; unlike Get it creates no key, whose keys
    // become screen names.
    virtual std::string Find(const std::string& key) const;
    virtual void Erase(const std::string& key);
    // In key order.
    virtual std::vector<std::string> GetKeys() const;
    virtual void Clear();
    // Moves the value of `oldKey` to `newKey` when the old key is present and the new one is
    // not; otherwise nothing changes and the answer is false.
    virtual bool Rename(const std::string& oldKey, const std::string& newKey);

private:
    std::map<std::string, std::string> mValues;
};

} // namespace Kite
