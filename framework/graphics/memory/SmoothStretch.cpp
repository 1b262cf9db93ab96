#include "framework/graphics/memory/SmoothStretch.h"

#include "framework/graphics/memory/BlendRows.h"
#include "framework/graphics/memory/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kite::SmoothStretch {

using namespace PixelBlend;

namespace {

// A row of accumulators holds four channels per slot: blue, green, red, alpha.
constexpr size_t kChannels = 4;

// One axis of the resampling: how each of `inCount` inputs (from the window's first one, which
// lies at `first` in source coordinates) spreads over `outCount` outputs, in accumulator
// slots with one guard slot on each side (slot 1 is output 0). The weights of one output sum
// to about `unit`: 257 across, 256 down, so that the two passes together scale 255 to 255.
using Tap = BlendRows::FilterTap;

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
          const FloatRect& sourceRect, const Color& tint)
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

    // Down, one output row at a time: the sum of its taps' rows filtered across, each window
    // row filtered into dw + 2 slots when a tap first needs it. A row's taps come in order of
    // their inputs and neighbouring rows share inputs, so the last two filtered rows serve
    // again. The sums are of integers, so their order does not change them.
    std::vector<Tap> byRow = down;
    std::stable_sort(byRow.begin(), byRow.end(),
                     [](const Tap& a, const Tap& b) { return a.mSlot < b.mSlot; });
    const size_t slotsAcross = static_cast<size_t>(dw) + 2;
    struct Filtered
    {
        int mInput = -1;
        int mUsed = 0;
        std::vector<uint32_t> mSlots;
    };
    Filtered recent[2];
    for (Filtered& f : recent)
        f.mSlots.resize(slotsAcross * kChannels);
    std::vector<uint32_t> channels(static_cast<size_t>(window.mWidth) * kChannels);
    const bool tinted = !Color::IsWhite(tint);
    const uint32_t factors[kChannels] = {
        static_cast<uint32_t>(tint.mBlue), static_cast<uint32_t>(tint.mGreen),
        static_cast<uint32_t>(tint.mRed), static_cast<uint32_t>(tint.mAlpha)};
    int uses = 0;
    const auto filtered = [&](int input) -> const uint32_t* {
        Filtered* f = &recent[0];
        for (Filtered& candidate : recent) {
            if (candidate.mInput == input) {
                candidate.mUsed = ++uses;
                return candidate.mSlots.data();
            }
            if (candidate.mUsed < f->mUsed)
                f = &candidate;
        }
        for (int x = 0; x < window.mWidth; ++x) {
            const uint32_t p = source.At(window.mX + x, window.mY + input);
            uint32_t* c = &channels[static_cast<size_t>(x) * kChannels];
            c[0] = Blue(p);
            c[1] = Green(p);
            c[2] = Red(p);
            c[3] = Alpha(p);
        }
        // The average is linear: tinting the samples tints the result.
        if (tinted) {
            for (size_t i = 0; i < channels.size(); i += kChannels) {
                for (size_t k = 0; k < kChannels; ++k)
                    channels[i + k] = channels[i + k] * factors[k] / 255;
            }
        }
        std::fill(f->mSlots.begin(), f->mSlots.end(), 0u);
        BlendRows::AddTaps(f->mSlots.data(), channels.data(), across.data(), across.size());
        f->mInput = input;
        f->mUsed = ++uses;
        return f->mSlots.data();
    };
    std::vector<uint32_t> sum(static_cast<size_t>(dw) * kChannels);
    auto tap = byRow.begin();
    for (int m = 0; m < dh; ++m) {
        // Output row m is slot m + 1; the guard slots are never drawn.
        while (tap != byRow.end() && tap->mSlot < m + 1)
            ++tap;
        auto end = tap;
        while (end != byRow.end() && end->mSlot == m + 1)
            ++end;
        uint32_t* out = target.Row(destination.mY + m) + destination.mX;
        // One or two taps (every row when magnifying) are summed in registers: the two
        // filtered rows kept are the ones these taps need.
        if (end - tap == 1 || end - tap == 2) {
            const uint32_t* first = filtered(tap->mInput) + kChannels;
            const bool pair = end - tap == 2;
            const uint32_t* second = pair ? filtered(tap[1].mInput) + kChannels : first;
            BlendRows::BlendAveragedPair(out, first, tap->mWeight, second,
                                         pair ? tap[1].mWeight : 0, static_cast<size_t>(dw));
            tap = end;
            continue;
        }
        bool start = true;
        for (; tap != end; ++tap, start = false)
            BlendRows::AddWeighted(sum.data(), filtered(tap->mInput) + kChannels, sum.size(),
                                   tap->mWeight, start);
        if (start)
            std::fill(sum.begin(), sum.end(), 0u);
        BlendRows::BlendAveragedSums(out, sum.data(), static_cast<size_t>(dw));
    }
}

} // namespace Kite::SmoothStretch
