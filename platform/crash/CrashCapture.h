#pragma once

#include "platform/crash/ModuleTable.h"

#include <cstddef>
#include <cstdint>

namespace Platform {

// One frame of a crashed thread's stack: the code address, the frame address and the four
// words above the frame's return address (0 where they lie outside the stack).
struct CrashFrame
{
    uintptr_t mPc = 0;
    uintptr_t mFrame = 0;
    uintptr_t mParams[4] = {};
};

// What the crash handler learned about a fault, in plain fields.
struct CrashRecord
{
    static constexpr int kMaxFrames = 64;

    int mSignal = 0;
    int mSignalCode = 0;
    bool mCppException = false; // an exception nobody caught
    bool mStackOverflow = false;
    uintptr_t mFaultAddress = 0; // the address the access went to
    long mThreadId = 0;
    // x86-64 registers.
    uint64_t mRax = 0, mRbx = 0, mRcx = 0, mRdx = 0, mRsi = 0, mRdi = 0;
    uint64_t mRip = 0, mRsp = 0, mRbp = 0;
    uint16_t mCs = 0, mSs = 0, mFs = 0, mGs = 0;
    uint64_t mFlags = 0;
    CrashFrame mFrames[kMaxFrames];
    int mFrameCount = 0;
};

// Composes and writes the report inside the signal handler: it may use only async-signal-safe
// calls. It usually ends with `ExecReportProcess`; when it returns, the process dies of the
// signal as it would have without a handler.
using CrashWriter = void (*)(const CrashRecord& record);

// Installs the handlers for every crash signal (on the alternate stack) and for exceptions
// nobody catches, snapshots the module table and prepares the calling (main) thread. Called
// on the first line of `main`, never from static construction.
void InstallCrashCapture(CrashWriter writer);
bool IsCrashCaptureInstalled();

// The modules as they were at installation.
const ModuleTable& GetCrashModuleTable();

// Replaces the process with a fresh copy of the program, given `argv` (argv[0] included,
// ending with a null pointer). Signal-safe; returns only when the exec failed.
void ExecReportProcess(const char* const* argv);

// The exception code a fault has on the platform the framework was written for: an access
// violation (0xC0000005) for SIGSEGV and SIGBUS, 0xC00000FD for running off a thread's stack,
// 0xC000001D for SIGILL, the arithmetic codes by SIGFPE's kind, 0x80000003 for SIGTRAP,
// 0xE06D7363 for an exception nobody caught, and 0xE0000000 + the signal otherwise.
uint32_t ExceptionCodeFor(const CrashRecord& record);

// Writes `name` in the current folder whole (beside it first, then renamed over it), followed
// by `trailer`; signal-safe. A failure is ignored.
void WriteFileInHandler(const char* name, const char* data, size_t size, const char* trailer);

// The same in pieces: a file opened beside `name`, written, then renamed over it. Open gives
// -1 on failure; writes to -1 do nothing.
int OpenFileInHandler(const char* name);
void WriteToFileInHandler(int file, const void* data, size_t size);
void CommitFileInHandler(int file, const char* name);

// Milliseconds on the system clock's time base; signal-safe.
uint32_t CrashTickMs();

} // namespace Platform
