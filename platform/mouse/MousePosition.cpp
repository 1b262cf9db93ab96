#include "platform/mouse/MousePosition.h"

#include <atomic>
#include <cstdint>

namespace Platform {
namespace {

// Both coordinates in one word, so a reader never sees x of one move with y of another.
std::atomic<uint64_t> gPosition{0};

} // namespace

void SetMousePosition(int x, int y)
{
    gPosition.store((uint64_t(uint32_t(x)) << 32) | uint32_t(y));
}

void GetMousePosition(int& x, int& y)
{
    const uint64_t packed = gPosition.load();
    x = static_cast<int32_t>(uint32_t(packed >> 32));
    y = static_cast<int32_t>(uint32_t(packed));
}

} // namespace Platform
