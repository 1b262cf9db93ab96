#include "framework/resources/ResourceManager.h"

#include "framework/formats/ImageLib.h"
#include "framework/formats/XMLNode.h"
#include "framework/formats/XMLParser.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/resources/ResourceHost.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Kite {
namespace {

using Attributes = std::map<std::string, std::string>;

bool Has(const Attributes& attributes, const char* name)
{
    return attributes.count(name) != 0;
}

// The value of an attribute, or null when the element does not carry it.
const std::string* Find(const Attributes& attributes, const char* name)
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// Whether `text` begins (after white space) with a whole number, optionally signed, in
// decimal or, with `hex`, in hexadecimal after an optional "0x": what sscanf's "%d" and "%x"
// would take. A manifest value that is no number keeps the record's default.
bool BeginsWithNumber(const std::string& text, bool hex)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (hex && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return true;
    return i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0
                                   : std::isdigit(static_cast<unsigned char>(text[i])) != 0);
}

// Cel counts below 1 would leave the alpha grid dividing by zero and the animation without
// cels; they count as 1.
// A cel is at least one pixel, so a picture holds no more cels a side than its largest side
// has pixels; a larger count from a manifest would only size the animation's tables.
int CelCount(int count)
{
    return std::clamp(count, 1, ImageLib::kMaxImageSide);
}

bool ParseAnimationType(const std::string& text, int* type)
{
    static const char* const kNames[] = {"none", "once", "pingpong", "loop"};
    for (int i = 0; i < 4; ++i) {
        if (CompareIgnoringCase(text, kNames[i]) == 0) {
            *type = i;
            return true;
        }
    }
    return false;
}

} // namespace

ResourceManager::ResourceManager(ResourceHost* app) : mApp(app) {}

ResourceManager::~ResourceManager()
{
    // Loaded objects go before their records; the maps then delete the records.
    for (ResMap* map : {&mImageMap, &mSoundMap, &mFontMap})
        for (auto& [id, res] : *map)
            res->ReleaseLoaded();
}

void ResourceManager::ReportValue(const char* name, const std::string& value,
                                  const std::string& instead)
{
    const std::string file = mXMLParser ? mXMLParser->GetFileName() : std::string();
    const int line = mXMLParser ? mXMLParser->GetLineNumber() : 0;
    Platform::DebugOutput(FormatString("XML file %s, line %d: \"%s\" is \"%s\", %s\n", file.c_str(),
                                       line, name, value.c_str(), instead.c_str()));
}

int ResourceManager::ReadInt(const Attributes& attributes, const char* name, int fallback)
{
    const std::string* value = Find(attributes, name);
    if (value == nullptr)
        return fallback;
    const int read = ReadLeadingInt(*value);
    if (!LeadingIntFits(value->c_str()))
        ReportValue(name, *value, "out of range: read as " + std::to_string(read));
    else if (!IsWholeInt(value->c_str()))
        ReportValue(name, *value, "not a number: read as " + std::to_string(read));
    return read;
}

std::vector<int> ResourceManager::ReadIntList(const Attributes& attributes, const char* name)
{
    const std::string* value = Find(attributes, name);
    if (value == nullptr)
        return {};
    const std::vector<int> read = ParseCommaIntList(*value);
    bool fits = true;
    if (!IsWholeIntList(*value, ",", &fits)) {
        std::string readAs;
        for (size_t i = 0; i < read.size(); ++i)
            readAs += (i > 0 ? "," : "") + std::to_string(read[i]);
        ReportValue(name, *value,
                    std::string(fits ? "not a number" : "out of range") + ": read as " + readAs);
    }
    return read;
}

bool ResourceManager::RecordError(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mErrorLock);
    if (mHasFailed)
        return false;
    mError = text;
    if (mXMLParser) {
        if (mXMLParser->GetLineNumber() > 0)
            mError += " on Line " + std::to_string(mXMLParser->GetLineNumber());
        if (!mXMLParser->GetFileName().empty())
            mError += " in File '" + mXMLParser->GetFileName() + "'";
    }
    mHasFailed = true;
    return false;
}

std::string ResourceManager::GetErrorText()
{
    std::lock_guard<std::mutex> lock(mErrorLock);
    return mHasFailed ? mError : mLookupError;
}

bool ResourceManager::HadError()
{
    std::lock_guard<std::mutex> lock(mErrorLock);
    return mHasFailed;
}

void ResourceManager::ClearErrors()
{
    std::lock_guard<std::mutex> lock(mErrorLock);
    mError.clear();
    mHasFailed = false;
    mLookupError.clear();
}

void ResourceManager::ThrowLookupError(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(mErrorLock);
        mLookupError = text;
    }
    throw ResourceManagerException(text);
}

