/*
 * Matches host names exactly against a fixed list while installed as the global resolver;
 * overlapping instances must be destroyed in reverse order, or a stale pointer is reinstalled.
 */
#include "tests/support/ScriptedHostResolver.h"

#include <algorithm>
#include <arpa/inet.h>

namespace TestSupport {

ScriptedHostResolver::ScriptedHostResolver(std::vector<std::string> loopbackNames)
    : mNames(std::move(loopbackNames)), mBefore(&Platform::GetHostResolver())
{
    Platform::SetHostResolver(this);
}

ScriptedHostResolver::~ScriptedHostResolver()
{
    Platform::SetHostResolver(mBefore);
}

bool ScriptedHostResolver::Resolve(const std::string& host, uint32_t& address)
{
    if (std::find(mNames.begin(), mNames.end(), host) == mNames.end())
        return Refuse(host);
    // Network byte order: the bytes in memory are 127, 0, 0, 1.
    address = htonl(INADDR_LOOPBACK);
    return true;
}

} // namespace TestSupport
