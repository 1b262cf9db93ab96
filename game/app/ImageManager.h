#pragma once

#include "game/app/ManagerSingleton.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class MemoryImage;
class ImageManager;
extern ImageManager* gImageManager;

// One cache entry: the image (shared by every entry of the same file; empty while the id is
// only registered) and the normalised path of its file.
struct ImageEntry
{
    std::shared_ptr<MemoryImage> image;
    std::string path;
};

// What an image list gives an id registered without loading; applied at its first GetImage.
struct ImageParams
{
    int rows = 1;
    int cols = 1;
    // Texture hints ORed into the image's texture flags.
    unsigned flags = 0;
};

// The game's image cache: images by id, or by normalised file path when loaded without one.
// Image lists map ids to files; one file loaded under several ids is one image. On every
// screen switch the new screen records what it uses, and EndRecording drops every cached image
// that is neither recorded nor permanent before loading the recorded ones.
//
// Every operation on the cache holds the screen manager's critical section, because screen
// workers load while the main thread looks images up. Once the application is shutting down
// the loads and lookups answer empty and leave the cache alone. Callers keep plain pointers
// into the cache and must not keep them past their entry.
class ImageManager : public ManagerSingleton<ImageManager, &gImageManager>
{
public:
    using Entries = std::map<std::string, ImageEntry>;
    // Loads the image file of a normalised path; null when it cannot be read. The caller owns
    // the image.
    using ImageLoader = std::function<MemoryImage*(const std::string& path)>;

    static constexpr const char* kMainMenuImageList = "Resources/Screens/MainMenu/MainMenu.xml";

    ~ImageManager();

    // --- Loading ---
    // The image of the file under `id` (under the normalised path when `id` is empty), shared
    // with any entry of the same file that holds it already. While recording only the load is
    // recorded; `registerOnly` makes an entry without image. Null in both cases, when the file
    // cannot be read, when the path leaves the data root (MayReadDataFile) and during shutdown.
    MemoryImage* LoadImage(const std::string& path, const std::string& id, bool registerOnly);
    // Loads as LoadImage (path, id, false) does and answers a share of the entry that holds
    // the image: an object that keeps it shows the picture even after a later load puts
    // another file under the same id. Null when nothing was loaded.
    std::shared_ptr<MemoryImage> LoadSharedImage(const std::string& path, const std::string& id);
    // Reads an image list; false when the file fails or any element does.
    bool LoadImageList(const char* file, bool registerOnly);
    // Erases the entries of the list's ids.
    void UnloadImageList(const char* file);
    // Loads an equipment image list (every element of it) when any upgrade step is given.
    bool LoadUpgradeImages(const char* file, std::vector<int> upgradeSteps);
    // Loads the file with the 4-bit-alpha texture hint and moves its path-keyed entry to `id`.
    bool LoadImageAs(const char* path, const std::string& id);
    void LoadMainMenuImages(bool load);
    // Takes ownership of an image made at run time; nothing for an empty id or no image.
    void AddImage(MemoryImage* image, std::string id);

    // --- Lookups ---
    // The cached image of `id`, or the image of an id registered by a list, loaded now with
    // the list's rows, columns and hints.
    MemoryImage* GetImage(const std::string& id);
    // The cached image of a key; never loads.
    MemoryImage* FindImage(const std::string& id);
    // The image of the first entry, in key order, of that file that holds one.
    MemoryImage* FindImageByPath(const std::string& path);
    // Positions in the cache, EntriesEnd() when absent. They stay valid only while no other
    // thread changes the cache.
    Entries::iterator FindEntry(const std::string& key);
    Entries::iterator FindEntryByPath(const std::string& normalizedPath);
    Entries::iterator EntriesEnd() { return mEntries.end(); }
    size_t GetImageCount();

    // --- Removal ---
    bool RemoveImage(const std::string& id);
    // Erases every entry whose normalised path begins with the normalised prefix, except
    // those whose path contains `except`; the prefix's length as passed is compared.
    void UnloadImagesByPath(std::string prefix, std::string except);
    // Releases every image and forgets every list, parameter and recording.
    void ClearImages();

    // --- Loaded files and permanence ---
    bool IsFileLoaded(const std::string& path);
    void MarkFileLoaded(const std::string& path);
    void ClearLoadedFiles();
    void MakeLoadedFilesPermanent();
    void AddPermanentImage(std::string path);

    // --- The screen switch ---
    // Empties the loaded files and the recording and starts recording.
    void BeginRecording();
    // The screen manager switches recording off once the new screen's lists are recorded.
    void SetRecording(bool on);
    bool IsRecording();
    // Drops what is neither recorded nor permanent, then loads the recorded pairs in order.
    void EndRecording();

    // --- Deferred parameters ---
    // The shared empty pointer when the id has none.
    std::shared_ptr<ImageParams>& GetImageParams(const std::string& id);
    void RemoveImageParams(const std::string& id);

    // The loader seam; an empty function restores the application's image loader.
    void SetImageLoader(ImageLoader loader);

private:
    std::recursive_mutex& CacheLock();
    static bool ShuttingDown();
    MemoryImage* LoadFile(const std::string& normalizedPath);
    // False when the list file cannot be read or an element fails.
    bool ReadImageList(const char* file, bool registerOnly);
    // The list's "Image" elements from the root's first one to the first other sibling.
    bool ReadImageElements(const tinyxml2::XMLElement* root, bool registerOnly);
    bool ReadImageElement(const tinyxml2::XMLElement* element, bool registerOnly);
    // Moves the entry keyed by the normalised path under `id` when the file has an image and
    // the id none.
    void MovePathEntryToId(const std::string& normalizedPath, const std::string& id);

    Entries mEntries;
    std::vector<std::string> mLoadedFiles;
    std::vector<std::string> mRecordedPaths;
    std::vector<std::string> mRecordedIds;
    std::vector<std::string> mPermanentPaths;
    bool mRecording = false;
    std::map<std::string, std::shared_ptr<ImageParams>> mParams;
    ImageLoader mLoader;
};

} // namespace Kite
