/*
 * Caches images in one map from key to shared image and file path, and drives what a screen switch
 * keeps. Image lists and direct calls meet in LoadImage, which either records the request,
 * registers an entry without an image, shares an image already held for the file, or reads the
 * file through LoadFile. A registered id waits with its parameters in mParams until GetImage loads
 * it and applies them. A switch runs from BeginRecording through the recorded loads to
 * SetRecording(false) and EndRecording, which trims the cache and replays the records. The private
 * list readers rely on their caller holding the cache lock.
 */
#include "game/app/ImageManager.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ScreenManager.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <algorithm>
#include <cstring>
#include <tinyxml2.h>
#include <utility>

namespace Kite {

ImageManager* gImageManager = nullptr;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The texture hint of an "attribute" value, written exactly; 0 for any other text.
unsigned AttributeFlag(const char* value)
{
    // The text is compared byte for byte, so "A8R8G8B8" gives 8 while "a8r8g8b8" gives 0. The
    // result is ORed into flags, so 0 changes nothing.
    static const std::pair<const char*, unsigned> kFlags[] = {
        {"MinimizeNumSubdivisions", 1},
        {"64By64Subdivisions", 2},
        {"A4R4G4B4", kImageFlagPreferA4R4G4B4},
        {"A8R8G8B8", 8},
    };
    for (const auto& flag : kFlags)
        if (std::strcmp(value, flag.first) == 0)
            return flag.second;
    return 0;
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The list's root element, or null when the file cannot be read.
const tinyxml2::XMLElement* LoadListRoot(tinyxml2::XMLDocument* document, const char* file)
{
    // The element returned belongs to the caller's document and is valid only as long as that
    // document lives, which is why the callers keep the document in a local while they walk the
    // list.
    if (file == nullptr || !XmlLoadDocument(document, file))
        return nullptr;
    return document->FirstChildElement();
}

// The "Image" elements of a list: from the root's first one while the next sibling node is
// another "Image" element. Any other node, a comment too, ends the list.
template <typename Visit> void ForEachImageElement(const tinyxml2::XMLElement* root, Visit visit)
{
    for (const tinyxml2::XMLElement* element : XmlReadElementRun(root, "Image").elements)
        visit(element);
}

} // namespace

ImageManager::~ImageManager()
{
    // At exit the images go while the application and its display may still exist (a run
    // ended by ExitNow skips the application's destructor); each image unregisters itself.
    // Only one thread is left, and the screen manager may be gone already: no lock.
    Entries entries;
    entries.swap(mEntries);
    entries.clear();
}

// The mutex must be recursive: LoadImage, for instance, holds it while it calls FindEntryByPath
// and MarkFileLoaded, which take it again. It is fetched through the screen manager at each call,
// so that manager must exist whenever the cache is used.
std::recursive_mutex& ImageManager::CacheLock()
{
    return ScreenManager::Instance()->CriticalSection();
}

// Without an application the answer is false, so the cache still works when a loader set by
// SetImageLoader supplies the images.
bool ImageManager::ShuttingDown()
{
    return gApplication != nullptr && gApplication->IsShuttingDown();
}

void ImageManager::SetImageLoader(ImageLoader loader)
{
    Guard guard(CacheLock());
    mLoader = std::move(loader);
}

// The result is a plain pointer that nobody owns yet. LoadImage must hand it to a shared pointer
// at once, or it leaks. An installed loader replaces the application's entirely: when it answers
// null, the application is not asked.
MemoryImage* ImageManager::LoadFile(const std::string& normalizedPath)
{
    if (mLoader)
        return mLoader(normalizedPath);
    return gApplication != nullptr ? gApplication->GetImage(normalizedPath, true) : nullptr;
}

MemoryImage* ImageManager::LoadImage(const std::string& path, const std::string& id,
                                     bool registerOnly)
{
    Guard guard(CacheLock());
    if (ShuttingDown() || !MayReadDataFile(path, "Image"))
        return nullptr;
    // Paths are compared as plain strings throughout the cache, so an entry is found by path only
    // if both sides went through NormalizePath.
    const std::string norm = NormalizePath(path);
    const std::string& key = id.empty() ? norm : id;
    // This comes before the registerOnly test, so an id that a list would only register is
    // recorded too and EndRecording loads it in full. The two vectors are parallel: index i of one
    // belongs to index i of the other, so they must grow and be cleared together.
    if (mRecording) {
        mRecordedPaths.push_back(norm);
        mRecordedIds.push_back(key);
        return nullptr;
    }
    // Assigning replaces an entry that is already there, so an id that held an image loses its
    // share of it and waits for GetImage again. The file counts as loaded from now on.
    if (registerOnly) {
        mEntries[id] = ImageEntry{nullptr, norm};
        MarkFileLoaded(norm);
        return nullptr;
    }

    // FindEntryByPath gives the first entry in key order with this path. If that is the id's own
    // entry, its image is returned, or is loaded into it when the id was only registered. A failed
    // load leaves the entry registered, so a later call can try again.
    const auto found = FindEntryByPath(norm);
    if (found != mEntries.end() && found->first == id) {
        if (found->second.image)
            return found->second.image.get();
        MemoryImage* image = LoadFile(norm);
        if (image != nullptr)
            found->second.image.reset(image);
        return image;
    }
    if (found != mEntries.end() && found->second.image) {
        // Another id of the same file: share its image.
        const std::shared_ptr<MemoryImage> shared = found->second.image;
        mEntries.erase(id);
        mEntries[key] = ImageEntry{shared, norm};
        return shared.get();
    }
    MemoryImage* image = LoadFile(norm);
    if (image == nullptr)
        return nullptr;
    // Reached only after a successful read, so a file that fails leaves whatever the id held
    // before. On success the old image is released unless another entry or a caller of
    // LoadSharedImage still shares it.
    mEntries.erase(id);
    mEntries[key] = ImageEntry{std::shared_ptr<MemoryImage>(image), norm};
    MarkFileLoaded(norm);
    return image;
}

std::shared_ptr<MemoryImage> ImageManager::LoadSharedImage(const std::string& path,
                                                           const std::string& id)
{
    Guard guard(CacheLock());
    // The lock is held from the load to the copy of the share, so no other thread can erase the
    // entry while only the plain pointer is known.
    MemoryImage* image = LoadImage(path, id, false);
    if (image == nullptr)
        return nullptr;
    const std::string norm = NormalizePath(path);
    // The entry under the key is tried first, then the first entry of the file. Comparing the
    // image pointer makes sure that the share returned is of the image just loaded and not of
    // another one.
    for (const auto& entry : {FindEntry(id.empty() ? norm : id), FindEntryByPath(norm)})
        if (entry != mEntries.end() && entry->second.image.get() == image)
            return entry->second.image;
    return nullptr;
}

bool ImageManager::LoadImageList(const char* file, bool registerOnly)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return false;
    return ReadImageList(file, registerOnly);
}

