#pragma once

#include "framework/graphics/ImageAnimation.h"
#include "framework/graphics/memory/SharedImageHandle.h"

#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kite {

class Font;
class Image;
class ImageFont;
class ResourceHost;
class SoundManager;
class XMLNode;
class XMLParser;

// Thrown by the resource lookups; carries the lookup's own message ("Image resource not found:
// IMAGE_X").
class ResourceManagerException : public std::exception
{
public:
    explicit ResourceManagerException(const std::string& what) : mWhat(what) {}

    std::string mWhat;
};

// The program's images, sounds and fonts by id and by group, read from the resource manifest.
// Groups are loaded at once or one record per call (the loading thread counts its progress by
// the calls); lookups hand out what a loaded group holds.
//
// The walk runs on the loading thread while the main thread looks up resources of groups that
// are already loaded, so the maps and records are not locked; only the error state is shared
// by both and guarded.
class ResourceManager
{
public:
    enum ResType
    {
        ResType_Image = 0,
        ResType_Sound = 1,
        ResType_Font = 2,
    };

    struct BaseRes
    {
        virtual ~BaseRes() = default;
        // Frees what loading made; the record stays and can be loaded again.
        virtual void ReleaseLoaded() {}

        int mType = ResType_Image;
        std::string mId;
        std::string mResGroup;
        std::string mPath;
        std::map<std::string, std::string> mXMLAttributes;
        bool mFromProgram = false;
    };

    struct ImageRes : public BaseRes
    {
        ImageRes() { mType = ResType_Image; }
        void ReleaseLoaded() override { mImage.Release(); }

        SharedImageHandle mImage;
        std::string mAlphaImage;
        std::string mAlphaGridImage;
        std::string mVariant;
        bool mPalletize = true;
        bool mA4R4G4B4 = false;
        bool mA8R8G8B8 = false;
        bool mDDSurface = false;
        bool mPurgeBits = false;
        bool mMinimizeSubdivisions = false;
        int mRows = 1;
        int mCols = 1;
        uint32_t mAlphaColor = 0xFFFFFF;
        ImageAnimation mAnimInfo;
    };

    struct SoundRes : public BaseRes
    {
        SoundRes() { mType = ResType_Sound; }
        void ReleaseLoaded() override;

        int mSoundId = -1;
        double mVolume = -1.0;
        int mPanning = 0;
        // The manager the id was loaded into; it releases the id again.
        SoundManager* mSoundManager = nullptr;
    };

    struct FontRes : public BaseRes
    {
        FontRes();
        ~FontRes() override;
        void ReleaseLoaded() override;

        std::unique_ptr<Font> mFont;
        std::unique_ptr<Image> mImage; // the glyph strip of an image-and-width-file font
        std::string mImagePath;
        std::string mTags;
        bool mSysFont = false;
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        bool mShadow = false;
        int mSize = -1;
    };

    using ResMap = std::map<std::string, std::unique_ptr<BaseRes>>;
    using ResList = std::list<BaseRes*>;

    explicit ResourceManager(ResourceHost* app);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // --- The manifest ---
    bool ParseManifestFile(const std::string& fileName);

    virtual bool ReadCommonAttributes(XMLNode* node, BaseRes* res, ResMap* map);
    virtual bool ReadSoundElement(XMLNode* node);
    virtual bool ReadImageElement(XMLNode* node);
    virtual bool ReadFontElement(XMLNode* node);
    virtual bool ReadDefaultsElement(XMLNode* node);
    virtual bool ReadSectionElements();

    // --- Loading and release ---
    virtual void ReleaseGroup(const std::string& group);
    virtual void ReleaseGroupInMap(ResMap* map, const std::string& group);
    virtual bool LoadImageRecord(ImageRes* res);
    virtual bool LoadFontRecord(FontRes* res);
    virtual bool LoadSoundRecord(SoundRes* res);
    // Loads the next record of the group begun that is not loaded yet; false at the end of the
    // group or once a load has failed.
    virtual bool LoadNextInGroup();
    // Called after each record has loaded; empty.
    virtual void OnRecordLoaded(BaseRes* res) { (void)res; }
    virtual void BeginGroupLoad(const std::string& group);
    virtual bool LoadGroup(const std::string& group);

    // --- Lookups (they throw ResourceManagerException when the id is unknown or unloaded) ---
    // The handle is the caller's reference.
    virtual SharedImageHandle FindImageOrThrow(const std::string& id);
    virtual int FindSoundOrThrow(const std::string& id);
    // The font stays the manager's.
    virtual Font* FindFontOrThrow(const std::string& id);

    // The records of a group that the manager loads (the empty name: every record).
    int GetNumResources(const std::string& group);

    // Records `text` unless an error is recorded already; while a manifest is read, the line
    // and the file are added. Always false.
    bool RecordError(const std::string& text);
    // Logs "XML file <manifest>, line <n>: "<name>" is "<value>", <instead>" for a number of
    // the manifest read otherwise than written.
    void ReportValue(const char* name, const std::string& value, const std::string& instead);
    // The attribute read like atoi (ReadLeadingInt), `fallback` without it; a value beyond the
    // int range or whose text is not wholly a number (IsWholeInt) is reported with the number
    // it is read as.
    int ReadInt(const std::map<std::string, std::string>& attributes, const char* name,
                int fallback);
    // The attribute cut at every ',' with each part read like atoi (ParseCommaIntList), empty
    // without it; reported as ReadInt reports it when a part is not wholly a number or beyond
    // the int range.
    std::vector<int> ReadIntList(const std::map<std::string, std::string>& attributes,
                                 const char* name);
    // The manifest ended inside an open element: "Unexpected End of File", unless the reader
    // failed already (its own text is recorded then). Always false.
    bool RecordEndOfInput();
    // The parse or walk error when one is recorded, else the last failed lookup's message.
    std::string GetErrorText();
    bool HadError();

    // The records, for tools and tests.
    const ResMap& GetImageMap() const { return mImageMap; }
    const ResMap& GetSoundMap() const { return mSoundMap; }
    const ResMap& GetFontMap() const { return mFontMap; }
    const std::map<std::string, ResList>& GetGroups() const { return mResGroupMap; }

protected:
    bool ReadManifestRoot();
    // A new record of the element with its common attributes read, registered in `map` and the
    // current group; null (and nothing registered) when they failed.
    template <typename Res> Res* NewRecord(XMLNode* node, ResMap* map);
    bool ApplyAlphaImage(ImageRes* res, MemoryImage* image);
    bool ApplyAlphaGridImage(ImageRes* res, MemoryImage* image);
    Font* FindLoadedFont(const std::string& id);
    // The image font of a record (from its descriptor, or from its strip and width file) with
    // its tags; null, with the error recorded, when it did not load.
    ImageFont* LoadImageFont(FontRes* res);
    // A failed lookup: its message is kept as the lookup error and thrown.
    [[noreturn]] void ThrowLookupError(const std::string& text);
    void ClearErrors();

    ResourceHost* mApp;
    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mFontMap;
    std::unique_ptr<XMLParser> mXMLParser;
    std::string mCurResGroup;
    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    std::map<std::string, ResList> mResGroupMap;
    ResList* mCurResGroupList = nullptr;
    ResList::iterator mCurResGroupListItr;

private:
    // The first parse or walk error and the last lookup error, shared by the loading thread
    // and the main thread.
    std::mutex mErrorLock;
    std::string mError;
    bool mHasFailed = false;
    std::string mLookupError;
};

} // namespace Kite
