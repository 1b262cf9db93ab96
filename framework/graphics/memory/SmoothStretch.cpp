#include "framework/graphics/memory/SmoothStretch.h"

#include "framework/graphics/memory/BlendRows.h"
#include "framework/graphics/memory/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <span>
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

// A stretch's filter: the source window (the whole pixels under the float rectangle, cut to the
// picture) and its taps, across and down, the taps down in order of their output rows.
struct Filter
{
    Rect mWindow;
    std::vector<Tap> mAcross;
    std::vector<Tap> mDown;
};

// False when the stretch draws nothing.
bool MakeFilter(const PixelSource& source, const Rect& destination, const FloatRect& sourceRect,
                Filter& filter)
{
    if (destination.mWidth <= 0 || destination.mHeight <= 0)
        return false;
    const int windowX = static_cast<int>(std::floor(sourceRect.mX));
    const int windowY = static_cast<int>(std::floor(sourceRect.mY));
    const int windowW = static_cast<int>(
        std::ceil(sourceRect.mX - static_cast<float>(windowX) + sourceRect.mWidth));
    const int windowH = static_cast<int>(
        std::ceil(sourceRect.mY - static_cast<float>(windowY) + sourceRect.mHeight));
    const Rect window = Rect::Intersection(Rect(windowX, windowY, windowW, windowH),
                                           Rect(0, 0, source.mWidth, source.mHeight));
    if (window.mWidth <= 0 || window.mHeight <= 0)
        return false;
    filter.mWindow = window;
    filter.mAcross =
        Taps(sourceRect.mX, sourceRect.mWidth, window.mX, window.mWidth, destination.mWidth, 257);
    filter.mDown = Taps(sourceRect.mY, sourceRect.mHeight, window.mY, window.mHeight,
                        destination.mHeight, 256);
    // Stable: a row's taps stay in order of their inputs.
    const auto bySlot = [](const Tap& a, const Tap& b) { return a.mSlot < b.mSlot; };
    if (!std::is_sorted(filter.mDown.begin(), filter.mDown.end(), bySlot))
        std::stable_sort(filter.mDown.begin(), filter.mDown.end(), bySlot);
    return true;
}

// The taps of each output row in turn, from taps in order of their rows: output row m is slot
// m + 1, and the guard slots are never drawn.
class RowTaps
{
public:
    explicit RowTaps(const std::vector<Tap>& down) : mTap(down.begin()), mEnd(down.end()) {}

    std::span<const Tap> Next()
    {
        ++mSlot;
        while (mTap != mEnd && mTap->mSlot < mSlot)
            ++mTap;
        auto end = mTap;
        while (end != mEnd && end->mSlot == mSlot)
            ++end;
        const std::span<const Tap> taps(mTap, end);
        mTap = end;
        return taps;
    }

private:
    std::vector<Tap>::const_iterator mTap;
    std::vector<Tap>::const_iterator mEnd;
    int mSlot = 0;
};

// The two window rows filtered across most recently. A row's taps come in order of their
// inputs and neighbouring rows share inputs, so the two kept serve again. The sums are of
// integers, so their order does not change them.
template <typename Sum> class RecentRows
{
public:
    explicit RecentRows(size_t size)
    {
        for (Row& row : mRows)
            row.mSums.resize(size);
    }

    // The sums of window row `input`, which filter(input, sums) makes when neither kept row
    // holds them.
    template <typename Filter> const Sum* Get(int input, const Filter& filter)
    {
        Row* oldest = &mRows[0];
        for (Row& row : mRows) {
            if (row.mInput == input) {
                row.mUsed = ++mUses;
                return row.mSums.data();
            }
            if (row.mUsed < oldest->mUsed)
                oldest = &row;
        }
        filter(input, oldest->mSums.data());
        oldest->mInput = input;
        oldest->mUsed = ++mUses;
        return oldest->mSums.data();
    }

private:
    struct Row
    {
        int mInput = -1;
        int mUsed = 0;
        std::vector<Sum> mSums;
    };
    Row mRows[2];
    int mUses = 0;
};

// Window row `input` as pixels under the tint: the average is linear, so tinting the samples
// tints the result.
void ReadRow(const PixelSource& source, const Rect& window, int input, const Color& tint,
             uint32_t* pixels)
{
    const size_t start =
        static_cast<size_t>(window.mY + input) * static_cast<size_t>(source.mWidth) +
        static_cast<size_t>(window.mX);
    const auto width = static_cast<size_t>(window.mWidth);
    WithFetch(source, [&](auto fetch) {
        for (size_t x = 0; x < width; ++x)
            pixels[x] = fetch(start + x);
    });
    if (Color::IsWhite(tint))
        return;
    const auto red = static_cast<uint32_t>(tint.mRed);
    const auto green = static_cast<uint32_t>(tint.mGreen);
    const auto blue = static_cast<uint32_t>(tint.mBlue);
    const auto alpha = static_cast<uint32_t>(tint.mAlpha);
    for (size_t x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        pixels[x] = Pack(Alpha(p) * alpha / 255, Red(p) * red / 255, Green(p) * green / 255,
                         Blue(p) * blue / 255);
    }
}

