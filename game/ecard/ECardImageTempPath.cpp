#include "game/ecard/ECardImageTempPath.h"

#include "platform/files/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Kite {
namespace {

const char* const kSuffix = ".jpg";

// The folders to try, in order: those the environment names, then the system's own.
std::vector<std::string> TempFolders()
{
    std::vector<std::string> folders;
    for (const char* name : {"MAIL_TEMP", "TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            folders.push_back(value);
    }
    folders.push_back(P_tmpdir);
    return folders;
}

} // namespace

std::string MakeECardImageTempPath()
{
    // A folder where no file can be made (missing, read-only) passes the turn to the next one,
    // so that a stale setting does not stop every send.
    for (const std::string& folder : TempFolders()) {
        const std::string path = Platform::CreateUniqueFile(folder, "image", kSuffix);
        if (!path.empty())
            return path.substr(0, path.size() - std::string(kSuffix).size());
    }
    return std::string();
}

} // namespace Kite
