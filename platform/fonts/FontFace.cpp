/*
 * Finds a font file through fontconfig, opens it with FreeType, and measures and draws text with
 * it. The constructor maps the requested family to a DejaVu one, looks up its file and sets the
 * pixel size; on failure the face pointer stays null, which the other methods test before using
 * it. Measuring and drawing share the face's single glyph slot, so each glyph loaded replaces the
 * one before. The lock is taken in the public methods that call FreeType, and the helpers rely on
 * it being held.
 */
#include "platform/fonts/FontFace.h"

#include "platform/log/Log.h"
#include "platform/process/LibraryStartAllocations.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Platform {

namespace {

// The process's FreeType library, made on first use and kept until exit.
FT_Library Library()
{
    // The initialiser runs once, so a failed start is remembered as null and not tried again; each
    // later face then fails to load.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            DebugOutput("Fonts: FreeType could not be initialised\n");
            made = nullptr;
        }
        return made;
    }();
    return library;
}

std::string StandInFamily(const std::string& family)
{
    // Only the first six characters count, so "DejaVu Serif" passes through, while "Arial", an
    // empty name or a shorter one becomes "DejaVu Sans".
    if (family.compare(0, 6, "DejaVu") == 0)
        return family;
    return "DejaVu Sans";
}

// Finds the file of a DejaVu face through fontconfig; empty when fontconfig offers only some
// other family. Answers are kept per request.
std::pair<std::string, int> FindFile(const std::string& family, bool bold, bool italic)
{
    // Has no lock of its own: the constructor calls this while holding FontLock(). Failed lookups
    // are kept too, as an empty file name, so a font installed during the run is not noticed for a
    // request already made.
    static std::map<std::tuple<std::string, bool, bool>, std::pair<std::string, int>> found;
    auto key = std::make_tuple(family, bold, italic);
    auto known = found.find(key);
    if (known != found.end())
        return known->second;

    // One configuration for the whole run, kept until exit.
    static FcConfig* const config = [] {
        const LibraryStartAllocations libraryStart;
        return FcInitLoadConfigAndFonts();
    }();
    std::pair<std::string, int> result{"", 0};
    if (config) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Both substitutions have to come before the match, because FcFontMatch expects a
        // completed pattern. It then answers with the nearest face it has, which may be quite
        // another family, hence the checks below.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult matchResult = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &matchResult);
        if (match) {
            FcChar8* matchedFamily = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            int weight = 0;
            int slant = 0;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            // Only the DejaVu face itself in the asked style will do: another family or a
            // synthesised style would change every measurement.
            bool styleMatches =
                (weight >= FC_WEIGHT_BOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                family == reinterpret_cast<const char*>(matchedFamily) && styleMatches &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The strings belong to the match pattern, so they are copied into the result
                // before the pattern is destroyed.
                result = {reinterpret_cast<const char*>(file), index};
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    found[key] = result;
    return result;
}

int RoundScaled(long units, int emPixels, int unitsPerEm)
{
    // Converts font design units to pixels, rounding to nearest: 1901 units at 16 pixels with 2048
    // units per em is 14.85, giving 15. A face without an em size, such as a bitmap-only one,
    // yields 0 instead of dividing by zero.
    if (unitsPerEm <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(units) * emPixels / unitsPerEm));
}

} // namespace

std::recursive_mutex& FontLock()
{
    // Recursive, so a caller may hold the lock across several calls although each method takes it
    // again; a plain mutex would deadlock there.
    static std::recursive_mutex lock;
    return lock;
}

struct FontFace::Impl
{
    // Null means not loaded. Load and Advance do not check it, so their callers must.
    FT_Face mFace = nullptr;

    // Loads the hinted glyph of a code point; false without a glyph.
    bool Load(uint32_t codePoint, FT_Int32 flags) const
    {
        // Index 0 is the face's missing-glyph box; treating it as a failure keeps that box from
        // being measured or drawn.
        FT_UInt index = FT_Get_Char_Index(mFace, codePoint);
        if (index == 0)
            return false;
        return FT_Load_Glyph(mFace, index, flags) == 0;
    }

    int Advance(uint32_t codePoint) const
    {
        if (!Load(codePoint, FT_LOAD_DEFAULT))
            return 0;
        // FreeType advances are in 64ths of a pixel, and adding 32 before the shift rounds to
        // nearest: 600 (9.375 pixels) becomes 632 >> 6 = 9.
        return static_cast<int>((mFace->glyph->advance.x + 32) >> 6);
    }
};

