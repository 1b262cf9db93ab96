#pragma once

#include "game/app/ManagerSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kite {

class MemoryImage;

class ImageManager;
extern ImageManager* gImageManager;

// The game's image cache: images by id, or by file path when loaded without one. Every load
// holds the screen manager's critical section, and nothing loads once the application is
// shutting down.
class ImageManager : public ManagerSingleton<ImageManager, &gImageManager>
{
public:
    ~ImageManager();

    // The image of the file, loaded on the first request and kept under `id` (under the
    // path when `id` is empty); null when it cannot be read or the application is shutting
    // down. The manager owns the image.
    MemoryImage* LoadImage(const std::string& path, const std::string& id, bool registerOnly);

    void ClearLoadedFiles();
    void MakeLoadedFilesPermanent();
    void AddPermanentImage(std::string path);
    void SetRecording(bool on);
    // Around a screen's image lists on its worker: what is recorded stays, the rest goes.
    void BeginRecording();
    void EndRecording();
    // The cached image of `id`; null when there is none or the application is shutting down.
    MemoryImage* GetImage(const std::string& id);
    // Releases every cached image.
    void ClearImages();

    size_t GetImageCount() const { return mImages.size(); }

private:
    std::map<std::string, std::shared_ptr<MemoryImage>> mImages;
};

} // namespace Kite
