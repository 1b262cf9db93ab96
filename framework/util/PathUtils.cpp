/*
 * Path handling for names written with either '\' or '/', together with the rule for which files
 * may be read as data. The string helpers work on the text alone; the read checks and the file
 * operations first convert the path with ToSystemPath. Two pieces of process-wide state live here:
 * the list of extra readable folders, which AllowReadingFolder fills and IsReadableDataFile
 * consults, and the application-data folder. Both must be set before the calls that depend on
 * them.
 */
#include "framework/util/PathUtils.h"

#include "framework/util/SystemVersion.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"

#include <mutex>
#include <vector>

namespace Kite {
namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

// The operating system separates with '/'; paths written by the game may use '\'.
std::string ToSystemPath(const std::string& path)
{
    return Platform::ToLinuxPath(path);
}

// No component of `path` is "..".
bool HasNoParentStep(const std::string& linuxPath)
{
    size_t start = 0;
    while (start <= linuxPath.size()) {
        const size_t slash = linuxPath.find('/', start);
        const size_t end = slash == std::string::npos ? linuxPath.size() : slash;
        // Just a component of exactly two dots counts, so "a/../b" fails while "a..b" and "..."
        // pass.
        if (end - start == 2 && linuxPath.compare(start, 2, "..") == 0)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

struct ReadableFolders
{
    // Guards mFolders, which is both extended and searched under this lock.
    std::mutex mLock;
    std::vector<std::string> mFolders; // each with a trailing '/'
};

ReadableFolders& Readable()
{
    static ReadableFolders folders;
    return folders;
}

bool LiesInReadableFolder(const std::string& linuxPath)
{
    ReadableFolders& readable = Readable();
    std::lock_guard<std::mutex> guard(readable.mLock);
    for (const std::string& folder : readable.mFolders) {
        // The trailing '/' of each stored folder makes the prefix end at a component: "/data/"
        // does not match "/database/x".
        if (linuxPath.compare(0, folder.size(), folder) == 0)
            return true;
    }
    return false;
}

std::string& AppDataFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

// Joins by consuming leading components of relPath against the end of the base. From
// "C:\game\data" and "..\music\a.ogg", the drive "C:" is set aside, ".." cuts the base to
// "\game\", "music" is appended, and the result is "C:\game\music\a.ogg".
std::string ResolvePathFrom(const std::string& relPath, const std::string& baseDir)
{
    if (relPath.size() >= 2 && relPath[1] == ':')
        return relPath;

    const char separator =
        (relPath.find('\\') != std::string::npos || baseDir.find('\\') != std::string::npos) ? '\\'
                                                                                             : '/';
    std::string base = baseDir;
    std::string drive;
    if (base.size() >= 2 && base[1] == ':') {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !IsSeparator(base.back()))
        base += separator;

    std::string rest = relPath;
    // Once ".." steps have used up a relative base, the remaining text is kept as it is: "data"
    // with "../../x" gives "../x".
    while (!base.empty()) {
        const size_t cut = rest.find_first_of("\\/");
        if (cut == std::string::npos)
            break;
        const std::string component = rest.substr(0, cut);
        rest.erase(0, cut + 1);
        if (component == "..") {
            // The base always ends in a separator here; find the start of its last component.
            const size_t end = base.size() - 1;
            const size_t start = base.find_last_of("\\/", end == 0 ? 0 : end - 1);
            const size_t from = (start == std::string::npos || start >= end) ? 0 : start + 1;
            // A base that already ends in ".." cannot be shortened, so another step is added: ".."
            // with "../x" gives "../../x".
            if (base.compare(from, end - from, "..") == 0 && end - from == 2)
                base += std::string("..") + separator;
            else
                base.erase(from);
        } else if (component == ".") {
            continue;
        } else if (component.empty()) {
            // An empty component comes from a leading separator: the path restarts at the root but
            // keeps the base's drive, so "C:\game" with "\x" gives "C:\x".
            base = std::string(1, separator);
            break;
        } else {
            base += component + separator;
            // The first ordinary name ends the walk, so a ".." after it stays in the result.
            break;
        }
    }

    std::string result = drive + base + rest;
    for (char& c : result)
        if (IsSeparator(c))
            c = separator;
    return result;
}

std::string GetDirectoryPart(const std::string& path)
{
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string GetFileStem(const std::string& path)
{
    const size_t slash = LastSeparator(path);
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder name: "v1.2/boom" gives "boom", and
    // "a.tar.gz" gives "a.tar".
    if (dot != std::string::npos && dot >= start)
        return path.substr(start, dot - start);
    return path.substr(start);
}

std::string RemoveTrailingSlash(const std::string& path)
{
    if (!path.empty() && IsSeparator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

bool StaysInDataRoot(const std::string& path)
{
    const std::string linuxPath = ToSystemPath(path);
    return !linuxPath.empty() && linuxPath[0] != '/' && HasNoParentStep(linuxPath);
}

bool IsReadableDataFile(const std::string& path)
{
    if (StaysInDataRoot(path))
        return true;
    const std::string linuxPath = ToSystemPath(path);
    // The ".." check has to go with the prefix test, which compares text alone: "/data/../x" also
    // begins with "/data/".
    return !linuxPath.empty() && linuxPath[0] == '/' && HasNoParentStep(linuxPath) &&
           LiesInReadableFolder(linuxPath);
}

bool MayReadDataFile(const std::string& path, const char* reader)
{
    if (IsReadableDataFile(path))
        return true;
    Platform::DebugOutput(std::string(reader) + ": " + path +
                          " lies outside the data folder and is not read\n");
    return false;
}

void AllowReadingFolder(const std::string& folder)
{
    std::string linuxFolder = ToSystemPath(folder);
    // Relative and empty folders are ignored, since the list is matched against absolute paths.
    if (linuxFolder.empty() || linuxFolder[0] != '/')
        return;
    if (linuxFolder.back() != '/')
        linuxFolder += '/';
    ReadableFolders& readable = Readable();
    std::lock_guard<std::mutex> guard(readable.mLock);
    readable.mFolders.push_back(linuxFolder);
}

bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 3 keeps the NUL in the search set; without it the string would end
    // before that character.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string AddTrailingSlash(const std::string& path)
{
    // An empty path stays empty, because a lone separator would turn a relative name into one at
    // the root.
    if (path.empty() || IsSeparator(path.back()))
        return path;
    return path + '\\';
}

void MakeDirectories(const std::string& path)
{
    Platform::CreateFolders(ToSystemPath(path));
}

bool DeleteTree(const std::string& path)
{
    // Refuses paths such as "", "/" and ".", which would otherwise hand a root or the current
    // folder to a recursive delete.
    if (path.size() < 2)
        return false;
    return Platform::RemoveFolderTree(ToSystemPath(path));
}

int64_t GetFileModifiedTime(const std::string& path)
{
    const Platform::FileStatus status = Platform::GetFileStatus(ToSystemPath(path));
    // A missing file reports 0, so it compares as older than a file with a later time.
    return status.exists ? status.modifiedSeconds : 0;
}

std::string GetAppDataFolder()
{
    return AppDataFolder();
}

void SetAppDataFolder(const std::string& folder)
{
    // On earlier systems the call changes nothing, so the folder stays empty and names appended to
    // it remain relative.
    if (!IsWindowsVistaOrLater())
        return;
    std::string stored = folder;
    if (!stored.empty() && !IsSeparator(stored.back()))
        stored += '\\';
    AppDataFolder() = stored;
}

} // namespace Kite
