/*
 * Loads, looks up and releases the images, sounds and fonts that the manifest records describe.
 * BeginGroupLoad sets a cursor on a group's list, and LoadNextInGroup moves it on, handing each
 * record still to be loaded to the loader for its type. A loader stores its result in the record
 * only once loading has succeeded, so a filled handle, sound id or font pointer is itself the mark
 * of a loaded record, and the walk and the lookups both test it. Failures go through RecordError,
 * whose false result the loaders pass on and whose recorded error stops the walk.
 */
#include "framework/formats/ImageLib.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemVersion.h"

#include <cstring>

namespace Kite {
namespace {

bool IsImageLoaded(const ResourceManager::ImageRes& res)
{
    return res.mImage.GetImage() != nullptr;
}

// Tells from the record's content whether it is loaded; there is no separate flag. The casts rely
// on mType matching the real class, which the record constructors see to, and anything that is
// neither image nor sound is taken for a font.
bool IsLoaded(const ResourceManager::BaseRes& res)
{
    switch (res.mType) {
    case ResourceManager::ResType_Image:
        return IsImageLoaded(static_cast<const ResourceManager::ImageRes&>(res));
    case ResourceManager::ResType_Sound:
        return static_cast<const ResourceManager::SoundRes&>(res).mSoundId != -1;
    default:
        return static_cast<const ResourceManager::FontRes&>(res).mFont != nullptr;
    }
}

// A picture read through the image library, alpha files merged; null when it cannot be read
// or its name would leave the data root.
std::unique_ptr<ImageLib::Image> ReadPicture(const std::string& path)
{
    // A refused path gives the same null as an unreadable picture, so callers need a single test
    // for both.
    if (!StaysInDataRoot(path))
        return nullptr;
    return ImageLib::GetImage(path, true);
}

// The alpha colour of a record, in force for this thread's loads only while it lives.
class ScopedAlphaOnlyColor
{
public:
    explicit ScopedAlphaOnlyColor(uint32_t color) { ImageLib::AlphaOnlyColor = color; }
    // Puts back the fixed 0xFFFFFF, not the value found on entry, so two of these must not be
    // nested: the end of the inner one would also end the outer one's colour.
    ~ScopedAlphaOnlyColor() { ImageLib::AlphaOnlyColor = 0xFFFFFF; }
    // A copy's destructor would reset the colour while the first object is still meant to hold it.
    ScopedAlphaOnlyColor(const ScopedAlphaOnlyColor&) = delete;
    ScopedAlphaOnlyColor& operator=(const ScopedAlphaOnlyColor&) = delete;
};

} // namespace

void ResourceManager::SoundRes::ReleaseLoaded()
{
    if (mSoundId >= 0 && mSoundManager != nullptr)
        mSoundManager->ReleaseSound(mSoundId);
    // With the id back at -1 the record counts as unloaded: a second release does nothing, and a
    // later group walk loads the sound again.
    mSoundId = -1;
}

ResourceManager::FontRes::FontRes()
{
    mType = ResType_Font;
}

// Defined here and not in the header because destroying the unique_ptr members needs the complete
// Font and Image types, which the header only declares.
ResourceManager::FontRes::~FontRes() = default;

void ResourceManager::FontRes::ReleaseLoaded()
{
    // The font draws from the strip, so it goes first.
    mFont.reset();
    mImage.reset();
}

// --- The group walk ---

void ResourceManager::BeginGroupLoad(const std::string& group)
{
    ClearErrors();
    mCurResGroup = group;
    // A name not yet in the map gets an empty list, so the walk over an unknown group ends at once
    // without an error. The pointer stays valid when further groups are added, since std::map does
    // not move its elements.
    mCurResGroupList = &mResGroupMap[group];
    mCurResGroupListItr = mCurResGroupList->begin();
}

bool ResourceManager::LoadNextInGroup()
{
    // After a failed load each further call stops here until the errors are cleared. Since false
    // means either failure or the end of the group, callers tell them apart with HadError, as
    // LoadGroup does.
    if (HadError() || mCurResGroupList == nullptr)
        return false;
    while (mCurResGroupListItr != mCurResGroupList->end()) {
        // The cursor moves on before the record is loaded, because the loaders return straight
        // from the loop and the next call has to start at the following record.
        BaseRes* res = *mCurResGroupListItr++;
        if (res->mFromProgram || IsLoaded(*res))
            continue;
        switch (res->mType) {
        case ResType_Image:
            return LoadImageRecord(static_cast<ImageRes*>(res));
        case ResType_Sound:
            return LoadSoundRecord(static_cast<SoundRes*>(res));
        default:
            return LoadFontRecord(static_cast<FontRes*>(res));
        }
    }
    return false;
}

bool ResourceManager::LoadGroup(const std::string& group)
{
    ClearErrors();
    BeginGroupLoad(group);
    while (LoadNextInGroup()) {
    }
    return !HadError();
}

// --- Images ---

bool ResourceManager::LoadImageRecord(ImageRes* res)
{
    // Set by the host when this call created the shared picture; it decides below whether the
    // alpha files are applied.
    bool isNew = false;
    SharedImageHandle handle;
    // A path starting with '!' goes to the host without the data root test. The block ends the
    // alpha colour's scope right after the picture is fetched, so the separate alpha files below
    // are read with the default colour.
    if (res->mPath[0] == '!' || StaysInDataRoot(res->mPath)) {
        ScopedAlphaOnlyColor color(res->mAlphaColor);
        if (mApp != nullptr)
            handle = mApp->GetSharedImage(res->mPath, res->mVariant, &isNew);
    }
    // A refused path, a missing host and a failed read all leave the handle empty and end in the
    // same error.
    MemoryImage* image = handle.GetMemoryImage();
    if (image == nullptr)
        return RecordError(FormatString("Failed to load image: %s", res->mPath.c_str()));

    // Another record of the same picture applied its alpha already.
    if (isNew) {
        if (!res->mAlphaImage.empty() && !ApplyAlphaImage(res, image))
            return false;
        if (!res->mAlphaGridImage.empty() && !ApplyAlphaGridImage(res, image))
            return false;
    }

    // The alpha files may just have changed the pixels, and the mHasAlpha test below depends on
    // up-to-date flags.
    image->RecomputeAlphaFlags();
    // Stored only after the alpha steps, so a record whose alpha file failed stays unloaded. From
    // here on the record holds its own reference to the picture.
    res->mImage = handle;
    image->mPurgeBits = res->mPurgeBits;

    // A picture without soft edges may live on a display surface alone; its bits then go.
    DDImage* surfaceImage = dynamic_cast<DDImage*>(image);
    if (res->mDDSurface) {
        image->RecomputeAlphaFlags();
        if (!image->mHasAlpha) {
            if (surfaceImage)
                surfaceImage->mWantDDSurface = true;
            image->mPurgeBits = true;
        }
    }
    // A picture already on a surface is palettized when its pixels are next rebuilt.
    if (res->mPalletize) {
        if (surfaceImage == nullptr || surfaceImage->mSurface == nullptr)
            image->ConvertToPalette();
        else
            image->mWantPalette = true;
    }

    // The flags are added to those already there, so records sharing one picture combine their
    // flags, while the rows and columns set below are those of the record loaded last.
    if (res->mA4R4G4B4)
        image->mTextureFlags |= 4;
    if (res->mA8R8G8B8)
        image->mTextureFlags |= 8;
    if (res->mMinimizeSubdivisions)
        image->mTextureFlags |= 1;
    if (res->mAnimInfo.mType != ANIM_NONE)
        image->mAnimation = std::make_unique<ImageAnimation>(res->mAnimInfo);
    image->mRows = res->mRows;
    image->mColumns = res->mCols;
    // Comes after the alpha and palette steps, which work on the pixels. The flag is read from the
    // image, not the record, because the display surface case above may have set it too.
    if (image->mPurgeBits)
        image->DiscardBits();

    OnRecordLoaded(res);
    return true;
}

bool ResourceManager::ApplyAlphaImage(ImageRes* res, MemoryImage* image)
{
    std::unique_ptr<ImageLib::Image> alpha = ReadPicture(res->mAlphaImage);
    if (!alpha)
        return RecordError(FormatString("Failed to load image: %s", res->mAlphaImage.c_str()));
    // The loop below indexes both pictures with the image's pixel count, so equal sizes are what
    // keeps it inside the alpha picture.
    if (alpha->mWidth != image->mWidth || alpha->mHeight != image->mHeight)
        return RecordError(FormatString("AlphaImage size mismatch between %s and %s",
                                        res->mPath.c_str(), res->mAlphaImage.c_str()));

    uint32_t* bits = image->GetBits();
    const uint32_t* alphaBits = alpha->GetBits();
    const size_t count = image->GetPixelCount();
    // The lowest byte of the alpha picture's pixel becomes the alpha and the colour is kept:
    // 0xFF102030 with an alpha pixel of 0xFF808080 becomes 0x80102030.
    for (size_t i = 0; i < count; ++i)
        bits[i] = (bits[i] & 0x00FFFFFF) | ((alphaBits[i] & 0xFF) << 24);
    image->MarkBitsModified();
    return true;
}

bool ResourceManager::ApplyAlphaGridImage(ImageRes* res, MemoryImage* image)
{
    std::unique_ptr<ImageLib::Image> grid = ReadPicture(res->mAlphaGridImage);
    if (!grid)
        return RecordError(FormatString("Failed to load image: %s", res->mAlphaGridImage.c_str()));
    // The grid picture covers a single cell and is repeated over all of them. A 64x16 image with 4
    // columns and 2 rows therefore needs a 16x8 grid picture.
    const int cellWidth = image->mWidth / res->mCols;
    const int cellHeight = image->mHeight / res->mRows;
    if (grid->mWidth != cellWidth || grid->mHeight != cellHeight)
        return RecordError(FormatString("GridAlphaImage size mismatch between %s and %s",
                                        res->mPath.c_str(), res->mAlphaGridImage.c_str()));

    uint32_t* bits = image->GetBits();
    const uint32_t* gridBits = grid->GetBits();
    for (int row = 0; row < res->mRows; ++row) {
        for (int col = 0; col < res->mCols; ++col) {
            for (int y = 0; y < cellHeight; ++y) {
                // Start of this cell's pixel line in the whole image. With 16x8 cells in an image
                // 64 wide, row 1, column 2, y 3 gives (8 + 3) * 64 + 32 = 736.
                uint32_t* line = bits + static_cast<size_t>(row * cellHeight + y) * image->mWidth +
                                 col * cellWidth;
                const uint32_t* source = gridBits + static_cast<size_t>(y) * cellWidth;
                for (int x = 0; x < cellWidth; ++x)
                    line[x] = (line[x] & 0x00FFFFFF) | ((source[x] & 0xFF) << 24);
            }
        }
    }
    image->MarkBitsModified();
    return true;
}

// --- Sounds ---

bool ResourceManager::LoadSoundRecord(SoundRes* res)
{
    SoundManager* sounds = mApp ? mApp->GetSoundManager() : nullptr;
    // A missing host or sound manager gives -1 as well, so the test below also guards the later
    // uses of the pointer.
    const int id = sounds ? sounds->GetFreeSoundId() : -1;
    if (id < 0)
        return RecordError("Out of free sound ids");
    if (!StaysInDataRoot(res->mPath) || !sounds->LoadSound(id, res->mPath))
        return RecordError(FormatString("Failed to load sound: %s", res->mPath.c_str()));
    // A negative volume, the record's default of -1, means none was given and leaves the manager's
    // own setting alone; a panning of 0 is likewise not passed on.
    if (res->mVolume >= 0)
        sounds->SetBaseVolume(id, res->mVolume);
    if (res->mPanning != 0)
        sounds->SetBasePan(id, res->mPanning);

    res->mSoundId = id;
    res->mSoundManager = sounds;
    OnRecordLoaded(res);
    return true;
}

// --- Fonts ---

Font* ResourceManager::FindLoadedFont(const std::string& id)
{
    const auto it = mFontMap.find(id);
    if (it == mFontMap.end())
        return nullptr;
    // Null for a known font that is not loaded, so callers treat it like an unknown id.
    return static_cast<FontRes&>(*it->second).mFont.get();
}

ImageFont* ResourceManager::LoadImageFont(FontRes* res)
{
    std::unique_ptr<ImageFont> font;
    // Without an image path mPath names the font's descriptor; with one, mPath is the width file
    // and the strip is loaded first.
    if (res->mImagePath.empty()) {
        if (StaysInDataRoot(res->mPath))
            font = std::make_unique<ImageFont>(mApp, res->mPath);
    } else {
        // The record owns the strip and the font gets only a plain pointer to it, so the strip has
        // to stay in the record as long as the font is used.
        if (mApp != nullptr && StaysInDataRoot(res->mImagePath))
            res->mImage.reset(mApp->GetImage(res->mImagePath, true));
        if (!res->mImage) {
            RecordError(FormatString("Failed to load image: %s", res->mImagePath.c_str()));
            return nullptr;
        }
        if (StaysInDataRoot(res->mPath))
            font = std::make_unique<ImageFont>(res->mImage.get(), res->mPath);
    }
    if (!font || font->mFontData == nullptr || !font->mFontData->mInitialized) {
        font.reset();
        // Drops the strip too, so a failed record keeps nothing; the font goes before it because
        // it may point into it.
        res->mImage.reset();
        RecordError(FormatString("Failed to load font: %s", res->mPath.c_str()));
        return nullptr;
    }

    if (!res->mTags.empty()) {
        static const char kSeparators[] = ", \r\n\t";
        size_t start = res->mTags.find_first_not_of(kSeparators);
        // Runs of separators count as one, so no empty tags arise. For "a, b" the first tag is
        // characters 0 to 1, the search resumes at 3, and the last tag finds no end, so substr
        // takes the rest, "b".
        while (start != std::string::npos) {
            const size_t end = res->mTags.find_first_of(kSeparators, start);
            font->AddTag(res->mTags.substr(start, end - start));
            start = end == std::string::npos ? end : res->mTags.find_first_not_of(kSeparators, end);
        }
        font->Prepare();
    }
    // Ownership passes to the caller; LoadFontRecord puts the pointer straight into a unique_ptr.
    return font.release();
}

bool ResourceManager::LoadFontRecord(FontRes* res)
{
    static const std::string kRefPrefix = "!ref:";
    std::unique_ptr<Font> font;
    if (res->mSysFont) {
        // Where the system draws no bold faces, bold is drawn by offsetting a regular face.
        const bool simulateBold = res->mBold && IsWindows9x();
        auto sysFont = std::make_unique<SysFont>(
            res->mPath, res->mSize, res->mBold && !simulateBold, res->mItalic, res->mUnderline);
        sysFont->mDrawShadow = res->mShadow;
        sysFont->mSimulateBold = simulateBold;
        font = std::move(sysFont);
    } else if (res->mImagePath.empty() &&
               res->mPath.compare(0, kRefPrefix.size(), kRefPrefix) == 0) {
        // "!ref:Title" gives "Title". The referenced font must be loaded already, either by an
        // earlier group or by standing earlier in this one, as it is not loaded on demand.
        const std::string refId = res->mPath.substr(kRefPrefix.size());
        Font* target = FindLoadedFont(refId);
        if (target == nullptr)
            return RecordError("Ref font not found: " + refId);
        // The record owns a duplicate, so releasing it does not delete the font it refers to.
        font.reset(target->Duplicate());
    } else {
        ImageFont* imageFont = LoadImageFont(res);
        if (imageFont == nullptr)
            return false;
        font.reset(imageFont);
    }

    res->mFont = std::move(font);
    OnRecordLoaded(res);
    return true;
}

// --- Lookups ---

SharedImageHandle ResourceManager::FindImageOrThrow(const std::string& id)
{
    const auto it = mImageMap.find(id);
    if (it != mImageMap.end()) {
        const ImageRes& res = static_cast<const ImageRes&>(*it->second);
        if (IsImageLoaded(res))
            return res.mImage;
    }
    // Reached for an unknown id and for a record not loaded; the call does not return, hence no
    // return value after it.
    ThrowLookupError(FormatString("Image resource not found: %s", id.c_str()));
}

int ResourceManager::FindSoundOrThrow(const std::string& id)
{
    const auto it = mSoundMap.find(id);
    if (it != mSoundMap.end()) {
        const SoundRes& res = static_cast<const SoundRes&>(*it->second);
        if (res.mSoundId != -1)
            return res.mSoundId;
    }
    ThrowLookupError(FormatString("Sound resource not found: %s", id.c_str()));
}

Font* ResourceManager::FindFontOrThrow(const std::string& id)
{
    if (Font* font = FindLoadedFont(id))
        return font;
    ThrowLookupError(FormatString("Font resource not found: %s", id.c_str()));
}

// --- Counting and release ---

int ResourceManager::GetNumResources(const std::string& group)
{
    int count = 0;
    for (const ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (const auto& [id, res] : *map) {
            // Leaves out the program's own records of a named group, as the walk does. Records
            // already loaded are counted although the walk passes over them, so a partly loaded
            // group takes fewer successful calls than this number.
            if (group.empty() || (res->mResGroup == group && !res->mFromProgram))
                ++count;
        }
    }
    return count;
}

void ResourceManager::ReleaseGroup(const std::string& group)
{
    ReleaseGroupInMap(&mImageMap, group);
    ReleaseGroupInMap(&mSoundMap, group);
    ReleaseGroupInMap(&mFontMap, group);
}

void ResourceManager::ReleaseGroupInMap(ResMap* map, const std::string& group)
{
    for (auto& [id, res] : *map) {
        // An empty name releases the whole map. Records that are not loaded need no test, since
        // releasing them changes nothing.
        if (group.empty() || res->mResGroup == group)
            res->ReleaseLoaded();
    }
}

} // namespace Kite
