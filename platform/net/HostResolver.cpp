/*
 * Turns host names and dotted text into IPv4 addresses and decides which resolver callers get. The
 * system resolver asks getaddrinfo and looks at the first result only. An installed resolver takes
 * its place through an atomic pointer, so one thread may fetch the resolver while another changes
 * it.
 */
#include "platform/net/HostResolver.h"

#include <arpa/inet.h>
#include <atomic>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Platform {

namespace {

class SystemHostResolver : public HostResolver
{
public:
    bool Resolve(const std::string& host, uint32_t& address) override
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        // Naming one socket type keeps getaddrinfo from listing the same address once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            return false;
        bool ok = false;
        if (found->ai_family == AF_INET && found->ai_addr != nullptr) {
            address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
            ok = address != INADDR_NONE;
        }
        ::freeaddrinfo(found);
        return ok;
    }
};

SystemHostResolver gSystemResolver;
std::atomic<HostResolver*> gResolver{nullptr};

} // namespace

bool ParseDottedAddress(const std::string& text, uint32_t& address)
{
    in_addr parsed{};
    // inet_pton wants all four decimal parts, so "127.1" is refused. It would stop at a NUL and
    // accept the text before it, hence the separate check.
    if (text.find('\0') != std::string::npos || ::inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return false;
    address = parsed.s_addr;
    return true;
}

HostResolver& GetHostResolver()
{
    HostResolver* installed = gResolver.load();
    return installed != nullptr ? *installed : gSystemResolver;
}

void SetHostResolver(HostResolver* resolver)
{
    gResolver.store(resolver);
}

} // namespace Platform
