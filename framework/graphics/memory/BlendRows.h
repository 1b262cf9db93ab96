#pragma once

#include "framework/graphics/memory/PixelBlend.h"

#include <cstddef>
#include <cstdint>

// The blits' and fills' per-pixel formulas over whole rows, in vector code compiled for every
// x86-64 vector unit and chosen at run time for the unit the program runs on. Each gives the
// pixels of its formula in PixelBlend.h, bit for bit: d[i] = formula(d[i], s[i]) for i < n.
namespace Kite::BlendRows {

// BlendOverOpaque for partial pixels; a transparent source pixel keeps d, an opaque one is
// copied.
void OverOpaque(uint32_t* d, const uint32_t* s, size_t n);
// OverOpaque over `height` rows of `width` pixels, rows `dStride` and `sStride` pixels apart,
// in one call: small sprites spend less on choosing the kernel than on their pixels.
void OverOpaqueRect(uint32_t* d, size_t dStride, const uint32_t* s, size_t sStride, size_t width,
                    size_t height);
// BlitComposite with the source pixel's own alpha; a transparent one keeps d.
void Composite(uint32_t* d, const uint32_t* s, size_t n);
// BlitTinted.
void Tinted(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::Tint& tint);
// BlitAdditive through the standard clamp table min(i, 255), a saturating add per channel.
void AddSaturated(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::AdditiveSource& a,
                  const uint8_t* standardTable);
// BlendAveraged of the AveragedPixel of each four channel sums: d[i] over sums[4 i .. 4 i + 3].
void BlendAveragedSums(uint32_t* d, const uint32_t* sums, size_t n);
// BlendAveragedSums of the sums first[j] firstWeight + second[j] secondWeight (modulo 2^32),
// without a row of sums in memory: j runs over the 4 n channels.
void BlendAveragedPair(uint32_t* d, const uint32_t* first, uint32_t firstWeight,
                       const uint32_t* second, uint32_t secondWeight, size_t n);
// BlendAveragedPair of 16-bit sums into up to kMostPairedRows rows at once, which average the
// same two rows of sums with weights of their own: rows[r] with weights[2 r] for `first` and
// weights[2 r + 1] for `second`, two that sum to at most 256 (each sum then stays below 2^24).
constexpr size_t kMostPairedRows = 4;
void BlendAveragedPairs(uint32_t* const* rows, const uint32_t* weights, size_t count,
                        const uint16_t* first, const uint16_t* second, size_t n);

// FillComposite of one colour with alpha 1..255.
void FillComposite(uint32_t* d, size_t n, uint32_t color, uint32_t alpha);
// Every pixel set to the colour.
void Fill(uint32_t* d, size_t n, uint32_t color);

// One weighted input of the smooth stretch's filter.
struct FilterTap
{
    int mInput;
    int mSlot;
    uint32_t mWeight;
};
// The filter's taps over slots of four channels each: for each tap, the four channels of slot
// mSlot += the four channels of input mInput times mWeight, modulo 2^32.
void AddTaps(uint32_t* slots, const uint32_t* inputs, const FilterTap* taps, size_t count);
// The smooth stretch's filter sums: sum[i] += row[i] weight, modulo 2^32; `start` begins the
// sums: sum[i] = row[i] weight.
void AddWeighted(uint32_t* sum, const uint32_t* row, size_t n, uint32_t weight, bool start);

// Two neighbouring outputs of the filter across, each of two taps, which read among the four
// neighbouring input pixels from mPixel. Each of the 8 16-bit lanes (channel j % 4 of output
// j / 4) takes an input value times mFirstWeight[j] and one times mSecondWeight[j]: the value
// whose low and high bytes are the bytes mFirst[2 j] and mFirst[2 j + 1] (mSecond[...] for the
// second) of the 16 bytes from mPixel, 0x80 standing for a zero byte.
struct FilterPair
{
    int32_t mPixel;
    uint8_t mFirst[16];
    uint8_t mSecond[16];
    uint16_t mFirstWeight[8];
    uint16_t mSecondWeight[8];
};
// The pairs' sums in 16 bits: sums[8 p + j] = the sum of lane j of pair p, modulo 2^16. The
// pixels reach three past the last mPixel.
void AddPairs(uint16_t* sums, const uint32_t* pixels, const FilterPair* pairs, size_t count);

// The samples of a stretch's row cut into blocks of kBlock neighbouring pixels, each
// transparent, opaque or mixed: a run of blocks [mFirst, mEnd) that are all opaque or all
// mixed. The pixels past the last whole block count as mixed.
constexpr size_t kBlock = 8;
struct SampleRun
{
    int32_t mFirst;
    int32_t mEnd;
    bool mOpaque;
};
// The nearest stretch's samples of one source row of `width` pixels, d[i] = s[columns[i]] for
// i < n (each column in [0, width)), and their runs in order, the transparent blocks left out
// and neighbouring runs of one kind joined; returns how many (at most n / kBlock + 1). With
// `composited` the opaque runs' pixels become what BlitComposite draws for them over any
// destination: the alpha 255 and each colour channel c (c 255) >> 8.
size_t SampleRow(uint32_t* d, SampleRun* runs, const uint32_t* s, size_t width,
                 const int32_t* columns, size_t n, bool composited);
// The runs of SampleRow for samples already in d.
size_t MarkRuns(uint32_t* d, SampleRun* runs, size_t n, bool composited);

} // namespace Kite::BlendRows
