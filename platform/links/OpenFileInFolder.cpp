/*
 * Turns a folder and a Windows-style name into one absolute real path and hands it to the link
 * launcher. Text checks on the name come first, then both paths are resolved on disk and compared,
 * so the launcher is reached only once those checks have passed. Each refusal goes through one
 * helper that logs the reason and yields false.
 */
#include "platform/links/OpenFileInFolder.h"

#include "platform/files/PathResolver.h"
#include "platform/links/LinkLauncher.h"
#include "platform/log/Log.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace Platform {
namespace {

bool Refuse(const std::string& name, const std::string& reason)
{
    DebugOutput("Not opening \"" + name + "\": " + reason);
    return false;
}

bool HasParentComponent(const std::string& linuxName)
{
    // Components are compared whole, so "a/../b" is caught while "a..b" passes.
    std::istringstream parts(linuxName);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return true;
    return false;
}

// Every run of '/' becomes one.
std::string CollapseSeparators(const std::string& path)
{
    std::string collapsed;
    for (char c : path)
        if (c != '/' || collapsed.empty() || collapsed.back() != '/')
            collapsed += c;
    return collapsed;
}

// The absolute path with every symbolic link resolved; empty when it does not exist.
std::string RealPath(const std::string& path)
{
    // Given a null buffer, realpath allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

bool OpenFileInFolder(const std::string& folder, const std::string& name)
{
    // Comes first because c_str() ends at a NUL, so the file looked up would differ from the name
    // given.
    if (name.find('\0') != std::string::npos)
        return Refuse(name, "the name holds a NUL byte");
    const std::string linuxName = ToLinuxPath(name);
    if (HasParentComponent(linuxName))
        return Refuse(name, "the name leaves its folder");

    const std::string realFolder = RealPath(folder);
    if (realFolder.empty())
        return Refuse(name, "the folder " + folder + " does not exist");
    const std::string realFile =
        RealPath(ResolvePath(CollapseSeparators(folder + "/" + linuxName)));
    struct stat info
    {
    };
    if (realFile.empty() || stat(realFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Refuse(name, "no such file in " + folder);
    // The closing slash keeps siblings out: "/data/pics2/a.png" starts with "/data/pics" but not
    // with "/data/pics/". The root already ends in one.
    const std::string inside = realFolder == "/" ? realFolder : realFolder + "/";
    if (realFile.compare(0, inside.size(), inside) != 0)
        return Refuse(name, "the file lies outside " + folder);
    if (!GetLinkLauncher().Launch(realFile))
        return Refuse(name, "no program could be started to open " + realFile);
    return true;
}

} // namespace Platform
