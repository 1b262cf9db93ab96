#pragma once

#include "platform/settings/SettingsStore.h"

#include <iosfwd>
#include <string>

namespace Platform {

// The real settings store: one file per application key under $XDG_CONFIG_HOME/dulcetta3/,
// a text a person can read and edit, rewritten atomically after every change. A damaged or
// unreadable file is reported once in the log and read as empty; it is replaced only when new
// settings are written. A file of the first, hex-encoded form is read and written anew.
class FileSettingsStore final : public SettingsStore
{
public:
    explicit FileSettingsStore(std::string filePath);

    // The file that holds the settings of an application key such as "SOFTWARE\Maker\Game".
    static std::string FileForApplicationKey(const std::string& applicationKey);

    const std::string& FilePath() const { return mFilePath; }
    // The file's text for the current tree.
    std::string Serialise() const;
    // Replaces the tree with the one in `text` (either form); false (and an empty tree) when it
    // is damaged.
    bool Deserialise(const std::string& text);

protected:
    bool Persist() override;

private:
    // The key at `path` with its missing parents, made without persisting; null for no path.
    Key* MakeKey(const std::string& path);
    // The lines after the header of each form; false at the first damaged line.
    bool ReadText(std::istream& in);
    bool ReadOldForm(std::istream& in);

private:
    std::string mFilePath;
};

} // namespace Platform
