#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Platform {

// The game names its files the Windows way ("properties\resources.xml", mixed case). These
// helpers turn such a name into a Linux path and find the file on a case-sensitive disk.

// '\' becomes '/', and every run of separators collapses to one. "." and ".." components are
// kept as they are; a name that begins with a separator stays absolute.
std::string ToLinuxPath(const std::string& name);

// Matches every component of `name` against the disk without regard to the case of ASCII
// letters: the exact spelling is tried first; otherwise the folder's listing is searched, an
// exact-case entry winning over the others and the first match in byte order over the rest.
// Listings are cached per folder and re-read when the folder changes. From the first
// component that has no match on, the rest is kept as given, so a file about to be written
// lands in the matched folder under its given name, while an existing file of another case
// is reused (as Windows would). Safe to call from several threads at once.
std::string ResolvePath(const std::string& name);

// fopen of the resolved name, in any mode.
FILE* OpenFile(const std::string& name, const char* mode);

// One entry of a folder listing.
struct FolderEntry
{
    std::string name;
    bool isFolder = false;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0; // since 1970-01-01 UTC
    uint32_t modifiedNanoseconds = 0;
    int64_t accessedSeconds = 0;
    uint32_t accessedNanoseconds = 0;
};

// The entries of the folder `name` (resolved like ResolvePath) whose names match `pattern`,
// where '*' stands for any run of characters and '?' for one, letters compared without regard
// to case; "." and ".." are left out. Sorted by name in byte order. Empty when the folder
// cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& name, const std::string& pattern);

// The current working directory without a trailing '/' (except for "/" itself); empty when
// it cannot be read.
std::string WorkingDirectory();
// Makes `folder` the working directory; false when that fails.
bool SetWorkingDirectory(const std::string& folder);

// True when `text` matches `pattern` ('*' any run, '?' one character, ASCII case ignored).
bool MatchesWildcard(const std::string& text, const std::string& pattern);

} // namespace Platform
