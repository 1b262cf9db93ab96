#pragma once

#include <string>

namespace Kite {

// Formats like printf and writes the text to the debug output channel.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The allocation records of the leak tracker, which is enabled at static start-up.
struct LeakRecord
{
    const char* mFile = nullptr;
    int mLine = 0;
    int mSize = 0;
};

// Writes the leak report to the debug output (the log), never to a file; called by the
// process's static clean-up at exit. Nothing when the tracker is disabled. No code of the
// program records allocations, so the report lists none.
void DumpMemoryLeaks();
// The report's text for `records` at the time text `when` (asctime's, with its newline).
std::string FormatLeakReport(const char* when, const LeakRecord* records, int count);

} // namespace Kite
