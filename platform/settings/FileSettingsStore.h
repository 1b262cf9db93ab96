#pragma once

#include "platform/settings/SettingsStore.h"

namespace Platform {

// The real settings store: one file per application key under $XDG_CONFIG_HOME/dulcetta3/,
// rewritten atomically after every change. A damaged or unreadable file is reported once in
// the log and read as empty; it is replaced only when new settings are written.
class FileSettingsStore final : public SettingsStore
{
public:
    explicit FileSettingsStore(std::string filePath);

    // The file that holds the settings of an application key such as "SOFTWARE\Maker\Game".
    static std::string FileForApplicationKey(const std::string& applicationKey);

    const std::string& FilePath() const { return mFilePath; }
    // The file's text for the current tree.
    std::string Serialise() const;
    // Replaces the tree with the one in `text`; false (and an empty tree) when it is damaged.
    bool Deserialise(const std::string& text);

protected:
    bool Persist() override;

private:
    std::string mFilePath;
};

} // namespace Platform
