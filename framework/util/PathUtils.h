#pragma once

#include <cstdint>
#include <string>

namespace Kite {

// Resolves the leading "." and ".." components of `relPath` against `baseDir`; both may use
// '\' or '/'. A path with a drive ("C:...") is returned unchanged.
std::string ResolvePathFrom(const std::string& relPath, const std::string& baseDir);

// Separators are '\' and '/'; the later one counts.
std::string GetDirectoryPart(const std::string& path);
std::string GetFileStem(const std::string& path);
std::string RemoveTrailingSlash(const std::string& path);
std::string AddTrailingSlash(const std::string& path);

// A name taken from a data file stays inside the data root: it is not absolute and has no ".."
// component (either separator counts).
bool StaysInDataRoot(const std::string& path);
// The check of every reader that opens a file named by data: true when `path` stays inside the
// data root, or is an absolute path without ".." inside a folder opened with
// AllowReadingFolder. Otherwise false and one log line naming `reader` and the path; the
// reader then answers as for a missing file.
bool MayReadDataFile(const std::string& path, const char* reader);
// The same check without the log line, for a reader that names the path's origin itself.
bool IsReadableDataFile(const std::string& path);
// Lets MayReadDataFile accept absolute paths inside `folder` (test programs read fixture and
// temporary files by their absolute paths); the game itself opens no folder.
void AllowReadingFolder(const std::string& folder);
// A name taken from data that becomes one file or folder name: not empty, no '/', '\' or NUL,
// and neither "." nor "..".
bool IsPlainName(const std::string& name);

// Creates every folder along `path`; existing folders are fine.
void MakeDirectories(const std::string& path);
// Deletes a folder with everything in it; symbolic links are removed, never followed.
bool DeleteTree(const std::string& path);
// Last modification in seconds since 1970; 0 when there is no such file.
int64_t GetFileModifiedTime(const std::string& path);

// The per-user application-data folder, empty until the application sets it.
std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& folder);

} // namespace Kite