bool ResourceManager::ParseManifestFile(const std::string& fileName)
{
    mXMLParser = std::make_unique<XMLParser>();
    if (!mXMLParser->OpenFile(fileName))
        RecordError("Resource file not found: " + fileName);

    XMLNode node;
    for (;;) {
        if (mXMLParser->HasFailed()) {
            RecordError("Expecting ResourceManifest tag");
            break;
        }
        if (!mXMLParser->NextElement(&node)) {
            // The reader's own message, or (the input ended before any element) ours.
            RecordError(mXMLParser->HasFailed() ? mXMLParser->GetErrorText()
                                                : "Expecting ResourceManifest tag");
            break;
        }
        if (node.mType == XML_START) {
            if (node.mValue != "ResourceManifest")
                RecordError("Expecting ResourceManifest tag");
            break;
        }
    }

    if (!HadError())
        ReadManifestRoot();
    if (mXMLParser->HasFailed())
        RecordError(mXMLParser->GetErrorText());
    mXMLParser.reset();
    return !HadError();
}

bool ResourceManager::ReadManifestRoot()
{
    // The caller has read the root's start tag; its end tag is the only end tag at this level
    // (the reader refuses one of another name).
    bool rootOpen = true;
    XMLNode node;
    while (!mXMLParser->HasFailed() && mXMLParser->NextElement(&node)) {
        if (node.mType == XML_END) {
            rootOpen = false;
        } else if (node.mType == XML_START) {
            if (node.mValue != "Resources")
                return RecordError("Invalid Section '" + node.mValue + "'");
            const std::string* id = Find(node.mAttributes, "id");
            mCurResGroup = id ? *id : std::string();
            if (mCurResGroup.empty())
                return RecordError("No id specified.");
            mCurResGroupList = &mResGroupMap[mCurResGroup];
            if (!ReadSectionElements())
                return false;
        } else if (node.mType == XML_TEXT) {
            return RecordError("Element Not Expected '" + node.mValue + "'");
        }
    }
    if (rootOpen)
        return RecordEndOfInput();
    return !HadError();
}

bool ResourceManager::RecordEndOfInput()
{
    // A reader error is recorded by the caller with the reader's own text; a clean end of the
    // input inside an open element is an error in the reader's words.
    if (mXMLParser->HasFailed())
        return false;
    return RecordError("Unexpected End of File");
}

bool ResourceManager::ReadSectionElements()
{
    XMLNode node;
    for (;;) {
        if (!mXMLParser->NextElement(&node))
            return RecordEndOfInput();
        if (node.mType == XML_END)
            return true;
        if (node.mType == XML_TEXT)
            return RecordError("Element Not Expected '" + node.mValue + "'");
        if (node.mType != XML_START)
            continue;

        bool read = false;
        if (node.mValue == "Image")
            read = ReadImageElement(&node);
        else if (node.mValue == "Sound")
            read = ReadSoundElement(&node);
        else if (node.mValue == "Font")
            read = ReadFontElement(&node);
        else if (node.mValue == "SetDefaults")
            read = ReadDefaultsElement(&node);
        else
            return RecordError("Invalid Section '" + node.mValue + "'");
        if (!read)
            return false;

        // Every resource element is empty: its end tag follows at once. A reader error (an end
        // tag of another name) is recorded with the reader's own message.
        if (!mXMLParser->NextElement(&node))
            return RecordEndOfInput();
        if (node.mType != XML_END)
            return RecordError("Unexpected element found.");
    }
}

bool ResourceManager::ReadCommonAttributes(XMLNode* node, BaseRes* res, ResMap* map)
{
    const std::string* path = Find(node->mAttributes, "path");
    if (path == nullptr || path->empty())
        return RecordError("No path specified.");

    res->mXMLAttributes = node->mAttributes;
    res->mFromProgram = false;
    if ((*path)[0] == '!') {
        res->mPath = *path;
        res->mFromProgram = *path == "!program";
    } else {
        res->mPath = mDefaultPath + *path;
    }

    const std::string* id = Find(node->mAttributes, "id");
    res->mId = mDefaultIdPrefix + (id ? *id : GetFileStem(res->mPath));
    res->mResGroup = mCurResGroup;

    if (map->count(res->mId) != 0)
        return RecordError("Resource already defined.");
    // From here the map owns the record.
    map->emplace(res->mId, std::unique_ptr<BaseRes>(res));
    mCurResGroupList->push_back(res);
    return true;
}

template <typename Res> Res* ResourceManager::NewRecord(XMLNode* node, ResMap* map)
{
    auto owned = std::make_unique<Res>();
    if (!ReadCommonAttributes(node, owned.get(), map))
        return nullptr;
    // Registered: the map owns it now.
    return owned.release();
}

