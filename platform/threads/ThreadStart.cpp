/*
 * Gives each thread it prepares an alternate signal stack and a slot in a fixed table that holds
 * the thread's id and stack bounds. StartThread wraps the body so that preparation comes first and
 * release last, on the new thread itself. The queries find the caller's slot by its kernel thread
 * id, with atomic loads and no lock or allocation, which is what lets a signal handler use them.
 * An id of 0 marks a free slot, so storing 0 gives the slot back.
 */
#include "platform/threads/ThreadStart.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// Thread records live in a fixed table so that a signal handler can search it without locks.
constexpr int kMaxThreads = 256;
// Room for the handler's work: it formats the report on this stack.
constexpr size_t kAltStackBytes = 256 * 1024;

struct ThreadRecord
{
    std::atomic<long> mThreadId{0}; // 0: free
    uintptr_t mLow = 0;
    uintptr_t mHigh = 0;
    uintptr_t mGuard = 0;
};

ThreadRecord gThreads[kMaxThreads];

ThreadRecord* FindRecord(long id)
{
    for (ThreadRecord& record : gThreads) {
        if (record.mThreadId.load(std::memory_order_acquire) == id)
            return &record;
    }
    return nullptr;
}

// The alternate stack of the calling thread, owned by it.
thread_local void* tAltStack = nullptr;

void RecordStack(long id)
{
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) != 0)
        return;
    void* base = nullptr;
    size_t size = 0;
    size_t guard = 0;
    ::pthread_attr_getstack(&attributes, &base, &size);
    ::pthread_attr_getguardsize(&attributes, &guard);
    ::pthread_attr_destroy(&attributes);
    // With all 256 slots taken the loop ends without a claim, and the thread runs on unrecorded:
    // GetCurrentThreadStack then returns false for it.
    for (ThreadRecord& record : gThreads) {
        long expected = 0;
        if (record.mThreadId.load(std::memory_order_relaxed) != 0)
            continue;
        // Fill the bounds first, then claim the slot, so a reader never sees half a record.
        record.mLow = reinterpret_cast<uintptr_t>(base);
        // pthread_attr_getstack gives the lowest address, so base 0x10000 with size 0x8000 yields
        // a high of 0x18000, one past the end.
        record.mHigh = record.mLow + size;
        record.mGuard = guard != 0 ? guard : static_cast<uintptr_t>(::getpagesize());
        if (record.mThreadId.compare_exchange_strong(expected, id, std::memory_order_release))
            return;
    }
}

} // namespace

long CurrentThreadId()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

void PrepareCurrentThread()
{
    const long id = CurrentThreadId();
    if (FindRecord(id) != nullptr)
        return;
    void* stack =
        ::mmap(nullptr, kAltStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Without an alternate stack the thread still runs and still has its bounds recorded below.
    if (stack != MAP_FAILED) {
        stack_t alternate{};
        alternate.ss_sp = stack;
        alternate.ss_size = kAltStackBytes;
        if (::sigaltstack(&alternate, nullptr) == 0)
            tAltStack = stack;
        else
            ::munmap(stack, kAltStackBytes);
    }
    RecordStack(id);
}

void ReleaseCurrentThread()
{
    if (ThreadRecord* record = FindRecord(CurrentThreadId()))
        record->mThreadId.store(0, std::memory_order_release);
    if (tAltStack != nullptr) {
        // The kernel must forget the stack before it is unmapped, or a signal in between could run
        // on memory that is gone.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(tAltStack, kAltStackBytes);
        tAltStack = nullptr;
    }
}

std::thread StartThread(std::function<void()> body)
{
    return std::thread([body = std::move(body)] {
        PrepareCurrentThread();
        body();
        ReleaseCurrentThread();
    });
}

bool GetCurrentThreadStack(uintptr_t& low, uintptr_t& high)
{
    const ThreadRecord* record = FindRecord(CurrentThreadId());
    if (record == nullptr)
        return false;
    low = record->mLow;
    high = record->mHigh;
    return true;
}

uintptr_t GetCurrentThreadGuardSize()
{
    const ThreadRecord* record = FindRecord(CurrentThreadId());
    return record != nullptr ? record->mGuard : 0;
}

} // namespace Platform