bool ImageManager::ReadImageList(const char* file, bool registerOnly)
{
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = LoadListRoot(&document, file);
    if (root == nullptr)
        return false;
    return ReadImageElements(root, registerOnly);
}

// A failing element does not stop the walk. In a list of three whose second fails, the first and
// third are still loaded or registered, and the result is false.
bool ImageManager::ReadImageElements(const tinyxml2::XMLElement* root, bool registerOnly)
{
    bool result = true;
    ForEachImageElement(root, [&](const tinyxml2::XMLElement* element) {
        if (!ReadImageElement(element, registerOnly))
            result = false;
    });
    return result;
}

bool ImageManager::ReadImageElement(const tinyxml2::XMLElement* element, bool registerOnly)
{
    // An empty id is refused because LoadImage would take it as a request to key the image by its
    // path.
    const char* id = element->Attribute("id");
    const char* path = element->Attribute("path");
    if (id == nullptr || id[0] == '\0' || path == nullptr)
        return false;
    // Refused here as well: a list that only registers its images loads nothing yet.
    if (!XmlMayReadPath(element, "path"))
        return false;

    auto params = std::make_shared<ImageParams>();
    MemoryImage* image = LoadImage(path, id, registerOnly);
    // While recording nothing loads: in load mode the element counts as failed.
    if (!registerOnly && image == nullptr)
        return false;

    // With registerOnly there is no image to carry the hint, so it goes to the parameters that
    // GetImage applies later. In load mode the image exists by now and takes it directly.
    if (const char* attribute = element->Attribute("attribute")) {
        const unsigned flag = AttributeFlag(attribute);
        if (image != nullptr)
            image->mTextureFlags |= static_cast<int>(flag);
        else
            params->flags |= flag;
    }
    // Parameters are stored only for registered ids. An element giving rows 4 and no cols is
    // stored as 4 by 1, since ImageParams starts at 1 by 1.
    if (registerOnly) {
        XmlReadIntIfPresent(element, "rows", params->rows);
        XmlReadIntIfPresent(element, "cols", params->cols);
        mParams[id] = params;
    } else {
        XmlReadIntIfPresent(element, "rows", image->mRows);
        XmlReadIntIfPresent(element, "cols", image->mColumns);
    }
    // In load mode the id already holds its image and nothing moves. A registered id takes over
    // the image of a file that was loaded earlier under its path alone.
    MovePathEntryToId(NormalizePath(path), id);
    return true;
}

