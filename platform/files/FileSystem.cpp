/*
 * Wraps POSIX calls for querying, creating and deleting files, reporting failure through return
 * values rather than exceptions. The functions share no state, so each call stands alone. Tree
 * removal works depth first, calling itself for subfolders and unlinking everything else.
 */
#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

FileStatus GetFileStatus(const std::string& path)
{
    FileStatus status;
    struct stat info = {};
    // When stat fails, for a missing path or a dangling link alike, the defaults go back: all
    // flags false, time 0.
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
            // A failed entry is remembered but does not stop the loop, so as much as possible is
            // still removed.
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
    // rmdir takes only an empty folder, so it has to follow the loop; one surviving child makes it
    // fail too.
    if (rmdir(prefix.c_str()) != 0)
        ok = false;
    return ok;
}

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix)
{
    if (folder.empty())
        return std::string();
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    // mkstemps overwrites the six X's in place and needs the suffix length to find them: with
    // ".txt" it skips the last 4 characters.
    path += prefix + "XXXXXX" + suffix;
    // mkstemps opens with O_CREAT | O_EXCL and mode 0600: never an existing name, never a link.
    const int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    close(fd);
    return path;
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && unlink(path.c_str()) == 0;
}

} // namespace Platform
