#include "platform/signals/TerminationSignals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

namespace Platform {
namespace {

// Lock-free, so the handler may set it.
std::atomic<bool> gTerminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int)
{
    gTerminationRequested.store(true, std::memory_order_relaxed);
}

} // namespace

void HandleTerminationSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on: the request is read at the next pump, not by the call.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

bool TerminationRequested()
{
    return gTerminationRequested.load(std::memory_order_relaxed);
}

bool TakeTerminationRequest()
{
    return gTerminationRequested.exchange(false, std::memory_order_relaxed);
}

} // namespace Platform
