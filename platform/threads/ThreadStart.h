#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace Platform {

// Starts `body` on a new thread prepared for the crash handler: it gets an alternate signal
// stack (so that a stack overflow can still be reported) and its stack bounds are recorded.
// Every thread the program starts goes through here.
std::thread StartThread(std::function<void()> body);

// Prepares the calling thread the same way (the main thread, at start-up). Until
// `ReleaseCurrentThread` the thread keeps its alternate stack and its record.
void PrepareCurrentThread();
void ReleaseCurrentThread();

// The system's id of the calling thread.
long CurrentThreadId();

// The recorded stack of the calling thread: lowest and one past the highest address. Safe in a
// signal handler; false for a thread that was not prepared.
bool GetCurrentThreadStack(uintptr_t& low, uintptr_t& high);
// The size of the guard area below a recorded stack.
uintptr_t GetCurrentThreadGuardSize();

} // namespace Platform
