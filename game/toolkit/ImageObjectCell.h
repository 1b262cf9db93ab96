#pragma once

#include "game/toolkit/ImageObject.h"

#include <vector>

namespace Dulcetta3HelperLib {

// An image object whose animations are cell strips: each image is cut into the rows x columns
// cells of its own grid (values below 1 count as 1), frame f showing cell f (column f mod
// columns, row f div columns), or through an optional frame list cell list[f], where a frame
// beyond the list shows its last entry. The images belong to their owner.
class ImageObjectCell : public ImageObject
{
public:
    ImageObjectCell();
    // A fresh object that shows the other's strips: position, colour, scale and flags are not
    // copied.
    ImageObjectCell(const ImageObjectCell& other);
    ImageObjectCell& operator=(ImageObjectCell other);
    ~ImageObjectCell() override;

    // Back to a fresh object without strips.
    void Reset();
    // Appends a strip with a frame list such as "0,1,1,2" (null or empty: the cells in
    // order); null is ignored.
    void AddImage(Kite::Image* image, const char* frameList);
    // Replaces the strip at an existing index and shows strip 0; false for a null image or
    // an index that does not exist.
    bool SetImageAt(int index, Kite::Image* image, const char* frameList);
    void SetCurrentImage(int index);

    void Clear() override;
    // The cell size of the current strip.
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    // The frame list's length, or the strip's cells (at most the int range).
    int32_t GetFrameCount() override;
    int32_t GetAnimationCount() override;
    void Draw(Kite::Graphics* graphics) override;
    bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) override;

    int32_t mCurrentImage = 0;
    std::vector<Kite::Image*> mImages;
    std::vector<std::vector<int>> mFrameLists;

private:
    Kite::Image* CurrentImage() const;
    // The cell the current frame shows, or -1 when the frame or its frame-list entry lies
    // outside the strip.
    int64_t ShownCell() const;
    void CopyStrips(const ImageObjectCell& other);
};

} // namespace Dulcetta3HelperLib
