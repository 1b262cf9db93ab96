/*
 * Works out the per-user folders from the environment and creates them on the way. A base folder
 * comes from an XDG variable or, failing that, from a path under the home folder, and the
 * program's own subfolder names are appended to it. The folder getters ignore a failed creation
 * and return the path regardless, so only a direct call of CreateFolders tells whether the folder
 * exists.
 */
#include "platform/folders/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/tmp";
}

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// XDG says a relative value in the variable is invalid and must be ignored.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    std::string folder = (value != nullptr && value[0] == '/')
                             ? std::string(value)
                             : HomeFolder() + "/" + fallbackUnderHome;
    folder = WithSlash(folder);
    CreateFolders(folder);
    return folder;
}

} // namespace

bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    // Each prefix is made in turn: "/a/b/" gives "/a", "/a/b" and "/a/b/". Starting at 1 skips the
    // empty prefix before a leading slash.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir answers for a plain file, so the final stat decides.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string DataHome()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string SettingsFolder()
{
    const std::string folder = ConfigHome() + "dulcetta3/";
    CreateFolders(folder);
    return folder;
}

std::string SavedGamesFolder()
{
    const std::string folder = DataHome() + "Saved Games/";
    CreateFolders(folder);
    return folder;
}

} // namespace Platform
