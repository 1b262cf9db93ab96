#include "framework/graphics/memory/SharedImageHandle.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/MemoryImageHost.h"

namespace Kite {

SharedImageHandle::SharedImageHandle(const SharedImageHandle& other)
    : mSharedImage(other.mSharedImage)
{
    if (mSharedImage)
        ++mSharedImage->mRefCount;
}

SharedImageHandle::~SharedImageHandle()
{
    Release();
}

SharedImageHandle& SharedImageHandle::operator=(const SharedImageHandle& other)
{
    if (this == &other)
        return *this;
    // The new reference is taken before the old one goes, so that an entry both handles share
    // never passes through 0 references.
    SharedImageEntry* const entry = other.mSharedImage;
    if (entry)
        ++entry->mRefCount;
    Release();
    mSharedImage = entry;
    return *this;
}

SharedImageHandle& SharedImageHandle::operator=(MemoryImage* image)
{
    // Releasing first would delete the image this handle is being given again.
    if (image != nullptr && image == mUnsharedImage)
        return *this;
    Release();
    mUnsharedImage = image;
    return *this;
}

void SharedImageHandle::Release()
{
    if (mOwnsUnshared)
        delete mUnsharedImage;
    mUnsharedImage = nullptr;
    if (mSharedImage) {
        if (--mSharedImage->mRefCount == 0)
            MemoryImageHost::RequestSharedImageCleanup();
        mSharedImage = nullptr;
    }
}

Image* SharedImageHandle::GetImage() const
{
    return GetMemoryImage();
}

MemoryImage* SharedImageHandle::GetMemoryImage() const
{
    if (mUnsharedImage)
        return mUnsharedImage;
    return mSharedImage ? mSharedImage->mImage : nullptr;
}

} // namespace Kite
