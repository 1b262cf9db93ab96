/*
 * Turns a fatal signal or an uncaught exception into a CrashRecord and passes it to the installed
 * writer. HandleSignal takes registers from the signal's context and follows frame pointers, while
 * HandleTermination asks the unwinder. Both must win gCrashing first, so at most one record is
 * filled in a process. The file helpers work with system calls and stack buffers, so that a writer
 * can use them inside the handler.
 */
#include "platform/crash/CrashCapture.h"

#include "platform/clock/Clock.h"
#include "platform/threads/ThreadStart.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
// A fault this far below a thread's stack counts as running off its end.
constexpr uintptr_t kOverflowReach = 64 * 1024;

CrashWriter gWriter = nullptr;
std::atomic<bool> gInstalled{false};
std::atomic<bool> gCrashing{false};
std::atomic<bool> gCppException{false};
ModuleTable gModules;

// With SIG_DFL back in place, the next of these signals ends the process instead of entering
// HandleSignal.
void ResetCrashSignals()
{
    struct sigaction standard
    {
    };
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int s : kCrashSignals)
        ::sigaction(s, &standard, nullptr);
}

bool InStack(uintptr_t address, size_t bytes, uintptr_t low, uintptr_t high)
{
    // Subtracting avoids address + bytes, which could wrap, and the test against high keeps the
    // subtraction from going below zero. With high at 0x2000, 8 bytes fit at 0x1FF8 but not at
    // 0x1FF9.
    return address >= low && address <= high && high - address >= bytes;
}

// Reads a word of the crashed thread's stack, poisoned or not: the walk looks at other frames.
__attribute__((no_sanitize_address)) uintptr_t ReadWord(uintptr_t address)
{
    return *reinterpret_cast<const uintptr_t*>(address);
}

void ReadParams(CrashFrame& frame, uintptr_t low, uintptr_t high)
{
    for (int i = 0; i < 4; ++i) {
        // The saved frame pointer is at +0 and the return address at +8, so the words above start
        // at +16: frame 0x1000 gives 0x1010, 0x1018, 0x1020 and 0x1028.
        const uintptr_t at = frame.mFrame + 16 + 8 * static_cast<uintptr_t>(i);
        frame.mParams[i] = frame.mFrame != 0 && InStack(at, 8, low, high) ? ReadWord(at) : 0;
    }
}

// Follows the frame-pointer chain while each next frame is 8-aligned, above the current one
// and inside the thread's recorded stack.
void WalkFrames(CrashRecord& record)
{
    uintptr_t low = 0;
    uintptr_t high = 0;
    const bool bounded = GetCurrentThreadStack(low, high);
    uintptr_t pc = record.mRip;
    uintptr_t frame = record.mRbp;
    while (record.mFrameCount < CrashRecord::kMaxFrames) {
        // The entry is stored before its frame is checked, so the faulting code address is kept
        // even when the frame pointer is unusable.
        CrashFrame& entry = record.mFrames[record.mFrameCount++];
        entry.mPc = pc;
        entry.mFrame = frame;
        if (!bounded || !InStack(frame, 16, low, high))
            break;
        ReadParams(entry, low, high);
        const uintptr_t next = ReadWord(frame);
        pc = ReadWord(frame + 8);
        // A strictly higher frame rules out a cycle in a damaged chain, and 16 bytes cover the two
        // words the next round reads.
        if (next % 8 != 0 || next <= frame || !InStack(next, 16, low, high))
            break;
        frame = next;
    }
}

bool IsStackOverflow(const CrashRecord& record)
{
    uintptr_t low = 0;
    uintptr_t high = 0;
    if (record.mSignal != SIGSEGV || !GetCurrentThreadStack(low, high))
        return false;
    const uintptr_t guard = GetCurrentThreadGuardSize();
    // The range covers a guard area on either side of `low`, plus the reach below it; the
    // comparison stops the subtraction from wrapping. With low 0x100000 and a 0x1000 guard it runs
    // from 0xEF000 up to, but not including, 0x101000.
    const uintptr_t floor = low > guard + kOverflowReach ? low - guard - kOverflowReach : 0;
    return record.mFaultAddress >= floor && record.mFaultAddress < low + guard;
}

