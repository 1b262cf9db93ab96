#include "platform/files/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// A file system that keeps whole seconds only (FAT even ones) gives every change within this
// long the same time.
constexpr int64_t kRacySeconds = 2;
// The cache is dropped whole when it holds this many folders, so it cannot grow without bound.
constexpr size_t kMaxCachedFolders = 4096;

char FoldCase(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Whether a listing read at `read` (the kernel's coarse clock, which stamps the changes of a
// folder, taken before the folder was read) may miss an entry made after it without a change
// of the folder's time `modified`. An entry made after the read stamps the folder with a time
// no earlier than the read's, so a listing read in a later tick than the last change misses
// nothing; one read in that same tick may, and is read again on a miss. Whole-second stamps
// leave a window of kRacySeconds.
bool IsRacy(const timespec& read, const timespec& modified)
{
    if (modified.tv_nsec == 0)
        return read.tv_sec - modified.tv_sec < kRacySeconds;
    return read.tv_sec < modified.tv_sec ||
           (read.tv_sec == modified.tv_sec && read.tv_nsec <= modified.tv_nsec);
}

struct Listing
{
    timespec modified{};
    bool racy = true;
    std::vector<std::string> names; // byte order
};

class ListingCache
{
public:
    // The entry of `folder` named `component` without regard to case; empty when none.
    std::string Find(const std::string& folder, const std::string& component)
    {
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return std::string();

        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mListings.find(folder);
        const bool changed = it == mListings.end() ||
                             it->second.modified.tv_sec != info.st_mtim.tv_sec ||
                             it->second.modified.tv_nsec != info.st_mtim.tv_nsec;
        if (changed) {
            it = Reread(folder, info);
            if (it == mListings.end())
                return std::string();
        }
        std::string found = Search(it->second, component);
        if (found.empty() && !changed && it->second.racy) {
            it = Reread(folder, info);
            if (it == mListings.end())
                return std::string();
            found = Search(it->second, component);
        }
        return found;
    }

private:
    static std::string Search(const Listing& listing, const std::string& component)
    {
        const std::string* first = nullptr;
        for (const std::string& name : listing.names) {
            if (name == component)
                return name;
            if (first == nullptr && EqualIgnoringCase(name, component))
                first = &name;
        }
        return first ? *first : std::string();
    }

    std::map<std::string, Listing>::iterator Reread(const std::string& folder,
                                                    const struct stat& info)
    {
        Listing listing;
        listing.modified = info.st_mtim;
        timespec now{};
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        listing.racy = IsRacy(now, info.st_mtim);
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) {
            mListings.erase(folder);
            return mListings.end();
        }
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                listing.names.emplace_back(entry->d_name);
        }
        closedir(dir);
        std::sort(listing.names.begin(), listing.names.end());
        if (mListings.size() >= kMaxCachedFolders && mListings.count(folder) == 0)
            mListings.clear();
        auto [it, inserted] = mListings.insert_or_assign(folder, std::move(listing));
        (void)inserted;
        return it;
    }

    std::mutex mMutex;
    std::map<std::string, Listing> mListings;
};

ListingCache& Cache()
{
    static ListingCache cache;
    return cache;
}

std::string Join(const std::string& folder, const std::string& component)
{
    if (folder.empty())
        return component;
    if (folder.back() == '/')
        return folder + component;
    return folder + '/' + component;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

} // namespace

std::string ToLinuxPath(const std::string& name)
{
    // Written through a pointer into a buffer of the name's size: every file the game opens
    // passes here, several times on its way through the pack layer.
    std::string path(name.size(), '\0');
    char* out = path.data();
    for (const char c : name) {
        const bool separator = c == '\\' || c == '/';
        if (separator && out != path.data() && out[-1] == '/')
            continue;
        *out++ = separator ? '/' : c;
    }
    path.resize(static_cast<size_t>(out - path.data()));
    return path;
}

std::string ResolvePath(const std::string& name)
{
    const std::string path = ToLinuxPath(name);
    if (path.empty())
        return path;

    std::vector<std::string> components;
    size_t start = path[0] == '/' ? 1 : 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }

    std::string resolved = path[0] == '/' ? "/" : "";
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        const std::string exact = Join(resolved, component);
        if (component == "." || component == ".." || Exists(exact)) {
            resolved = exact;
            continue;
        }
        const std::string match = Cache().Find(resolved.empty() ? "." : resolved, component);
        if (match.empty()) {
            // Nothing matches: the rest stays as given (a file about to be created, or a miss).
            for (size_t j = i; j < components.size(); ++j)
                resolved = Join(resolved, components[j]);
            break;
        }
        resolved = Join(resolved, match);
    }
    if (path.size() > 1 && path.back() == '/')
        resolved += '/';
    return resolved;
}

FILE* OpenFile(const std::string& name, const char* mode)
{
    if (mode == nullptr)
        return nullptr;
    const std::string path = ResolvePath(name);
    if (path.empty())
        return nullptr;
    return std::fopen(path.c_str(), mode);
}

std::string WorkingDirectory()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    std::string folder = buffer.data();
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool SetWorkingDirectory(const std::string& folder)
{
    return chdir(folder.c_str()) == 0;
}

bool MatchesWildcard(const std::string& text, const std::string& pattern)
{
    // Greedy matching with one back-track point: linear in practice, never exponential.
    size_t t = 0, p = 0;
    size_t starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(const std::string& name, const std::string& pattern)
{
    std::vector<FolderEntry> entries;
    std::string folder = name.empty() ? "." : ResolvePath(name);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return entries;
    while (const dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName == "." || entryName == ".." || !MatchesWildcard(entryName, pattern))
            continue;
        const std::string full = Join(folder, entryName);
        struct stat info;
        if (stat(full.c_str(), &info) != 0 && lstat(full.c_str(), &info) != 0)
            continue;
        FolderEntry found;
        found.name = entryName;
        found.isFolder = S_ISDIR(info.st_mode);
        found.size = static_cast<uint64_t>(info.st_size);
        found.modifiedSeconds = info.st_mtim.tv_sec;
        found.modifiedNanoseconds = static_cast<uint32_t>(info.st_mtim.tv_nsec);
        found.accessedSeconds = info.st_atim.tv_sec;
        found.accessedNanoseconds = static_cast<uint32_t>(info.st_atim.tv_nsec);
        entries.push_back(std::move(found));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace Platform
