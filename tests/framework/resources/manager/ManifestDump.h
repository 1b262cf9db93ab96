/*
 * Turns a parsed ResourceManager into plain text that tests can compare with a stored dump.
 * DumpManifest walks the groups and hands each record to DumpRecord, which picks the fields by
 * record type and uses List and Visible to keep number lists and control characters on one line.
 * The stored dump is compared as a whole, so changing a label, the field order or a number format
 * here means regenerating it.
 */
#pragma once

#include "framework/resources/ResourceManager.h"
#include "framework/util/StringUtils.h"

#include <string>
#include <vector>

namespace ResourceTests {

// Control characters written visibly, so a dump stays one line per record.
inline std::string Visible(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

inline std::string List(const std::vector<int>& values)
{
    // The comma goes before each value except the first, so {1,2,0} gives "[1,2,0]" and an empty
    // list gives "[]".
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

// One line per record, groups in name order and records in manifest order: kind, id, group,
// path and every field the manifest sets.
inline std::string DumpRecord(const Kite::ResourceManager::BaseRes& res)
{
    using RM = Kite::ResourceManager;
    // The fields shared by all record types come first; each branch below puts its kind in front
    // and appends its own fields.
    std::string line = res.mId + " group=" + res.mResGroup + " path=" + res.mPath +
                       " program=" + std::to_string(res.mFromProgram);
    // mType decides which static_cast is valid, as nothing checks the cast at run time.
    if (res.mType == RM::ResType_Image) {
        const auto& image = static_cast<const RM::ImageRes&>(res);
        const Kite::ImageAnimation& anim = image.mAnimInfo;
        return "image " + line + " alphaimage=" + image.mAlphaImage +
               " alphagrid=" + image.mAlphaGridImage + " variant=" + image.mVariant +
               " pal=" + std::to_string(image.mPalletize) +
               " a4r4g4b4=" + std::to_string(image.mA4R4G4B4) +
               " a8r8g8b8=" + std::to_string(image.mA8R8G8B8) +
               " ddsurface=" + std::to_string(image.mDDSurface) +
               " nobits=" + std::to_string(image.mPurgeBits) +
               " minsubdivide=" + std::to_string(image.mMinimizeSubdivisions) +
               " rows=" + std::to_string(image.mRows) + " cols=" + std::to_string(image.mCols) +
               Kite::FormatString(" alphacolor=%06X", image.mAlphaColor) +
               " anim=" + std::to_string(anim.mType) +
               " delay=" + std::to_string(anim.mFrameDelay) +
               " frames=" + std::to_string(anim.mFrameCount) +
               " delays=" + List(anim.mFrameDelays) + " map=" + List(anim.mFrameMap) +
               " total=" + std::to_string(anim.mTotalTime);
    }
    if (res.mType == RM::ResType_Sound) {
        const auto& sound = static_cast<const RM::SoundRes&>(res);
        return "sound " + line + Kite::FormatString(" volume=%g", sound.mVolume) +
               " pan=" + std::to_string(sound.mPanning);
    }
    // Whatever is neither image nor sound is read as a font, so a new record type needs its own
    // branch above this line.
    const auto& font = static_cast<const RM::FontRes&>(res);
    // Tags can span several lines in a manifest, so they go through Visible to keep the record on
    // one line.
    return "font " + line + " image=" + font.mImagePath + " tags=" + Visible(font.mTags) +
           " sys=" + std::to_string(font.mSysFont) + " bold=" + std::to_string(font.mBold) +
           " italic=" + std::to_string(font.mItalic) +
           " underline=" + std::to_string(font.mUnderline) +
           " shadow=" + std::to_string(font.mShadow) + " size=" + std::to_string(font.mSize);
}

inline std::string DumpManifest(const Kite::ResourceManager& manager)
{
    std::string dump;
    for (const auto& [group, records] : manager.GetGroups())
        for (const Kite::ResourceManager::BaseRes* res : records)
            dump += DumpRecord(*res) + "\n";
    return dump;
}

} // namespace ResourceTests
