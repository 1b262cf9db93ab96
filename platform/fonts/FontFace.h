#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Platform {

// The line metrics of a face at its em height, in whole pixels.
struct FontMetrics
{
    int mAscent = 0;             // the face's Windows ascent (OS/2 win ascent, else hhea), scaled
    int mDescent = 0;            // the same for the descent, positive below the baseline
    int mUnderlinePosition = 0;  // the top of the underline, in pixels below the baseline
    int mUnderlineThickness = 0; // at least 1 for a loaded face
};

// A scalable face for text rendered by the program itself. Every requested family ("Arial",
// "Tahoma", "Arial Unicode MS", ...) is served by DejaVu Sans in the asked weight and slant;
// only families whose name begins with "DejaVu" are looked up as named (the font generator
// asks for "DejaVu Serif"). The file is found through fontconfig and opened with FreeType.
// A face that cannot be found is logged once per request and then measures 0 and draws
// nothing. FreeType is not thread-safe: every call into this layer holds FontLock().
class FontFace
{
public:
    // Opens the face standing in for `family` at `weight` (700 and above is bold) with the
    // given slant, its em square `emPixels` high.
    FontFace(const std::string& family, int weight, bool italic, int emPixels);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsLoaded() const;
    int GetEmPixels() const { return mEmPixels; }
    // The file the face was loaded from (empty when none).
    const std::string& GetFile() const { return mFile; }
    FontMetrics GetMetrics() const;
    // True when the face has a glyph for the code point.
    bool HasGlyph(uint32_t codePoint) const;
    // The hinted advance of one code point in whole pixels; 0 when the face has no glyph.
    int Advance(uint32_t codePoint) const;
    // The left side bearing of the rendered glyph in pixels (its bitmap's left edge relative
    // to the pen), 0 without a glyph.
    int LeftBearing(uint32_t codePoint) const;
    // The face's pair kerning from `left` toward `right` in whole pixels (0 when the face has
    // no kerning table or either code point has no glyph).
    int Kerning(uint32_t left, uint32_t right) const;
    // Renders `count` code points as one line into an 8-bit coverage buffer of width x height
    // (rows `stride` bytes apart), the pen starting at (penX, baselineY) and advancing by
    // Advance() per code point. Coverage combines with what is there by its maximum; pixels
    // outside the buffer are cut.
    void RenderLine(const uint32_t* codePoints, size_t count, uint8_t* coverage, int width,
                    int height, int stride, int penX, int baselineY) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mEmPixels = 0;
    std::string mFile;
};

// The lock held around every call into FreeType and fontconfig.
std::recursive_mutex& FontLock();

} // namespace Platform
