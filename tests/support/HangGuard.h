#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// The bound a test gives what may hang: generous, since a loaded machine running sanitized
// builds and window tests side by side is many times slower than a quiet one.
inline constexpr int kHangBoundMs = 120000;

// Ends the test program with a message when its scope is not left within the bound: a hang
// then fails the test instead of stopping the run. The bound is no speed target.
class HangGuard
{
public:
    explicit HangGuard(std::string what, int boundMs = kHangBoundMs) : mWhat(std::move(what))
    {
        mThread = std::thread([this, boundMs] {
            std::unique_lock<std::mutex> lock(mLock);
            if (!mDone.wait_for(lock, std::chrono::milliseconds(boundMs),
                                [this] { return mLeft; })) {
                std::fprintf(stderr, "HangGuard: %s did not end within %d ms\n", mWhat.c_str(),
                             boundMs);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mLock);
            mLeft = true;
        }
        mDone.notify_all();
        mThread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::string mWhat;
    std::mutex mLock;
    std::condition_variable mDone;
    bool mLeft = false;
    std::thread mThread;
};

} // namespace TestSupport
