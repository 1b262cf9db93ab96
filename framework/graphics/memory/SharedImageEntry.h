#pragma once

#include <atomic>
#include <cstdint>

namespace Kite {

class MemoryImage;

// One image the application shares by file name, with the number of handles that refer to it.
// The application's shared-image map owns the entry and its image; an entry whose count fell
// to 0 is deleted, with its image, at the application's next update. The count changes on the
// loading thread and on the main thread.
struct SharedImageEntry
{
    MemoryImage* mImage = nullptr;
    std::atomic<int32_t> mRefCount{0};
    // The first caller is still loading the image; later callers wait for it.
    bool mLoading = false;
};

} // namespace Kite
