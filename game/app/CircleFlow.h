#pragma once

#include <cstdint>
#include <vector>

namespace Kite {

class MemoryImage;

// Concentric rings around an image's centre, each the list of the pixels it covers, with the
// outer radius of each ring: built once, so that erasing a ring walks one list. Rings hold
// indices into the image's pixel array, so they stay right if the array moves.
class CircleFlow
{
public:
    // `image` is not owned; it must have its pixels in memory when the rings are built.
    explicit CircleFlow(MemoryImage* image);
    virtual ~CircleFlow();

    // Radii growing with the square root of the ring's number.
    virtual void BuildSqrtRings(int a, int first);
    // Rings of constant width: a disc of `firstRadius`, then rings `step` wide until the
    // radius reaches the image height.
    virtual void BuildLinearRings(int firstRadius, int step);

    MemoryImage* mImage = nullptr;
    std::vector<std::vector<uint32_t>> mRings;
    std::vector<int> mRadii;

private:
    // Appends the pixels with inner * inner <= d² <= outer * outer, column by column; a
    // negative inner radius collects the whole disc.
    void AddRing(int inner, int outer);
};

} // namespace Kite