void ImageManager::MovePathEntryToId(const std::string& normalizedPath, const std::string& id)
{
    // An id that already has an image is never overwritten here, and a file without a cached image
    // gives nothing to move.
    if (FindImageByPath(normalizedPath) == nullptr || FindImage(id) != nullptr)
        return;
    // Entries loaded without id are keyed by the normalised path, not by the path as a list
    // writes it.
    const auto pathEntry = mEntries.find(normalizedPath);
    if (pathEntry == mEntries.end()) {
        mEntries[id] = ImageEntry{};
        return;
    }
    // The copy holds a share of the image, so erasing the old key does not destroy it before the
    // new entry takes it. Plain pointers handed out earlier stay valid.
    ImageEntry moved = pathEntry->second;
    mEntries.erase(pathEntry);
    mEntries[id] = std::move(moved);
}

// Reads the list again to learn the ids, so the file must still name the ids it was loaded with.
// Only entries go: parameters and loaded-file marks stay, and an image shared with an id outside
// the list lives on.
void ImageManager::UnloadImageList(const char* file)
{
    Guard guard(CacheLock());
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = LoadListRoot(&document, file);
    if (root == nullptr)
        return;
    ForEachImageElement(root, [&](const tinyxml2::XMLElement* element) {
        if (const char* id = element->Attribute("id"))
            mEntries.erase(id);
    });
}

bool ImageManager::LoadUpgradeImages(const char* file, std::vector<int> upgradeSteps)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return false;
    if (upgradeSteps.empty())
        return true;
    // Every image of the file loads, whichever steps are given.
    return ReadImageList(file, false);
}

bool ImageManager::LoadImageAs(const char* path, const std::string& id)
{
    Guard guard(CacheLock());
    const std::string norm = NormalizePath(path != nullptr ? path : "");
    if (ShuttingDown())
        return false;
    // While recording, true means only that the file was marked: no image is cached and no load is
    // added to the recording.
    if (mRecording) {
        MarkFileLoaded(norm);
        return true;
    }
    MemoryImage* image = FindImageByPath(norm);
    if (image == nullptr)
        image = LoadImage(norm, std::string(), false);
    if (image == nullptr)
        return false;
    // The hint is set on the image itself, so other ids that share the file get it too.
    image->mTextureFlags |= kImageFlagPreferA4R4G4B4;
    MovePathEntryToId(norm, id);
    return true;
}

void ImageManager::LoadMainMenuImages(bool load)
{
    if (load)
        LoadImageList(kMainMenuImageList, false);
    else
        UnloadImageList(kMainMenuImageList);
}

