#include "game/ecard/ECardImageTempPath.h"

#include "platform/files/FileSystem.h"

#include <cstdio>
#include <cstdlib>

namespace Kite {
namespace {

const char* const kSuffix = ".jpg";

std::string TempFolder()
{
    for (const char* name : {"MAIL_TEMP", "TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return P_tmpdir;
}

} // namespace

std::string MakeECardImageTempPath()
{
    const std::string path = Platform::CreateUniqueFile(TempFolder(), "image", kSuffix);
    if (path.empty())
        return path;
    return path.substr(0, path.size() - std::string(kSuffix).size());
}

} // namespace Kite
