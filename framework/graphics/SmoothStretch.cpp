#include "framework/graphics/SmoothStretch.h"

#include "framework/graphics/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kite::SmoothStretch {

using namespace PixelBlend;

namespace {

// Four channel accumulators (blue, green, red, alpha).
struct Accumulator
{
    uint32_t mChannel[4] = {};

    void Add(const Accumulator& other, uint32_t weight)
    {
        for (int c = 0; c < 4; ++c)
            mChannel[c] += other.mChannel[c] * weight;
    }
    void Add(uint32_t pixel, uint32_t weight)
    {
        mChannel[0] += Blue(pixel) * weight;
        mChannel[1] += Green(pixel) * weight;
        mChannel[2] += Red(pixel) * weight;
        mChannel[3] += Alpha(pixel) * weight;
    }
};

// One axis of the resampling: how each of `inCount` inputs (from the window's first one, which
// lies at `first` in source coordinates) spreads over `outCount` outputs, in accumulator
// slots with one guard slot on each side (slot 1 is output 0). The weights of one output sum
// to about `unit`: 257 across, 256 down, so that the two passes together scale 255 to 255.
struct Tap
{
    int mInput;
    int mSlot;
    uint32_t mWeight;
};

std::vector<Tap> Taps(float start, float size, int first, int inCount, int outCount, int unit)
{
    std::vector<Tap> taps;
    const auto clampInput = [inCount](int i) { return std::clamp(i, 0, inCount - 1); };
    const auto clampSlot = [outCount](int s) { return std::clamp(s, 0, outCount + 1); };
    if (static_cast<float>(outCount) > size) {
        // Magnifying: output k samples between two neighbouring inputs.
        for (int k = 0; k < outCount; ++k) {
            const float p = outCount > 1 ? start + static_cast<float>(k) * (size - 1) /
                                                       static_cast<float>(outCount - 1)
                                         : start;
            const auto whole = static_cast<int>(p);
            const auto t = static_cast<uint32_t>((1.0f - (p - static_cast<float>(whole))) *
                                                 static_cast<float>(unit));
            taps.push_back({clampInput(whole - first), k + 1, t});
            taps.push_back({clampInput(whole + 1 - first), k + 1, unit - t});
        }
        return taps;
    }
    // Minifying: input j covers [a, a + scale) of the accumulator slots.
    const float scale = static_cast<float>(outCount) / size;
    const float offset = (std::floor(start) - start) * scale + 1;
    for (int j = 0; j < inCount; ++j) {
        const float a =
            offset + static_cast<float>(j + first - static_cast<int>(std::floor(start))) * scale;
        const float b = a + scale;
        const auto slotA = static_cast<int>(a);
        const auto slotB = static_cast<int>(b);
        if (slotA == slotB) {
            taps.push_back(
                {j, clampSlot(slotA), static_cast<uint32_t>(scale * static_cast<float>(unit))});
        } else {
            taps.push_back({j, clampSlot(slotA),
                            static_cast<uint32_t>((static_cast<float>(slotB) - a) *
                                                  static_cast<float>(unit))});
            taps.push_back({j, clampSlot(slotA + 1),
                            static_cast<uint32_t>((b - static_cast<float>(slotB)) *
                                                  static_cast<float>(unit))});
        }
    }
    return taps;
}

} // namespace

void Draw(const PixelTarget& target, const PixelSource& source, const Rect& destination,
          const FloatRect& sourceRect)
{
    const int dw = destination.mWidth;
    const int dh = destination.mHeight;
    if (dw <= 0 || dh <= 0)
        return;
    // The source window: whole pixels under the float rectangle, cut to the picture.
    const int windowX = static_cast<int>(std::floor(sourceRect.mX));
    const int windowY = static_cast<int>(std::floor(sourceRect.mY));
    const int windowW = static_cast<int>(
        std::ceil(sourceRect.mX - static_cast<float>(windowX) + sourceRect.mWidth));
    const int windowH = static_cast<int>(
        std::ceil(sourceRect.mY - static_cast<float>(windowY) + sourceRect.mHeight));
    const Rect window = Rect::Intersection(Rect(windowX, windowY, windowW, windowH),
                                           Rect(0, 0, source.mWidth, source.mHeight));
    if (window.mWidth <= 0 || window.mHeight <= 0)
        return;

    const std::vector<Tap> across =
        Taps(sourceRect.mX, sourceRect.mWidth, window.mX, window.mWidth, dw, 257);
    const std::vector<Tap> down =
        Taps(sourceRect.mY, sourceRect.mHeight, window.mY, window.mHeight, dh, 256);

    // Across: each window row into dw + 2 slots.
    const size_t slotsAcross = static_cast<size_t>(dw) + 2;
    std::vector<Accumulator> rows(static_cast<size_t>(window.mHeight) * slotsAcross);
    for (int r = 0; r < window.mHeight; ++r) {
        Accumulator* out = &rows[static_cast<size_t>(r) * slotsAcross];
        for (const Tap& tap : across)
            out[tap.mSlot].Add(source.At(window.mX + tap.mInput, window.mY + r), tap.mWeight);
    }
    // Down: the rows of that result into dh + 2 rows of slots.
    std::vector<Accumulator> result((static_cast<size_t>(dh) + 2) * slotsAcross);
    for (const Tap& tap : down) {
        const Accumulator* in = &rows[static_cast<size_t>(tap.mInput) * slotsAcross];
        Accumulator* out = &result[static_cast<size_t>(tap.mSlot) * slotsAcross];
        for (size_t k = 0; k < slotsAcross; ++k)
            out[k].Add(in[k], tap.mWeight);
    }

    for (int m = 0; m < dh; ++m) {
        const Accumulator* in = &result[(static_cast<size_t>(m) + 1) * slotsAcross + 1];
        uint32_t* out = target.Row(destination.mY + m) + destination.mX;
        for (int k = 0; k < dw; ++k) {
            const uint32_t a = std::min<uint32_t>(in[k].mChannel[3] >> 16, 255);
            if (a == 0)
                continue;
            const uint32_t d = out[k];
            const auto channel = [&](int c, uint32_t dc) {
                const uint32_t cc = std::min<uint32_t>(in[k].mChannel[c] >> 16, 255);
                return ((cc * a) >> 8) + ((dc * (256 - a)) >> 8);
            };
            const uint32_t da = Alpha(d);
            out[k] = Pack((255 - da) * a / 255 + da, channel(2, Red(d)), channel(1, Green(d)),
                          channel(0, Blue(d)));
        }
    }
}

} // namespace Kite::SmoothStretch