void FillRegisters(CrashRecord& record, const void* context)
{
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    if (uc == nullptr)
        return;
    const greg_t* g = uc->uc_mcontext.gregs;
    record.mRax = static_cast<uint64_t>(g[REG_RAX]);
    record.mRbx = static_cast<uint64_t>(g[REG_RBX]);
    record.mRcx = static_cast<uint64_t>(g[REG_RCX]);
    record.mRdx = static_cast<uint64_t>(g[REG_RDX]);
    record.mRsi = static_cast<uint64_t>(g[REG_RSI]);
    record.mRdi = static_cast<uint64_t>(g[REG_RDI]);
    record.mRip = static_cast<uint64_t>(g[REG_RIP]);
    record.mRsp = static_cast<uint64_t>(g[REG_RSP]);
    record.mRbp = static_cast<uint64_t>(g[REG_RBP]);
    record.mFlags = static_cast<uint64_t>(g[REG_EFL]);
    // cs, gs, fs and (newer kernels) ss, 16 bits each.
    const uint64_t selectors = static_cast<uint64_t>(g[REG_CSGSFS]);
    record.mCs = static_cast<uint16_t>(selectors);
    record.mGs = static_cast<uint16_t>(selectors >> 16);
    record.mFs = static_cast<uint16_t>(selectors >> 32);
    record.mSs = static_cast<uint16_t>(selectors >> 48);
#else
    (void)record;
    (void)context;
#endif
}

void HandleSignal(int signal, siginfo_t* info, void* context)
{
    if (gCrashing.exchange(true)) {
        // A fault inside the handler, or on a second thread: the system takes it.
        ResetCrashSignals();
        ::raise(signal);
        return;
    }
    // Done before any other work, so a fault while the record is built cannot recurse. It also
    // lets the raise at the end kill the process: the signal stays blocked until this handler
    // returns, then meets the default action.
    ResetCrashSignals();
    // Static storage keeps the record and its 64 frames off the signal stack.
    static CrashRecord record;
    record.mSignal = signal;
    record.mSignalCode = info != nullptr ? info->si_code : 0;
    record.mFaultAddress = info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    record.mCppException = gCppException.load();
    record.mThreadId = static_cast<long>(::syscall(SYS_gettid));
    // Order matters: the overflow test needs the signal and fault address set above, and the walk
    // starts from mRip and mRbp.
    FillRegisters(record, context);
    record.mStackOverflow = IsStackOverflow(record);
    WalkFrames(record);
    if (gWriter != nullptr)
        gWriter(record);
    ::raise(signal);
}

// An exception nobody caught ends here, outside any signal handler: the stack is still whole,
// so the unwinder can walk it even through library code built without frame pointers.
void HandleTermination()
{
    if (!gCrashing.exchange(true)) {
        ResetCrashSignals();
        static CrashRecord record;
        record.mSignal = SIGABRT;
        record.mCppException = true;
        record.mThreadId = static_cast<long>(::syscall(SYS_gettid));
        // There is no signal context here, so the registers are this function's own at the moment
        // of the call.
        ucontext_t context;
        if (::getcontext(&context) == 0)
            FillRegisters(record, &context);
        void* frames[CrashRecord::kMaxFrames];
        const int count = ::backtrace(frames, CrashRecord::kMaxFrames);
        // The unwinder yields code addresses only, so mFrame and mParams stay 0.
        for (int i = 0; i < count; ++i)
            record.mFrames[i].mPc = reinterpret_cast<uintptr_t>(frames[i]);
        record.mFrameCount = count > 0 ? count : 0;
        if (gWriter != nullptr)
            gWriter(record);
    }
    // Repeated for a caller that lost the exchange: abort raises SIGABRT, which must meet the
    // default action.
    ResetCrashSignals();
    ::abort();
}

} // namespace

