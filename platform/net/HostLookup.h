#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// One host-name lookup through the installed resolver (HostResolver.h) on a thread of its own,
// so that the caller can bound its wait: the name service may stall far longer than any
// time-out of the caller's. A lookup that outlasts its waiter ends on its own later; it holds
// only its thread and what it shares with this object, never the caller.
class HostLookup
{
public:
    // Starts looking `host` up; a dotted address needs no lookup and is answered at once.
    explicit HostLookup(const std::string& host);
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    // Waits up to `ms` for the answer; true once it has come.
    bool Wait(int ms);
    // Once Wait returned true: whether the name resolved, with its IPv4 address in network
    // byte order.
    bool Resolved(uint32_t& address) const;

private:
    struct State;
    std::shared_ptr<State> mState;
};

} // namespace Platform
