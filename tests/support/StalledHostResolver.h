#pragma once

#include "platform/net/HostResolver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace TestSupport {

// A name service that stalls: installed for its lifetime, every lookup blocks until the
// resolver goes (or a minute has passed) and then fails. Going, it releases the lookups and
// waits for those under way, which may run on threads their callers have left.
class StalledHostResolver : public Platform::HostResolver
{
public:
    StalledHostResolver() : mBefore(&Platform::GetHostResolver())
    {
        Platform::SetHostResolver(this);
    }
    ~StalledHostResolver() override
    {
        Platform::SetHostResolver(mBefore);
        std::unique_lock<std::mutex> lock(mLock);
        mReleased = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mStalled == 0; });
    }
    StalledHostResolver(const StalledHostResolver&) = delete;
    StalledHostResolver& operator=(const StalledHostResolver&) = delete;

    bool Resolve(const std::string&, uint32_t&) override
    {
        std::unique_lock<std::mutex> lock(mLock);
        ++mStalled;
        mChanged.wait_for(lock, std::chrono::minutes(1), [this] { return mReleased; });
        --mStalled;
        mChanged.notify_all();
        return false;
    }

    // The lookups blocked now.
    int Stalled()
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mStalled;
    }

private:
    Platform::HostResolver* const mBefore;
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mReleased = false;
    int mStalled = 0;
};

} // namespace TestSupport
