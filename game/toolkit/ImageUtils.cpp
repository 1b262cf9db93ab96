/*
 * Reads and copies 32-bit pixels straight from memory images, whose rows are indexed as lying one
 * after another without gaps. Mirroring and flipping share one copy loop and differ only in the
 * two index functions they hand to it. An image that is not a MemoryImage, null included, fails
 * the cast and ends as no hit or a null result.
 */
#include "game/toolkit/ImageUtils.h"

#include "framework/graphics/memory/MemoryImage.h"

#include <cstdint>

namespace Kite {
namespace {

// A copy of `source` in which pixel (x, y) comes from the source's (sourceX(x), sourceY(y)).
template <typename MapX, typename MapY>
std::unique_ptr<DDImage> MakeReorderedCopy(Image* source, MapX sourceX, MapY sourceY)
{
    auto* memory = dynamic_cast<MemoryImage*>(source);
    if (!memory)
        return nullptr;
    const int width = memory->GetWidth();
    const int height = memory->GetHeight();
    const uint32_t* from = memory->GetBits();
    auto copy = std::make_unique<DDImage>();
    copy->Create(width, height);
    uint32_t* to = copy->GetBits();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            to[static_cast<size_t>(y) * width + x] =
                from[static_cast<size_t>(sourceY(y)) * width + sourceX(x)];
        }
    }
    // The pixels were written through the raw pointer, so the image has to be told of the change.
    copy->MarkBitsModified();
    return copy;
}

} // namespace

bool ImagePixelHit(Image* image, int left, int top, int x, int y)
{
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (!memory)
        return false;
    // Widened before subtracting, so that far-off coordinates cannot overflow int.
    const long long column = static_cast<long long>(x) - left;
    const long long row = static_cast<long long>(y) - top;
    const int width = memory->GetWidth();
    const int height = memory->GetHeight();
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    const uint32_t pixel = memory->GetBits()[row * width + column];
    // The top byte is the alpha, so an alpha of 1 is already a hit.
    return (pixel >> 24) != 0;
}

std::unique_ptr<DDImage> MakeMirroredImage(Image* source)
{
    const int width = source ? source->GetWidth() : 0;
    // At width 4, columns 0 to 3 read from columns 3, 2, 1 and 0.
    return MakeReorderedCopy(
        source, [width](int x) { return width - 1 - x; }, [](int y) { return y; });
}

std::unique_ptr<DDImage> MakeFlippedImage(Image* source)
{
    const int height = source ? source->GetHeight() : 0;
    return MakeReorderedCopy(
        source, [](int x) { return x; }, [height](int y) { return height - 1 - y; });
}

} // namespace Kite