// The image must not be owned by the cache or another shared pointer already, since a second owner
// would delete it twice. When the id is empty or the image null, nothing is taken and ownership
// stays with the caller.
void ImageManager::AddImage(MemoryImage* image, std::string id)
{
    if (id.empty() || image == nullptr)
        return;
    Guard guard(CacheLock());
    mEntries.erase(id);
    mEntries[id] = ImageEntry{std::shared_ptr<MemoryImage>(image), NormalizePath(image->mFilePath)};
    MarkFileLoaded(id);
}

MemoryImage* ImageManager::GetImage(const std::string& id)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return nullptr;
    if (MemoryImage* image = FindImage(id))
        return image;
    // Parameters exist for ids registered by a list, so an unknown id ends here with null. The
    // pointer is copied because the reference returned points into mParams.
    const std::shared_ptr<ImageParams> params = GetImageParams(id);
    if (!params)
        return nullptr;
    const auto entry = mEntries.find(id);
    if (entry == mEntries.end())
        return nullptr;
    // Copied because LoadImage may erase or replace the entry that holds this string.
    const std::string path = entry->second.path;
    MemoryImage* image = LoadImage(path, id, false);
    if (image == nullptr)
        return nullptr;
    image->mRows = params->rows;
    image->mColumns = params->cols;
    if (params->flags != 0)
        image->mTextureFlags |= static_cast<int>(params->flags);
    // The parameters serve one load: removed here, they cannot overwrite values set on the image
    // later. A load that fails returns earlier and keeps them for the next call.
    RemoveImageParams(id);
    return image;
}

MemoryImage* ImageManager::FindImage(const std::string& id)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return nullptr;
    const auto found = mEntries.find(id);
    return found != mEntries.end() ? found->second.image.get() : nullptr;
}

// Entries that are only registered are skipped, unlike in FindEntryByPath, which returns the first
// entry of the file with or without an image.
MemoryImage* ImageManager::FindImageByPath(const std::string& path)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return nullptr;
    const std::string norm = NormalizePath(path);
    for (const auto& entry : mEntries)
        if (entry.second.path == norm && entry.second.image)
            return entry.second.image.get();
    return nullptr;
}

ImageManager::Entries::iterator ImageManager::FindEntry(const std::string& key)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return mEntries.end();
    return mEntries.find(key);
}

ImageManager::Entries::iterator ImageManager::FindEntryByPath(const std::string& normalizedPath)
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return mEntries.end();
    return std::find_if(mEntries.begin(), mEntries.end(), [&](const Entries::value_type& entry) {
        return entry.second.path == normalizedPath;
    });
}

// Counts entries, not pictures: registered ids without an image count, and a file under two ids
// counts twice.
size_t ImageManager::GetImageCount()
{
    Guard guard(CacheLock());
    return mEntries.size();
}

bool ImageManager::RemoveImage(const std::string& id)
{
    Guard guard(CacheLock());
    const auto found = FindEntry(id);
    if (found == mEntries.end())
        return false;
    mEntries.erase(found);
    return true;
}

void ImageManager::UnloadImagesByPath(std::string prefix, std::string except)
{
    Guard guard(CacheLock());
    // The length of the prefix as written: one with a trailing separator is one longer than
    // its normalised form and matches nothing.
    const size_t length = prefix.size();
    const std::string normalizedPrefix = NormalizePath(prefix);
    for (auto entry = mEntries.begin(); entry != mEntries.end();) {
        const std::string& path = entry->second.path;
        // The comparison is by characters, not by whole folder names: a prefix ending in "UI" also
        // takes in a sibling folder "UI2". Entries without a path, such as images made at run time
        // without a file, are kept.
        const bool kept = (!except.empty() && path.find(except) != std::string::npos) ||
                          path.empty() || NormalizePath(path).substr(0, length) != normalizedPrefix;
        if (kept) {
            ++entry;
            continue;
        }
        // The file must leave the permanent list as well, or a later load of it would survive the
        // next switches. This has to happen before the erase below, because path refers into the
        // entry.
        const auto permanent = std::find(mPermanentPaths.begin(), mPermanentPaths.end(), path);
        if (permanent != mPermanentPaths.end())
            mPermanentPaths.erase(permanent);
        entry = mEntries.erase(entry);
    }
}