bool ResourceManager::ReadImageElement(XMLNode* node)
{
    ImageRes* res = NewRecord<ImageRes>(node, &mImageMap);
    if (res == nullptr)
        return false;

    const Attributes& attributes = node->mAttributes;
    res->mPalletize = !Has(attributes, "nopal");
    res->mA4R4G4B4 = Has(attributes, "a4r4g4b4");
    res->mA8R8G8B8 = Has(attributes, "a8r8g8b8");
    res->mDDSurface = Has(attributes, "ddsurface");
    res->mPurgeBits = Has(attributes, "nobits");
    // The display decides at parse time whether it draws in 3D.
    const bool is3D = mApp != nullptr && mApp->IsScreen3D();
    if ((Has(attributes, "nobits3d") && is3D) || (Has(attributes, "nobits2d") && !is3D))
        res->mPurgeBits = true;
    res->mMinimizeSubdivisions = Has(attributes, "minsubdivide");

    if (const std::string* value = Find(attributes, "alphaimage"))
        res->mAlphaImage = mDefaultPath + *value;
    if (const std::string* value = Find(attributes, "alphacolor")) {
        // Read as sscanf's "%x" reads it, without its undefined case: a number beyond 32 bits
        // keeps the lowest 32, as the colour's own width does, and says so.
        if (BeginsWithNumber(*value, true)) {
            errno = 0;
            const unsigned long long color = std::strtoull(value->c_str(), nullptr, 16);
            res->mAlphaColor = static_cast<uint32_t>(color);
            if (errno == ERANGE || color > 0xFFFFFFFFull)
                ReportValue("alphacolor", *value,
                            FormatString("out of range: read as %08X", res->mAlphaColor));
        }
    }
    if (const std::string* value = Find(attributes, "variant"))
        res->mVariant = *value;
    if (const std::string* value = Find(attributes, "alphagrid"))
        res->mAlphaGridImage = mDefaultPath + *value;
    res->mRows = CelCount(ReadInt(attributes, "rows", 1));
    res->mCols = CelCount(ReadInt(attributes, "cols", 1));

    ImageAnimation& anim = res->mAnimInfo;
    int beginDelay = 0;
    int endDelay = 0;
    if (const std::string* value = Find(attributes, "anim")) {
        if (!ParseAnimationType(*value, &anim.mType))
            return RecordError("Invalid animation type.");
    }
    if (anim.mType != ANIM_NONE) {
        anim.mFrameDelay = ReadInt(attributes, "framedelay", anim.mFrameDelay);
        beginDelay = ReadInt(attributes, "begindelay", 0);
        endDelay = ReadInt(attributes, "enddelay", 0);
        if (Find(attributes, "perframedelay") != nullptr)
            anim.mFrameDelays = ReadIntList(attributes, "perframedelay");
        if (Find(attributes, "framemap") != nullptr)
            anim.mFrameMap = ReadIntList(attributes, "framemap");
    }
    anim.BuildFrameMap(std::max(res->mRows, res->mCols), beginDelay, endDelay);
    return true;
}

bool ResourceManager::ReadSoundElement(XMLNode* node)
{
    SoundRes* res = NewRecord<SoundRes>(node, &mSoundMap);
    if (res == nullptr)
        return false;

    if (const std::string* value = Find(node->mAttributes, "volume")) {
        // sscanf also reads "inf", "nan" and numbers beyond the double range, none of which a
        // mixer can scale by: those keep the default volume.
        double volume = 0;
        if (std::sscanf(value->c_str(), "%lf", &volume) == 1) {
            if (!std::isfinite(volume))
                ReportValue("volume", *value,
                            FormatString("out of range: the volume stays %g", res->mVolume));
            else if (!IsWholeDecimal(value->c_str()))
                ReportValue("volume", *value, FormatString("not a number: read as %g", volume));
            if (std::isfinite(volume))
                res->mVolume = volume;
        }
    }
    if (const std::string* value = Find(node->mAttributes, "pan"))
        if (BeginsWithNumber(*value, false))
            res->mPanning = ReadInt(node->mAttributes, "pan", res->mPanning);
    return true;
}

bool ResourceManager::ReadFontElement(XMLNode* node)
{
    FontRes* res = NewRecord<FontRes>(node, &mFontMap);
    if (res == nullptr)
        return false;

    const Attributes& attributes = node->mAttributes;
    if (const std::string* value = Find(attributes, "image"))
        res->mImagePath = *value;
    if (const std::string* value = Find(attributes, "tags"))
        res->mTags = *value;

    static const std::string kSysPrefix = "!sys:";
    if (res->mPath.compare(0, kSysPrefix.size(), kSysPrefix) != 0)
        return true;
    res->mSysFont = true;
    res->mPath = res->mPath.substr(kSysPrefix.size());
    res->mSize = ReadInt(attributes, "size", -1);
    if (res->mSize < 1)
        return RecordError("SysFont needs point size");
    res->mBold = Has(attributes, "bold");
    res->mItalic = Has(attributes, "italic");
    res->mShadow = Has(attributes, "shadow");
    res->mUnderline = Has(attributes, "underline");
    return true;
}

bool ResourceManager::ReadDefaultsElement(XMLNode* node)
{
    if (const std::string* value = Find(node->mAttributes, "path"))
        mDefaultPath = RemoveTrailingSlash(*value) + '/';
    if (const std::string* value = Find(node->mAttributes, "idprefix"))
        mDefaultIdPrefix = RemoveTrailingSlash(*value);
    return true;
}

} // namespace Kite
