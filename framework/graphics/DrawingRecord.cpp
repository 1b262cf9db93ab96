/*
 * Turns drawing calls into entries instead of pixels: each entry has a key of ten 64-bit words and
 * the area the drawing can touch. Add starts an entry with the operation and the source's address
 * in words 0 and 1, and the calling method packs its other arguments from word 2 on. ChangedSince
 * later compares two records position by position and joins the areas of the entries that differ.
 * An argument missing from the key would be a change the key cannot show, so a new parameter needs
 * a place in it.
 */
#include "framework/graphics/DrawingRecord.h"

#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/KiteMatrix3.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/TriangleVertex.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Kite {

namespace {

// Word 0 of the key. It keeps apart operations whose other words agree, such as a blit and its
// flipped form.
enum Operation
{
    kFillRect = 1,
    kClearRect,
    kLine,
    kLineAntialiased,
    kSpansMasked,
    kBlt,
    kBltSubpixel,
    kBltRotated,
    kStretch,
    kBltTransformed,
    kTriangles,
    kBltFlipped,
    kStretchFlipped,
};

// The bit pattern is kept, not a rounded number, so the smallest move shows; 0.0f and -0.0f also
// count as different.
uint64_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

uint64_t Bits(double value)
{
    return std::bit_cast<uint64_t>(value);
}

uint64_t Bits(int value)
{
    // Going through uint32_t stops sign extension: -1 becomes 0x00000000FFFFFFFF. With its upper
    // half set it would overwrite the first value in Pair.
    return static_cast<uint32_t>(value);
}

uint64_t Pair(int a, int b)
{
    // The first value takes the upper half: Pair(1, 2) is 0x0000000100000002.
    return Bits(a) << 32 | Bits(b);
}

uint64_t Pair(float a, float b)
{
    return Bits(a) << 32 | Bits(b);
}

uint64_t Corner(const Rect& r)
{
    return Pair(r.mX, r.mY);
}

uint64_t Size(const Rect& r)
{
    return Pair(r.mWidth, r.mHeight);
}

uint64_t Paint(const Color& color, int drawMode)
{
    return static_cast<uint64_t>(color.ToARGB()) << 32 | Bits(drawMode);
}

// A digest of bytes that a drawing reads through a pointer (vertices, coverage), so that a
// change in them is a change in the drawing.
uint64_t Digest(const void* data, size_t size)
{
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The product wraps modulo 2^64. Each byte is mixed in before the multiplication, so the order
    // of the bytes counts as well as their values.
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The pixels a line from (x0, y0) to (x1, y1) can touch.
Rect LineArea(double x0, double y0, double x1, double y1)
{
    const double left = std::floor(std::min(x0, x1));
    const double top = std::floor(std::min(y0, y1));
    const double right = std::ceil(std::max(x0, x1));
    const double bottom = std::ceil(std::max(y0, y1));
    // Clamped before the cast, because converting a double outside the int range is undefined. The
    // limit also keeps the width below from overflowing: at most 2000000003.
    const auto edge = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    // One pixel of margin on each side, plus the end pixel itself. A line from (2.5, 4) to (6, 4)
    // gives x 1, y 3, width 7, height 3: columns 1 to 7 and rows 3 to 5.
    return Rect(edge(left) - 1, edge(top) - 1, edge(right) - edge(left) + 3,
                edge(bottom) - edge(top) + 3);
}

// A float edge as a whole pixel, held within the int range.
int Edge(float value)
{
    return static_cast<int>(std::clamp(value, -1e9f, 1e9f));
}

// The pixels a picture of `size` drawn at the fractional place (x, y) can touch.
Rect SubpixelArea(float x, float y, const Rect& size)
{
    // A fractional place spills into one more column and row: width 4 at x 2.5 reaches 6.5, which
    // is columns 2 to 6, five in all.
    return Rect(Edge(std::floor(x)), Edge(std::floor(y)), size.mWidth + 1, size.mHeight + 1);
}

// The keys a picture drawn at a fractional place shares with its turned form: the place, the
// part of the picture, the clip and the paint.
void KeyPlacedPicture(std::array<uint64_t, 10>& key, float x, float y, const Rect& sourceRect,
                      const Rect& clip, const Color& tint, int drawMode)
{
    // Words 0 and 1 are already filled by Add; 8 and 9 stay free for the angle and centre of the
    // turned form.
    key[2] = Pair(x, y);
    key[3] = Corner(sourceRect);
    key[4] = Size(sourceRect);
    key[5] = Corner(clip);
    key[6] = Size(clip);
    key[7] = Paint(tint, drawMode);
}

} // namespace

DrawingRecord::DrawingRecord(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

// Returns the new last entry for the caller to complete. The flipped and antialiased forms rely on
// it still being the last when they change its operation.
DrawingRecord::Entry& DrawingRecord::Add(int operation, const Image* source, const Rect& area)
{
    Entry& entry = mEntries.emplace_back();
    entry.mKey[0] = static_cast<uint64_t>(operation);
    // The address tells which image was drawn, not what its pixels were.
    entry.mKey[1] = reinterpret_cast<uintptr_t>(source);
    // Only the area is cut to the record's bounds; the key keeps the arguments as they were given.
    entry.mArea = Rect::Intersection(area, Whole());
    return entry;
}

void DrawingRecord::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    Entry& e = Add(kFillRect, nullptr, rect);
    e.mKey[2] = Corner(rect);
    e.mKey[3] = Size(rect);
    e.mKey[4] = Paint(color, drawMode);
}

void DrawingRecord::ClearRect(const Rect& rect)
{
    Entry& e = Add(kClearRect, nullptr, rect);
    e.mKey[2] = Corner(rect);
    e.mKey[3] = Size(rect);
}

void DrawingRecord::DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                             int drawMode)
{
    Entry& e = Add(kLine, nullptr, LineArea(x0, y0, x1, y1));
    // Each coordinate gets a whole word, since a double fills all 64 bits.
    e.mKey[2] = Bits(x0);
    e.mKey[3] = Bits(y0);
    e.mKey[4] = Bits(x1);
    e.mKey[5] = Bits(y1);
    e.mKey[6] = Paint(color, drawMode);
}

