/*
 * Sends each debug text to the installed sink if there is one, otherwise to stderr when the
 * environment enables it, otherwise nowhere. One mutex is held while a sink is installed and while
 * it runs, so a sink must not call back into these functions.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

bool LogToStderr()
{
    // Read once, at the first text that finds no sink; later changes to the environment have no
    // effect.
    static const bool enabled = [] {
        const char* value = std::getenv("DULCETTA3_LOG");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}

} // namespace

void DebugOutput(const std::string& text)
{
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink()) {
        Sink()(text);
        return;
    }
    if (LogToStderr()) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        if (text.empty() || text.back() != '\n')
            std::fputc('\n', stderr);
    }
}

void SetLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

} // namespace Platform
