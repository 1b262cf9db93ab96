#pragma once

#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kite {

// A destination that keeps what is drawn onto it instead of pixels: one entry per drawing
// operation, with the operation's arguments and the pixels it can touch. A screen draws its
// own picture into one at every update and compares it with the one before: where an entry
// changed, the picture changed, and only there does it need drawing again; a picture whose
// record stays the same needs no drawing at all.
class DrawingRecord : public Image
{
public:
    DrawingRecord(int width, int height);

    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                  int drawMode) override;
    void DrawLineAntialiased(double x0, double y0, double x1, double y1, const Color& color,
                             int drawMode) override;
    void FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                         const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth,
                         int coverageHeight) override;
    void Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
             int drawMode) override;
    void BltSubpixel(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                     const Color& tint, int drawMode) override;
    void BltWithRotation(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                         const Color& tint, int drawMode, double angle, float centerX,
                         float centerY) override;
    void StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                    const Rect& clip, const Color& tint, int drawMode, bool fastStretch) override;
    void BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                        const Rect& clip, const Color& tint, int drawMode, const Rect& sourceRect,
                        bool linearBlend) override;
    void DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                               int triangleCount, const Rect& clip, const Color& tint, int drawMode,
                               float offsetX, float offsetY, bool linearBlend) override;
    void BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                    int drawMode) override;
    void StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                           const Rect& clip, const Color& tint, int drawMode,
                           bool fastStretch) override;

    // The pixels where this record and `before` differ: the areas of the entries that differ
    // in either, the whole picture when they hold different numbers of entries. Empty when
    // the two draw alike.
    Rect ChangedSince(const DrawingRecord& before) const;
    bool IsEmpty() const { return mEntries.empty(); }

private:
    // An operation, the image it draws, and its other arguments as bits; unused ones are 0.
    struct Entry
    {
        std::array<uint64_t, 10> mKey{};
        Rect mArea;

        bool SameAs(const Entry& other) const { return mKey == other.mKey; }
    };

    Entry& Add(int operation, const Image* source, const Rect& area);
    Rect Whole() const { return Rect(0, 0, mWidth, mHeight); }

    std::vector<Entry> mEntries;
};

} // namespace Kite
