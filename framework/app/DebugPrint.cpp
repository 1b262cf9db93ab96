#include "framework/app/DebugPrint.h"

#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <cstdarg>
#include <ctime>
#include <mutex>
#include <vector>

namespace Kite {
namespace {

struct LeakTracker
{
    LeakTracker() : mEnabled(true)
    {
        // The debug output's own state is made first, so that it outlives the report at exit.
        Platform::SetLogSink(Platform::LogSink());
    }
    ~LeakTracker() { DumpMemoryLeaks(); }

    bool mEnabled;
    std::vector<LeakRecord> mRecords;
    std::recursive_mutex mLock;
};

// Made at static start-up; its destruction at exit writes the report.
LeakTracker gLeakTracker;

std::string LeakLine(const LeakRecord& record)
{
    return FormatString("%s(%d) : Leak %d byte%s\n", record.mFile != nullptr ? record.mFile : "",
                        record.mLine, record.mSize, record.mSize < 2 ? "" : "s");
}

} // namespace

void DebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringArgs(format, args);
    va_end(args);
    Platform::DebugOutput(text);
}

std::string FormatLeakReport(const char* when, const LeakRecord* records, int count)
{
    std::string report = FormatString("Memory Leak Report for %s\n", when);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        report += LeakLine(records[i]);
        total += records[i].mSize;
    }
    report += std::string(59, '-') + "\n";
    report += FormatString("Total Unfreed: %d bytes (%dKB)\n\n", total, total / 1024);
    return report;
}

void DumpMemoryLeaks()
{
    if (!gLeakTracker.mEnabled)
        return;
    // The report goes to the log only: the working folder is the data root, which an installed
    // game may not write, and no file of the program's own belongs there.
    std::lock_guard<std::recursive_mutex> lock(gLeakTracker.mLock);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32] = {};
    asctime_r(&local, when);

    const std::vector<LeakRecord>& records = gLeakTracker.mRecords;
    const std::string report =
        FormatLeakReport(when, records.data(), static_cast<int>(records.size()));
    // The debug output gets the header after a line break of its own.
    Platform::DebugOutput("\n" + report);
}

} // namespace Kite