FontFace::FontFace(const std::string& family, int weight, bool italic, int emPixels)
    : mImpl(std::make_unique<Impl>()), mEmPixels(std::max(emPixels, 0))
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    bool bold = weight >= 700;
    std::string standIn = StandInFamily(family);
    auto [file, index] = FindFile(standIn, bold, italic);
    FT_Library library = Library();
    if (file.empty() || !library) {
        DebugOutput("Fonts: no face \"" + standIn + (bold ? " Bold" : "") +
                    (italic ? " Oblique" : "") + "\" found for \"" + family +
                    "\"; its text measures 0 and is not drawn\n");
        return;
    }
    if (FT_New_Face(library, file.c_str(), index, &mImpl->mFace) != 0) {
        DebugOutput("Fonts: the face file \"" + file + "\" could not be opened\n");
        mImpl->mFace = nullptr;
        return;
    }
    // A negative size was raised to 0 in the initialiser list, so it ends here as well. The width
    // of 0 passed to FreeType means the same as the height.
    if (mEmPixels == 0 || FT_Set_Pixel_Sizes(mImpl->mFace, 0, mEmPixels) != 0) {
        DebugOutput("Fonts: \"" + file + "\" cannot be set to " + std::to_string(mEmPixels) +
                    " pixels\n");
        // The opened face is given back and the pointer cleared, so IsLoaded() answers false and
        // the destructor does not free it twice.
        FT_Done_Face(mImpl->mFace);
        mImpl->mFace = nullptr;
        return;
    }
    mFile = file;
}

FontFace::~FontFace()
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    if (mImpl->mFace)
        FT_Done_Face(mImpl->mFace);
}

bool FontFace::IsLoaded() const
{
    return mImpl->mFace != nullptr;
}

FontMetrics FontFace::GetMetrics() const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    FontMetrics metrics;
    FT_Face face = mImpl->mFace;
    if (!face)
        return metrics;
    long ascent = face->ascender;
    // The descender is negative below the baseline, while the metrics want a positive distance.
    long descent = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF. When both Windows values are 0 the
    // ascender and descender above are kept, otherwise the line would have no height.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent != 0 || os2->usWinDescent != 0)) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    metrics.mAscent = RoundScaled(ascent, mEmPixels, face->units_per_EM);
    metrics.mDescent = RoundScaled(descent, mEmPixels, face->units_per_EM);
    // FreeType gives the centre of the underline above the baseline (negative below it).
    int thickness =
        std::max(1, RoundScaled(face->underline_thickness, mEmPixels, face->units_per_EM));
    // Half the thickness is taken off to get from the centre to the top edge: a centre of 4 and a
    // thickness of 3 give 4 - 1 = 3. The lower bound of 1 keeps the line from touching the
    // baseline.
    int centre = RoundScaled(-face->underline_position, mEmPixels, face->units_per_EM);
    metrics.mUnderlineThickness = thickness;
    metrics.mUnderlinePosition = std::max(1, centre - thickness / 2);
    return metrics;
}

bool FontFace::HasGlyph(uint32_t codePoint) const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    return mImpl->mFace && FT_Get_Char_Index(mImpl->mFace, codePoint) != 0;
}

int FontFace::Advance(uint32_t codePoint) const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    if (!mImpl->mFace)
        return 0;
    return mImpl->Advance(codePoint);
}

int FontFace::LeftBearing(uint32_t codePoint) const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    // Rendering is needed here, since the value wanted is the left edge of the finished bitmap.
    if (!mImpl->mFace || !mImpl->Load(codePoint, FT_LOAD_RENDER))
        return 0;
    return mImpl->mFace->glyph->bitmap_left;
}

int FontFace::Kerning(uint32_t left, uint32_t right) const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    FT_Face face = mImpl->mFace;
    if (!face || !FT_HAS_KERNING(face))
        return 0;
    FT_UInt a = FT_Get_Char_Index(face, left);
    FT_UInt b = FT_Get_Char_Index(face, right);
    if (a == 0 || b == 0)
        return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    // Negative values are rounded on their magnitude so that both directions mirror each other: 96
    // gives 2 and -96 gives -2, whereas the plain shift would turn -96 into -1.
    return static_cast<int>(delta.x >= 0 ? (delta.x + 32) >> 6 : -((-delta.x + 32) >> 6));
}

void FontFace::RenderLine(const uint32_t* codePoints, size_t count, uint8_t* coverage, int width,
                          int height, int stride, int penX, int baselineY) const
{
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    FT_Face face = mImpl->mFace;
    if (!face || !coverage || width <= 0 || height <= 0)
        return;
    // The pen moves by glyph advances alone; Kerning() is not applied, so a line drawn here is as
    // wide as the sum of its advances.
    long pen = penX;
    for (size_t i = 0; i < count; ++i) {
        // A code point without a glyph leaves the pen where it is, in step with Advance()
        // returning 0 for it.
        if (!mImpl->Load(codePoints[i], FT_LOAD_RENDER))
            continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A blank glyph such as a space has no pixels to copy but still moves the pen below.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
            long left = pen + slot->bitmap_left;
            // bitmap_top counts upward from the baseline while buffer rows count downward, hence
            // the subtraction.
            long top = static_cast<long>(baselineY) - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                long y = top + static_cast<long>(row);
                if (y < 0 || y >= height)
                    continue;
                // Rows are pitch bytes apart, which may be more than the bitmap's width.
                const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                uint8_t* target = coverage + y * static_cast<long>(stride);
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    long x = left + static_cast<long>(column);
                    if (x < 0 || x >= width)
                        continue;
                    // Where neighbouring glyphs overlap, the stronger value stays: 90 over 200
                    // leaves 200, so a glyph's faint edge cannot erase the one before it.
                    target[x] = std::max<uint8_t>(target[x], source[column]);
                }
            }
        }
        pen += (slot->advance.x + 32) >> 6;
    }
}

} // namespace Platform
