/*
 * Fails each lookup without writing the address and logs the name, repeats included, under a lock
 * shared by asking threads and reading tests.
 */
#include "tests/support/RefusingHostResolver.h"

#include <algorithm>

namespace TestSupport {

bool RefusingHostResolver::Resolve(const std::string& host, uint32_t&)
{
    return Refuse(host);
}

bool RefusingHostResolver::Refuse(const std::string& host)
{
    std::lock_guard<std::mutex> hold(mLock);
    mRefused.push_back(host);
    return false;
}

std::vector<std::string> RefusingHostResolver::Refused()
{
    std::lock_guard<std::mutex> hold(mLock);
    return mRefused;
}

bool RefusingHostResolver::WasRefused(const std::string& host)
{
    // Searches a copy with the lock released: Refused() takes mLock itself, and std::mutex is not
    // recursive.
    const std::vector<std::string> refused = Refused();
    return std::find(refused.begin(), refused.end(), host) != refused.end();
}

RefusingHostResolver& TestBinaryResolver()
{
    static RefusingHostResolver resolver;
    return resolver;
}

} // namespace TestSupport
