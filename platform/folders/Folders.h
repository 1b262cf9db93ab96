#pragma once

#include <string>

namespace Platform {

// The per-user folders of the XDG base-directory rules, each ending in '/' and created on
// demand: $XDG_DATA_HOME (default ~/.local/share) and $XDG_CONFIG_HOME (default ~/.config).
std::string DataHome();
std::string ConfigHome();
// The program's own settings folder: ConfigHome() + "dulcetta3/".
std::string SettingsFolder();
// The folder that stands in for the user's "Saved Games" folder: DataHome() + "Saved Games/".
std::string SavedGamesFolder();

// Creates `path` and every missing parent folder; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);

} // namespace Platform