void DrawingRecord::DrawLineAntialiased(double x0, double y0, double x1, double y1,
                                        const Color& color, int drawMode)
{
    DrawLine(x0, y0, x1, y1, color, drawMode);
    // The same key and area serve both kinds of line; only the operation differs.
    mEntries.back().mKey[0] = kLineAntialiased;
}

void DrawingRecord::FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                                    const uint8_t* coverage, int coverageX, int coverageY,
                                    int coverageWidth, int coverageHeight)
{
    Rect area;
    // Each span is a row one pixel high. Spans of width 4 at (2, 5) and (3, 6) give x 2, y 5,
    // width 5, height 2. The coverage does not narrow this.
    for (int i = 0; i < count; ++i)
        area = Rect::Union(area, Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1));
    Entry& e = Add(kSpansMasked, nullptr, area);
    // Digests the contents rather than the address, so a buffer reused for other spans still shows
    // as a change.
    e.mKey[2] = count > 0 ? Digest(spans, sizeof(Span) * static_cast<size_t>(count)) : 0;
    // The sizes are checked before the cast to size_t, where a negative one would become huge.
    // Coverage is read as width times height bytes, without gaps between rows.
    const bool hasCoverage = coverage != nullptr && coverageWidth > 0 && coverageHeight > 0;
    e.mKey[3] = hasCoverage ? Digest(coverage, static_cast<size_t>(coverageWidth) *
                                                   static_cast<size_t>(coverageHeight))
                            : 0;
    e.mKey[4] = Pair(coverageX, coverageY);
    e.mKey[5] = Pair(coverageWidth, coverageHeight);
    e.mKey[6] = Paint(color, drawMode);
}

void DrawingRecord::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                        int drawMode)
{
    Entry& e = Add(kBlt, source, Rect(x, y, sourceRect.mWidth, sourceRect.mHeight));
    e.mKey[2] = Pair(x, y);
    e.mKey[3] = Corner(sourceRect);
    e.mKey[4] = Size(sourceRect);
    e.mKey[5] = Paint(tint, drawMode);
}

void DrawingRecord::BltFlipped(Image* source, int x, int y, const Rect& sourceRect,
                               const Color& tint, int drawMode)
{
    Blt(source, x, y, sourceRect, tint, drawMode);
    // Mirroring happens inside the same rectangle, so the area recorded by Blt holds as it is.
    mEntries.back().mKey[0] = kBltFlipped;
}

void DrawingRecord::BltSubpixel(Image* source, float x, float y, const Rect& sourceRect,
                                const Rect& clip, const Color& tint, int drawMode)
{
    Entry& e = Add(kBltSubpixel, source, Rect::Intersection(SubpixelArea(x, y, sourceRect), clip));
    KeyPlacedPicture(e.mKey, x, y, sourceRect, clip, tint, drawMode);
}