// Any filter: each window row filtered across into width + 2 slots of four 32-bit channel
// sums when a tap first needs it, the sums of an output row's taps down then averaged.
void DrawThroughSums(const PixelTarget& target, const PixelSource& source, const Rect& destination,
                     const Filter& filter, const Color& tint)
{
    const int dw = destination.mWidth;
    const Rect& window = filter.mWindow;
    const size_t slots = (static_cast<size_t>(dw) + 2) * kChannels;
    std::vector<uint32_t> pixels(static_cast<size_t>(window.mWidth));
    std::vector<uint32_t> channels(pixels.size() * kChannels);
    RecentRows<uint32_t> rows(slots);
    const auto fill = [&](int input, uint32_t* sums) {
        ReadRow(source, window, input, tint, pixels.data());
        for (size_t x = 0; x < pixels.size(); ++x) {
            uint32_t* c = &channels[x * kChannels];
            c[0] = Blue(pixels[x]);
            c[1] = Green(pixels[x]);
            c[2] = Red(pixels[x]);
            c[3] = Alpha(pixels[x]);
        }
        std::fill(sums, sums + slots, 0u);
        BlendRows::AddTaps(sums, channels.data(), filter.mAcross.data(), filter.mAcross.size());
    };
    // Slot 1 is output 0.
    const auto filtered = [&](int input) { return rows.Get(input, fill) + kChannels; };
    std::vector<uint32_t> sum(static_cast<size_t>(dw) * kChannels);
    RowTaps down(filter.mDown);
    for (int m = 0; m < destination.mHeight; ++m) {
        const std::span<const Tap> taps = down.Next();
        uint32_t* out = target.Row(destination.mY + m) + destination.mX;
        // One or two taps (every row when magnifying) are summed in registers: the two filtered
        // rows kept are the ones these taps need.
        if (taps.size() == 1 || taps.size() == 2) {
            const uint32_t* first = filtered(taps[0].mInput);
            const bool pair = taps.size() == 2;
            const uint32_t* second = pair ? filtered(taps[1].mInput) : first;
            BlendRows::BlendAveragedPair(out, first, taps[0].mWeight, second,
                                         pair ? taps[1].mWeight : 0, static_cast<size_t>(dw));
            continue;
        }
        bool start = true;
        for (const Tap& tap : taps) {
            BlendRows::AddWeighted(sum.data(), filtered(tap.mInput), sum.size(), tap.mWeight,
                                   start);
            start = false;
        }
        if (start)
            std::fill(sum.begin(), sum.end(), 0u);
        BlendRows::BlendAveragedSums(out, sum.data(), static_cast<size_t>(dw));
    }
}

// The taps across as pairs of outputs for BlendRows::AddPairs, when every output has two taps
// whose weights sum to at most 257 (its sums then fit in 16 bits) and every pair of outputs
// reads among four neighbouring inputs, as magnifying does; else none.
std::vector<BlendRows::FilterPair> PairsAcross(const std::vector<Tap>& across, int outputs)
{
    const auto count = static_cast<size_t>(outputs);
    if (across.size() != 2 * count)
        return {};
    // Zero weights where an odd count leaves a pair's second output out.
    std::vector<BlendRows::FilterPair> pairs((count + 1) / 2, BlendRows::FilterPair{});
    for (size_t k = 0; k < count; ++k) {
        const Tap& a = across[2 * k];
        const Tap& b = across[2 * k + 1];
        const auto slot = static_cast<int>(k) + 1;
        if (a.mSlot != slot || b.mSlot != slot || a.mWeight > 257 || b.mWeight > 257 - a.mWeight)
            return {};
    }
    for (size_t p = 0; p < pairs.size(); ++p) {
        const Tap* taps = &across[4 * p];
        const size_t tapCount = std::min<size_t>(4, across.size() - 4 * p);
        int lowest = taps[0].mInput;
        int highest = taps[0].mInput;
        for (size_t t = 1; t < tapCount; ++t) {
            lowest = std::min(lowest, taps[t].mInput);
            highest = std::max(highest, taps[t].mInput);
        }
        if (highest - lowest > 3)
            return {};
        BlendRows::FilterPair& pair = pairs[p];
        pair.mPixel = lowest;
        for (size_t j = 0; j < tapCount / 2 * kChannels; ++j) {
            const Tap& first = taps[j / kChannels * 2];
            const Tap& second = taps[j / kChannels * 2 + 1];
            // The channel's byte, and a zero byte above it.
            pair.mFirst[2 * j] =
                static_cast<uint8_t>((first.mInput - lowest) * 4 + static_cast<int>(j % kChannels));
            pair.mSecond[2 * j] = static_cast<uint8_t>((second.mInput - lowest) * 4 +
                                                       static_cast<int>(j % kChannels));
            pair.mFirst[2 * j + 1] = 0x80;
            pair.mSecond[2 * j + 1] = 0x80;
            pair.mFirstWeight[j] = static_cast<uint16_t>(first.mWeight);
            pair.mSecondWeight[j] = static_cast<uint16_t>(second.mWeight);
        }
    }
    return pairs;
}

