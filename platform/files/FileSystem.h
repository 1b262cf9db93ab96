#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// The file-system calls the framework makes besides opening files: what a path is, and the
// removal of a whole folder. Paths are Linux paths ('/' separators, exact case).

// What the file system reports for one path, symbolic links followed.
struct FileStatus
{
    bool exists = false;
    bool isRegularFile = false;
    bool isFolder = false;
    int64_t modifiedSeconds = 0; // since 1970-01-01 UTC
};

FileStatus GetFileStatus(const std::string& path);

// Deletes `folder` with everything in it. Symbolic links are removed, never followed. True when
// every entry and the folder itself were removed.
bool RemoveFolderTree(const std::string& folder);

// Makes a new, empty file named `prefix`, six random characters and `suffix` in `folder`,
// readable and writable by the owner alone (0600). The name is never one that exists already,
// and a link planted under it is not followed. The path made; empty when no file could be made.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix);

// Removes one file (a symbolic link itself, never its target). True when it was removed.
bool RemoveFile(const std::string& path);

} // namespace Platform
