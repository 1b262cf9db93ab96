/*
 * Registers a sink that appends each piece of text it is given to one string under a mutex; Text
 * copies it under the same mutex.
 */
#pragma once

#include "platform/log/Log.h"

#include <mutex>
#include <string>

namespace TestSupport {

// Captures the debug output for a scope (from any thread).
class CapturedLog
{
public:
    CapturedLog()
    {
        Platform::SetLogSink([this](const std::string& text) {
            std::lock_guard<std::mutex> lock(mLock);
            mText += text;
        });
    }
    // The sink holds a pointer to this object, so it is removed before the members are destroyed.
    ~CapturedLog() { Platform::SetLogSink(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string Text()
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mText;
    }

private:
    std::mutex mLock;
    std::string mText;
};

} // namespace TestSupport
