#pragma once

// Some system libraries allocate once, while they start, and never free it: fontconfig while it
// parses its configuration, D-Bus (under SDL's start of video and audio) for its connection.
// Leak checking pauses on this thread for the span of such one start call, so those blocks are
// not reported while every other allocation, the library's later ones included, still is.
// Outside builds with the leak checker this does nothing.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KITE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KITE_LEAK_CHECKED 1
#endif

#if defined(KITE_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {

class LibraryStartAllocations
{
public:
    LibraryStartAllocations()
    {
#if defined(KITE_LEAK_CHECKED)
        __lsan_disable();
#endif
    }
    ~LibraryStartAllocations()
    {
#if defined(KITE_LEAK_CHECKED)
        __lsan_enable();
#endif
    }
    LibraryStartAllocations(const LibraryStartAllocations&) = delete;
    LibraryStartAllocations& operator=(const LibraryStartAllocations&) = delete;
};

} // namespace Platform