void DrawingRecord::BltWithRotation(Image* source, float x, float y, const Rect& sourceRect,
                                    const Rect& clip, const Color& tint, int drawMode, double angle,
                                    float centerX, float centerY)
{
    // The box the turned picture covers, a pixel wider all round for the rounding of its
    // corners; nothing when it falls outside its clip.
    FloatRect box;
    Rect area;
    if (GetRotatedBounds(x, y, sourceRect, clip, angle, centerX, centerY, box)) {
        const int left = Edge(std::floor(box.mX)) - 1;
        const int top = Edge(std::floor(box.mY)) - 1;
        // The right and bottom edges are rounded out before the left and top are taken off. A box
        // at x 10.2 of width 5.5 gives left 9 and right edge 17, so width 8: columns 9 to 16.
        area = Rect(left, top, Edge(std::ceil(box.mX + box.mWidth)) + 1 - left,
                    Edge(std::ceil(box.mY + box.mHeight)) + 1 - top);
    }
    // Added even when the picture is outside its clip, so the number of entries does not change as
    // a picture turns out of view.
    Entry& e = Add(kBltRotated, source, area);
    KeyPlacedPicture(e.mKey, x, y, sourceRect, clip, tint, drawMode);
    e.mKey[8] = Bits(angle);
    e.mKey[9] = Pair(centerX, centerY);
}

void DrawingRecord::StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                               const Rect& clip, const Color& tint, int drawMode, bool fastStretch)
{
    Entry& e = Add(kStretch, source, Rect::Intersection(destination, clip));
    e.mKey[2] = Corner(destination);
    e.mKey[3] = Size(destination);
    e.mKey[4] = Corner(sourceRect);
    e.mKey[5] = Size(sourceRect);
    e.mKey[6] = Corner(clip);
    e.mKey[7] = Size(clip);
    e.mKey[8] = Paint(tint, drawMode);
    // This fills the tenth and last word; a further argument would have to share one.
    e.mKey[9] = fastStretch ? 1 : 0;
}

void DrawingRecord::StretchBltFlipped(Image* source, const Rect& destination,
                                      const Rect& sourceRect, const Rect& clip, const Color& tint,
                                      int drawMode, bool fastStretch)
{
    StretchBlt(source, destination, sourceRect, clip, tint, drawMode, fastStretch);
    mEntries.back().mKey[0] = kStretchFlipped;
}

void DrawingRecord::BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                                   const Rect& clip, const Color& tint, int drawMode,
                                   const Rect& sourceRect, bool linearBlend)
{
    // A transformed picture may reach anywhere in its clip.
    Entry& e = Add(kBltTransformed, source, clip);
    e.mKey[2] = Pair(x, y);
    // The matrix is keyed by its bytes, so changing the same object between two recordings is
    // noticed.
    e.mKey[3] = Digest(&matrix, sizeof(matrix));
    e.mKey[4] = Corner(clip);
    e.mKey[5] = Size(clip);
    e.mKey[6] = Paint(tint, drawMode);
    e.mKey[7] = Corner(sourceRect);
    e.mKey[8] = Size(sourceRect);
    e.mKey[9] = linearBlend ? 1 : 0;
}

void DrawingRecord::DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                          int triangleCount, const Rect& clip, const Color& tint,
                                          int drawMode, float offsetX, float offsetY,
                                          bool linearBlend)
{
    Entry& e = Add(kTriangles, texture, clip);
    // `*triangles` is an array of three vertices, so a count of 2 digests six of them. A count of
    // zero or less reads nothing.
    e.mKey[2] = triangleCount > 0
                    ? Digest(triangles, sizeof(*triangles) * static_cast<size_t>(triangleCount))
                    : 0;
    e.mKey[3] = Bits(triangleCount);
    e.mKey[4] = Corner(clip);
    e.mKey[5] = Size(clip);
    e.mKey[6] = Paint(tint, drawMode);
    e.mKey[7] = Pair(offsetX, offsetY);
    e.mKey[8] = linearBlend ? 1 : 0;
}

Rect DrawingRecord::ChangedSince(const DrawingRecord& before) const
{
    // Entries are matched by position, so one drawing added or removed would misalign all that
    // follow; the full extent of both records is returned instead.
    if (mEntries.size() != before.mEntries.size())
        return Rect::Union(Whole(), before.Whole());
    Rect changed;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].SameAs(before.mEntries[i]))
            continue;
        // Both areas are needed: the old place has to lose the drawing and the new one to gain it.
        // A 10 by 10 fill moved from x 0 to x 20 gives a width of 30.
        changed = Rect::Union(changed, Rect::Union(mEntries[i].mArea, before.mEntries[i].mArea));
    }
    return changed;
}

} // namespace Kite