void InstallCrashCapture(CrashWriter writer)
{
    // The writer and the module table are set before the handlers go in, because a signal may
    // arrive as soon as sigaction returns.
    gWriter = writer;
    gModules.Capture();
    PrepareCurrentThread();
    CrashTickMs(); // fixes the time base before any fault
    struct sigaction action
    {
    };
    action.sa_sigaction = &HandleSignal;
    // SA_SIGINFO delivers the fault details and context the record is built from. SA_ONSTACK gives
    // the handler a stack of its own, without which a stack overflow would leave it no room to
    // run.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int s : kCrashSignals)
        ::sigaction(s, &action, nullptr);
    std::set_terminate(&HandleTermination);
    gInstalled = true;
}

bool IsCrashCaptureInstalled()
{
    return gInstalled.load();
}

const ModuleTable& GetCrashModuleTable()
{
    return gModules;
}

// The /proc/self/exe link names the running binary, so the restart depends on neither the current
// folder nor PATH.
void ExecReportProcess(const char* const* argv)
{
    ::execve("/proc/self/exe", const_cast<char* const*>(argv), environ);
}

uint32_t ExceptionCodeFor(const CrashRecord& record)
{
    // Tested first because HandleTermination also records SIGABRT, which would otherwise end in
    // the default case as 0xE0000006.
    if (record.mCppException)
        return 0xE06D7363;
    switch (record.mSignal) {
    case SIGSEGV:
        return record.mStackOverflow ? 0xC00000FD : 0xC0000005;
    case SIGBUS:
        return 0xC0000005;
    case SIGILL:
        return 0xC000001D;
    case SIGTRAP:
        return 0x80000003;
    case SIGFPE:
        switch (record.mSignalCode) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        // Kinds not listed above, FPE_FLTINV among them, share this code.
        default:
            return 0xC0000090;
        }
    default:
        return 0xE0000000u + static_cast<uint32_t>(record.mSignal);
    }
}

namespace {

void WriteAll(int fd, const char* data, size_t size)
{
    // A write may take fewer bytes than asked, so the loop advances by what was taken. An
    // interrupted call is retried; any other failure drops the rest.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace

namespace {

// `name` with ".tmp" behind it, in `out` (room for 512 bytes).
void TemporaryName(const char* name, char* out)
{
    size_t length = 0;
    // Copies at most 507 characters, since those and the 5 bytes of ".tmp" with its terminator
    // fill the 512. Opening and committing cut a long name alike, so both reach the same temporary
    // file.
    for (; name[length] != '\0' && length + 5 < 512; ++length)
        out[length] = name[length];
    std::memcpy(out + length, ".tmp", 5);
}

} // namespace

int OpenFileInHandler(const char* name)
{
    char temporary[512];
    TemporaryName(name, temporary);
    // O_TRUNC drops what an earlier attempt left behind, and O_CLOEXEC keeps the descriptor from
    // surviving ExecReportProcess.
    return ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void WriteToFileInHandler(int file, const void* data, size_t size)
{
    if (file >= 0)
        WriteAll(file, static_cast<const char*>(data), size);
}

void CommitFileInHandler(int file, const char* name)
{
    // After a failed open nothing is renamed, so an existing `name` stays as it was.
    if (file < 0)
        return;
    ::close(file);
    char temporary[512];
    TemporaryName(name, temporary);
    ::rename(temporary, name);
}

// `trailer` must be a terminated string, as strlen measures it; `data` goes by `size` and may hold
// zero bytes.
void WriteFileInHandler(const char* name, const char* data, size_t size, const char* trailer)
{
    const int file = OpenFileInHandler(name);
    WriteToFileInHandler(file, data, size);
    WriteToFileInHandler(file, trailer, std::strlen(trailer));
    CommitFileInHandler(file, name);
}

// Bypasses GetClock, so an installed Clock never runs inside the handler.
uint32_t CrashTickMs()
{
    return SystemTickMs();
}

} // namespace Platform