// Whether every output row has one or two taps down whose weights sum to at most 256.
bool FewTapsDown(const std::vector<Tap>& down, int rows)
{
    RowTaps taps(down);
    for (int m = 0; m < rows; ++m) {
        uint32_t weight = 0;
        const std::span<const Tap> row = taps.Next();
        if (row.empty() || row.size() > 2)
            return false;
        for (const Tap& tap : row) {
            if (tap.mWeight > 256 - weight)
                return false;
            weight += tap.mWeight;
        }
    }
    return true;
}

// Two taps across and one or two down: each window row filtered across into 16-bit sums, a
// pair of outputs at a time, and every output row blended from one or two of them.
void DrawThroughPairs(const PixelTarget& target, const PixelSource& source, const Rect& destination,
                      const Filter& filter, const std::vector<BlendRows::FilterPair>& pairs,
                      const Color& tint)
{
    const Rect& window = filter.mWindow;
    // A pair reads up to three pixels past its first.
    std::vector<uint32_t> pixels(static_cast<size_t>(window.mWidth) + 3);
    RecentRows<uint16_t> rows(pairs.size() * 2 * kChannels);
    const auto fill = [&](int input, uint16_t* sums) {
        ReadRow(source, window, input, tint, pixels.data());
        BlendRows::AddPairs(sums, pixels.data(), pairs.data(), pairs.size());
    };
    // Neighbouring output rows that average the same two window rows (two rows or more each
    // when magnifying) are blended together, reading their sums once.
    uint32_t* out[BlendRows::kMostPairedRows];
    uint32_t weights[2 * BlendRows::kMostPairedRows];
    size_t count = 0;
    int first = -1;
    int second = -1;
    const auto blend = [&] {
        if (count == 0)
            return;
        const uint16_t* firstSums = rows.Get(first, fill);
        BlendRows::BlendAveragedPairs(out, weights, count, firstSums, rows.Get(second, fill),
                                      static_cast<size_t>(destination.mWidth));
        count = 0;
    };
    RowTaps down(filter.mDown);
    for (int m = 0; m < destination.mHeight; ++m) {
        const std::span<const Tap> taps = down.Next();
        // A row of one tap averages its window row with itself, weighted 0.
        const Tap& other = taps.size() == 2 ? taps[1] : Tap{taps[0].mInput, taps[0].mSlot, 0};
        if (count == BlendRows::kMostPairedRows || taps[0].mInput != first ||
            other.mInput != second)
            blend();
        first = taps[0].mInput;
        second = other.mInput;
        out[count] = target.Row(destination.mY + m) + destination.mX;
        weights[2 * count] = taps[0].mWeight;
        weights[2 * count + 1] = other.mWeight;
        ++count;
    }
    blend();
}

} // namespace

void Draw(const PixelTarget& target, const PixelSource& source, const Rect& destination,
          const FloatRect& sourceRect, const Color& tint)
{
    Filter filter;
    if (!MakeFilter(source, destination, sourceRect, filter))
        return;
    const std::vector<BlendRows::FilterPair> pairs =
        PairsAcross(filter.mAcross, destination.mWidth);
    if (!pairs.empty() && FewTapsDown(filter.mDown, destination.mHeight))
        DrawThroughPairs(target, source, destination, filter, pairs, tint);
    else
        DrawThroughSums(target, source, destination, filter, tint);
}

void DrawGeneral(const PixelTarget& target, const PixelSource& source, const Rect& destination,
                 const FloatRect& sourceRect, const Color& tint)
{
    Filter filter;
    if (MakeFilter(source, destination, sourceRect, filter))
        DrawThroughSums(target, source, destination, filter, tint);
}

} // namespace Kite::SmoothStretch
