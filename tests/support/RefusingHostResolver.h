#pragma once

#include "platform/net/HostResolver.h"

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// A resolver that refuses every name and records it, so that no test asks the name service.
// Names may be asked from any thread (a transfer's worker).
class RefusingHostResolver : public Platform::HostResolver
{
public:
    bool Resolve(const std::string& host, uint32_t& address) override;

    // The names refused so far, in order.
    std::vector<std::string> Refused();
    bool WasRefused(const std::string& host);

protected:
    bool Refuse(const std::string& host);

private:
    std::mutex mLock;
    std::vector<std::string> mRefused;
};

// The resolver that every test binary installs before its first test.
RefusingHostResolver& TestBinaryResolver();

} // namespace TestSupport
