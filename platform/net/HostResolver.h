#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Looks up host names. The system resolver asks the name service; tests install a scripted one
// so that no test depends on DNS.
class HostResolver
{
public:
    virtual ~HostResolver() = default;

    // The host's first IPv4 address in network byte order; false when the name does not resolve.
    virtual bool Resolve(const std::string& host, uint32_t& address) = 0;
};

// A dotted IPv4 address ("127.0.0.1") in network byte order; false for anything else.
bool ParseDottedAddress(const std::string& text, uint32_t& address);

// The resolver every caller uses: the system one unless a test installed another.
HostResolver& GetHostResolver();
// Installs `resolver` (not owned); nullptr restores the system resolver.
void SetHostResolver(HostResolver* resolver);

} // namespace Platform
