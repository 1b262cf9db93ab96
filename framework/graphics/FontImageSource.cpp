#include "framework/graphics/FontImageSource.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"

#include <map>
#include <memory>
#include <mutex>

namespace Kite::FontImageSource {
namespace {

// The glyph strips of every font, by file name. Fonts load on the loading thread and on
// screen workers, so the map has a lock. An entry whose last handle went away is freed at the
// next request, and whatever is left when the process ends.
class StripCache
{
public:
    ~StripCache()
    {
        for (auto& [path, entry] : mEntries)
            delete entry->mImage;
    }

    SharedImageHandle Get(const std::string& path, bool* isNew)
    {
        std::lock_guard<std::mutex> lock(mLock);
        *isNew = false;
        FreeUnused();
        SharedImageHandle handle;
        auto it = mEntries.find(path);
        if (it == mEntries.end()) {
            std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(path, true);
            if (!picture)
                return handle;
            // Held by no application: the strips may outlive the application object.
            auto* image = new MemoryImage(nullptr);
            image->SetBits(picture->GetBits(), picture->mWidth, picture->mHeight, true);
            image->mFilePath = path;
            auto entry = std::make_unique<SharedImageEntry>();
            entry->mImage = image;
            it = mEntries.emplace(path, std::move(entry)).first;
            *isNew = true;
        }
        SharedImageEntry* entry = it->second.get();
        ++entry->mRefCount;
        handle.mSharedImage = entry;
        return handle;
    }

private:
    void FreeUnused()
    {
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if (it->second->mRefCount == 0) {
                delete it->second->mImage;
                it = mEntries.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mLock;
    std::map<std::string, std::unique_ptr<SharedImageEntry>> mEntries;
};

StripCache& Strips()
{
    static StripCache cache;
    return cache;
}

} // namespace

SharedImageHandle GetSharedImage(KiteAppBase*, const std::string& path, bool* isNew)
{
    return Strips().Get(path, isNew);
}

MemoryImage* CopyImage(KiteAppBase*, Image* image)
{
    auto* memoryImage = dynamic_cast<MemoryImage*>(image);
    return memoryImage ? new MemoryImage(*memoryImage) : nullptr;
}

} // namespace Kite::FontImageSource
