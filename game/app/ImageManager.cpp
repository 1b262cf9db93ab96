#include "game/app/ImageManager.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/ScreenManager.h"

#include <mutex>

namespace Kite {

ImageManager* gImageManager = nullptr;

ImageManager::~ImageManager()
{
    // At exit the images go while the application and its display may still exist (a run
    // ended by ExitNow skips the application's destructor); each image unregisters itself.
    ClearImages();
}

MemoryImage* ImageManager::LoadImage(const std::string& path, const std::string& id,
                                     bool registerOnly)
{
    std::lock_guard<std::recursive_mutex> lock(ScreenManager::Instance()->CriticalSection());
    if (gApplication == nullptr || gApplication->IsShuttingDown() || registerOnly)
        return nullptr;
    const std::string& key = id.empty() ? path : id;
    const auto found = mImages.find(key);
    if (found != mImages.end())
        return found->second.get();
    std::shared_ptr<MemoryImage> image(gApplication->GetImage(path, true));
    if (!image)
        return nullptr;
    mImages[key] = image;
    return image.get();
}

void ImageManager::ClearLoadedFiles() {}

void ImageManager::MakeLoadedFilesPermanent() {}

void ImageManager::AddPermanentImage(std::string path)
{
    (void)path;
}

void ImageManager::SetRecording(bool on)
{
    (void)on;
}

void ImageManager::BeginRecording() {}

void ImageManager::EndRecording() {}

MemoryImage* ImageManager::GetImage(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> lock(ScreenManager::Instance()->CriticalSection());
    if (gApplication == nullptr || gApplication->IsShuttingDown())
        return nullptr;
    const auto found = mImages.find(id);
    return found != mImages.end() ? found->second.get() : nullptr;
}

void ImageManager::ClearImages()
{
    std::map<std::string, std::shared_ptr<MemoryImage>> images;
    images.swap(mImages);
}

} // namespace Kite
