// The application's images on the display: loading a file into one, copying part of an image,
// the images shared by file name, and letting go of the images that outlive the application.
#include "framework/app/KiteAppBase.h"

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <cctype>

namespace Kite {
namespace {

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

MemoryImage* KiteAppBase::GetImage(const std::string& fileName, bool commitBits)
{
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(fileName, true);
    if (!loaded || !mDisplayInterface)
        return nullptr;
    std::unique_ptr<MemoryImage> image = mDisplayInterface->NewImage();
    image->mFilePath = fileName;
    image->SetBits(loaded->GetBits(), loaded->mWidth, loaded->mHeight, commitBits);
    return image.release();
}

MemoryImage* KiteAppBase::CopyImageRect(Image* image, const Rect& rect)
{
    if (!mDisplayInterface)
        return nullptr;
    std::unique_ptr<MemoryImage> copy = mDisplayInterface->NewImage();
    copy->Create(rect.mWidth, rect.mHeight);
    Graphics graphics(copy.get());
    graphics.DrawImage(image, -rect.mX, -rect.mY);
    return copy.release();
}

SharedImageHandle KiteAppBase::GetSharedImage(const std::string& fileName,
                                              const std::string& variant, bool* isNew)
{
    SharedImageHandle handle;
    SharedImageEntry* entry = nullptr;
    bool created = false;
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        auto [it, inserted] =
            mSharedImages.try_emplace(std::make_pair(UpperCase(fileName), UpperCase(variant)));
        entry = &it->second;
        ++entry->mRefCount;
        handle.mSharedImage = entry;
        created = inserted;
        if (inserted) {
            std::lock_guard<std::mutex> loadLock(mSharedImageLoadLock);
            entry->mLoading = true;
        }
    }
    if (isNew != nullptr)
        *isNew = created;

    if (!created) {
        // The first caller may still be decoding on another thread: its image, not a null
        // one, is the answer.
        std::unique_lock<std::mutex> loadLock(mSharedImageLoadLock);
        mSharedImageLoaded.wait(loadLock, [entry] { return !entry->mLoading; });
        return handle;
    }

    // The decode runs outside the display lock, so that the cursor and the presenter go on.
    MemoryImage* image = nullptr;
    if (!fileName.empty() && fileName[0] == '!') {
        if (mDisplayInterface)
            image = mDisplayInterface->NewImage().release();
    } else {
        image = GetImage(fileName, false);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        entry->mImage = image;
    }
    {
        std::lock_guard<std::mutex> loadLock(mSharedImageLoadLock);
        entry->mLoading = false;
    }
    mSharedImageLoaded.notify_all();
    return handle;
}

void KiteAppBase::CleanSharedImages()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (!mSharedImagesDirty.exchange(false))
        return;
    for (auto it = mSharedImages.begin(); it != mSharedImages.end();) {
        // An entry still loading has its first caller's reference, so its count is not 0.
        if (it->second.mRefCount == 0) {
            delete it->second.mImage;
            it = mSharedImages.erase(it);
        } else {
            ++it;
        }
    }
}

void KiteAppBase::DeleteSharedImages()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    for (auto& [key, entry] : mSharedImages) {
        delete entry.mImage;
        entry.mImage = nullptr;
    }
    mSharedImages.clear();
}

void KiteAppBase::DetachRemainingImages()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (mMemoryImages.empty())
        return;
    // Images the game failed to release would call back into this object when they go.
    for (MemoryImage* image : mMemoryImages)
        image->DetachFromApplication();
    Platform::DebugOutput(FormatString("%d images outlive the application\n",
                                       static_cast<int>(mMemoryImages.size())));
    mMemoryImages.clear();
}

} // namespace Kite
