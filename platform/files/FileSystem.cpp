#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

FileStatus GetFileStatus(const std::string& path)
{
    FileStatus status;
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0)
        return status;
    status.exists = true;
    status.isRegularFile = S_ISREG(info.st_mode);
    status.isFolder = S_ISDIR(info.st_mode);
    status.modifiedSeconds = static_cast<int64_t>(info.st_mtime);
    return status;
}

bool RemoveFolderTree(const std::string& folder)
{
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    DIR* dir = opendir(prefix.c_str());
    if (dir == nullptr)
        return false;
    bool ok = true;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string child = prefix + name;
        struct stat info;
        if (lstat(child.c_str(), &info) != 0) {
            ok = false;
            continue;
        }
        // lstat reports a link as a link, so a link to a folder is unlinked, not entered.
        if (S_ISDIR(info.st_mode)) {
            if (!RemoveFolderTree(child))
                ok = false;
        } else if (unlink(child.c_str()) != 0) {
            ok = false;
        }
    }
    closedir(dir);
    if (rmdir(prefix.c_str()) != 0)
        ok = false;
    return ok;
}

} // namespace Platform