void ImageManager::ClearImages()
{
    Entries entries;
    {
        Guard guard(CacheLock());
        // Swapping takes constant time under the lock and leaves an empty cache for other threads
        // at once. The loader is the one setting that survives.
        entries.swap(mEntries);
        mLoadedFiles.clear();
        mRecordedPaths.clear();
        mRecordedIds.clear();
        mPermanentPaths.clear();
        mParams.clear();
        mRecording = false;
    }
    // The images unregister from the display outside the cache's lock.
    entries.clear();
}

// Answers from the list of marks, not from the cache: a file stays marked after its entry is
// removed, until the marks are cleared.
bool ImageManager::IsFileLoaded(const std::string& path)
{
    Guard guard(CacheLock());
    return Contains(mLoadedFiles, NormalizePath(path));
}

void ImageManager::MarkFileLoaded(const std::string& path)
{
    Guard guard(CacheLock());
    const std::string norm = NormalizePath(path);
    if (!Contains(mLoadedFiles, norm))
        mLoadedFiles.push_back(norm);
}

void ImageManager::ClearLoadedFiles()
{
    Guard guard(CacheLock());
    mLoadedFiles.clear();
}

// Copies the marks as they are now; files marked later are not included. Repeated calls add the
// same paths again, which does not change what EndRecording keeps.
void ImageManager::MakeLoadedFilesPermanent()
{
    Guard guard(CacheLock());
    mPermanentPaths.insert(mPermanentPaths.end(), mLoadedFiles.begin(), mLoadedFiles.end());
}

void ImageManager::AddPermanentImage(std::string path)
{
    Guard guard(CacheLock());
    mPermanentPaths.push_back(NormalizePath(path));
}

void ImageManager::BeginRecording()
{
    Guard guard(CacheLock());
    mLoadedFiles.clear();
    mRecordedPaths.clear();
    mRecordedIds.clear();
    mRecording = true;
}

// Switching off keeps the recorded pairs for EndRecording, and switching on again appends to them,
// whereas BeginRecording starts from empty lists.
void ImageManager::SetRecording(bool on)
{
    Guard guard(CacheLock());
    mRecording = on;
}

bool ImageManager::IsRecording()
{
    Guard guard(CacheLock());
    return mRecording;
}

void ImageManager::EndRecording()
{
    Guard guard(CacheLock());
    if (ShuttingDown())
        return;
    // An empty recording drops nothing, so the cache stays as it was. Otherwise, with a, b and c
    // cached, b and d recorded and c permanent, a is dropped, b and c stay, and d is read from its
    // file.
    if (!mRecordedPaths.empty()) {
        const std::vector<std::string> paths = mRecordedPaths;
        const std::vector<std::string> ids = mRecordedIds;
        // Keys are collected first and erased afterwards, because erasing an entry inside the
        // range loop would invalidate the iterator it stands on.
        std::vector<std::string> removals;
        for (const auto& entry : mEntries) {
            const std::string norm = NormalizePath(entry.second.path);
            if (!Contains(paths, norm) && !Contains(mPermanentPaths, norm))
                removals.push_back(entry.first);
        }
        for (const std::string& key : removals)
            mEntries.erase(key);
        // The recorded loads run now, not into the recording again.
        mRecording = false;
        for (size_t i = 0; i < paths.size(); ++i)
            LoadImage(paths[i], ids[i], false);
    }
    mRecordedPaths.clear();
    mRecordedIds.clear();
    mRecording = false;
}

std::shared_ptr<ImageParams>& ImageManager::GetImageParams(const std::string& id)
{
    // One empty pointer serves all unknown ids, so callers must not assign through the reference.
    // A reference to a found entry dies with RemoveImageParams, and the lock is released before
    // the caller uses it.
    static std::shared_ptr<ImageParams> none;
    Guard guard(CacheLock());
    const auto found = mParams.find(id);
    return found != mParams.end() ? found->second : none;
}

void ImageManager::RemoveImageParams(const std::string& id)
{
    Guard guard(CacheLock());
    mParams.erase(id);
}

} // namespace Kite
