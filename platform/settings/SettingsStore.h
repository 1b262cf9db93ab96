#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// Value types, numbered as the settings callers expect them.
enum SettingsValueType : uint32_t
{
    kSettingsString = 1,
    kSettingsBinary = 3,
    kSettingsDWord = 4,
};

enum class SettingsResult
{
    Ok,
    NotFound,
    // The caller's buffer is too small; the needed size is reported.
    MoreData,
    Failed,
};

// A tree of keys, each with sub-keys and typed values, addressed by paths such as
// "SOFTWARE\Maker\Game\Test3D" ('\' or '/' separate, names compare without regard to case).
// This class holds the tree in memory; derived stores persist it after every change.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    bool KeyExists(const std::string& key) const;
    // Creates the key and its missing parents.
    bool CreateKey(const std::string& key);
    // Removes the key with everything below it.
    bool DeleteKey(const std::string& key);

    // `size` is in/out: the buffer size going in, the value's size coming out. A null `data`
    // only asks for the type and size.
    SettingsResult QueryValue(const std::string& key, const std::string& name, uint32_t* type,
                              void* data, uint32_t* size) const;
    // The key must exist (open it or create it first).
    bool SetValue(const std::string& key, const std::string& name, uint32_t type, const void* data,
                  uint32_t size);
    bool DeleteValue(const std::string& key, const std::string& name);

    bool SetDWord(const std::string& key, const std::string& name, uint32_t value);
    bool GetDWord(const std::string& key, const std::string& name, uint32_t& value) const;
    bool SetString(const std::string& key, const std::string& name, const std::string& value);
    bool GetString(const std::string& key, const std::string& name, std::string& value) const;

protected:
    struct Value
    {
        uint32_t mType = kSettingsBinary;
        std::string mData;
    };
    struct Key
    {
        std::string mName;                                            // as first written
        std::map<std::string, Key> mChildren;                         // by lower-case name
        std::map<std::string, std::pair<std::string, Value>> mValues; // lower-case -> name, value
    };

    // Called with the lock held after every change; false makes the change report failure.
    virtual bool Persist() { return true; }

    static std::vector<std::string> SplitPath(const std::string& key);
    static std::string Lower(const std::string& text);
    Key* FindKey(const std::string& key);
    const Key* FindKey(const std::string& key) const;

    Key mRoot;
    mutable std::recursive_mutex mLock;
};

} // namespace Platform
