/*
 * Resolves one host name without tying the caller to the time it takes. The constructor either
 * answers a dotted address itself or starts a detached thread that fills in a shared state. Wait
 * sleeps on that state until it is done or the time is up, and Resolved reads the result.
 */
#include "platform/net/HostLookup.h"

#include "platform/net/HostResolver.h"
#include "platform/threads/ThreadStart.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Platform {

struct HostLookup::State
{
    std::mutex mLock;
    std::condition_variable mAnswered;
    bool mDone = false;
    bool mResolved = false;
    uint32_t mAddress = 0;
};

HostLookup::HostLookup(const std::string& host) : mState(std::make_shared<State>())
{
    uint32_t address = 0;
    if (ParseDottedAddress(host, address)) {
        // No lock is needed yet, as no other thread knows this state.
        mState->mDone = true;
        mState->mResolved = true;
        mState->mAddress = address;
        return;
    }
    // The thread keeps only a reference, so an installed resolver must outlive every lookup begun
    // with it.
    HostResolver& resolver = GetHostResolver();
    // The copied shared pointer keeps the state alive if this object is destroyed first.
    StartThread([state = mState, host, &resolver] {
        uint32_t found = 0;
        const bool resolved = resolver.Resolve(host, found);
        // Locked only after the slow call, so Wait can time out meanwhile.
        std::lock_guard<std::mutex> lock(state->mLock);
        state->mDone = true;
        state->mResolved = resolved;
        state->mAddress = found;
        state->mAnswered.notify_all();
    }).detach();
}

HostLookup::~HostLookup() = default;

bool HostLookup::Wait(int ms)
{
    std::unique_lock<std::mutex> lock(mState->mLock);
    // A negative time counts as 0 and just checks; the predicate also catches an answer that came
    // before the wait.
    return mState->mAnswered.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0),
                                      [this] { return mState->mDone; });
}

bool HostLookup::Resolved(uint32_t& address) const
{
    std::lock_guard<std::mutex> lock(mState->mLock);
    if (!mState->mDone || !mState->mResolved)
        return false;
    address = mState->mAddress;
    return true;
}

} // namespace Platform
