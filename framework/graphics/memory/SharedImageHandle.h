#pragma once

#include "framework/graphics/memory/SharedImageEntry.h"

namespace Kite {

class Image;
class MemoryImage;

// A reference to an image: either one of the application's shared images (copying the handle
// adds a reference, releasing it drops one) or an image held outside the shared map, which the
// handle deletes when it lets go of it if it owns it.
class SharedImageHandle
{
public:
    SharedImageHandle() = default;
    SharedImageHandle(const SharedImageHandle& other);
    ~SharedImageHandle();

    // Refers to the other handle's shared entry (its unshared image is not taken over).
    SharedImageHandle& operator=(const SharedImageHandle& other);
    // Holds `image` outside the shared map.
    SharedImageHandle& operator=(MemoryImage* image);

    // Lets go: deletes an owned unshared image and drops the shared reference; the last
    // reference asks the application to clean up its unused shared images.
    void Release();

    // The unshared image when there is one, else the shared entry's image, else null.
    Image* GetImage() const;
    MemoryImage* GetMemoryImage() const;

    SharedImageEntry* mSharedImage = nullptr;
    MemoryImage* mUnsharedImage = nullptr;
    bool mOwnsUnshared = false; // set by whoever fills the handle
};

} // namespace Kite
