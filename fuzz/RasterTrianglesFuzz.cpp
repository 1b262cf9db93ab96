// Draws triangles made of arbitrary bytes: raw float bits for positions and texture coordinates
// (so NaN, infinities, huge values, slivers and far-away vertices all occur), random clips inside
// the target, textures, tints, flags and pixel formats. The target is surrounded by guard words
// and has padding after every row; after each draw every pixel outside the clip, every padding
// pixel and every guard word must be unchanged.

#include "framework/graphics/rasterizer/RasterTexture.h"
#include "framework/graphics/rasterizer/TriangleRasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace Kite::TriangleRasterizer;

// Hands out the input's bytes in order, and zeros once they run out.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    uint32_t Byte() { return mPosition < mSize ? mData[mPosition++] : 0u; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= Byte() << (8 * i);
        }
        return value;
    }
    float Float()
    {
        const uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // 0 to limit - 1.
    int Below(int limit) { return static_cast<int>(Byte() % static_cast<uint32_t>(limit)); }
    bool More() const { return mPosition < mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

class FuzzTexture : public RasterTexture
{
public:
    FuzzTexture(int width, int height, std::vector<uint32_t> texels)
        : mWidth(width), mHeight(height), mTexels(std::move(texels))
    {
    }
    void RecomputeAlphaFlags() override
    {
        mHasAlpha = mHasTransparency = false;
        for (uint32_t texel : mTexels) {
            mHasTransparency |= (texel >> 24) == 0;
            mHasAlpha |= (texel >> 24) != 0 && (texel >> 24) != 255;
        }
    }
    bool HasAlpha() const override { return mHasAlpha; }
    bool HasTransparency() const override { return mHasTransparency; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    const uint32_t* GetBits() override { return mTexels.data(); }

private:
    int mWidth;
    int mHeight;
    std::vector<uint32_t> mTexels;
    bool mHasAlpha = false;
    bool mHasTransparency = false;
};

constexpr int kGuardWords = 16;
constexpr uint32_t kGuard = 0xA5C3E1F7u;

// A float that is either raw bits from the input or a value near the target, so that the
// draws also cover the target often enough to exercise the fillers.
float Coordinate(ByteReader& in, int extent)
{
    const uint32_t mode = in.Byte() % 4;
    if (mode == 0) {
        return in.Float();
    }
    const float fraction = static_cast<float>(in.Word() & 0xFFFFFF) / 16777216.0f;
    return (static_cast<float>(in.Below(extent + 8)) - 4.0f) + fraction;
}

template <class Pixel> void DrawAndCheck(ByteReader& in, int format)
{
    const int width = 1 + in.Below(40);
    const int height = 1 + in.Below(40);
    const int padding = in.Below(4);
    const int rowLength = width + padding;
    // A pitch that is not a whole number of pixels loses its low bits in the fillers.
    const int extraPitchBytes = in.Below(static_cast<int>(sizeof(Pixel)));

    const int clipX = in.Below(width);
    const int clipY = in.Below(height);
    const Kite::Rect clip(clipX, clipY, in.Below(width - clipX + 1), in.Below(height - clipY + 1));

    // Guard bytes before and after the target.
    const size_t guardBytes = kGuardWords * sizeof(uint32_t);
    const size_t targetBytes = size_t(rowLength) * height * sizeof(Pixel) + extraPitchBytes;
    std::vector<uint8_t> memory(guardBytes * 2 + targetBytes);
    for (size_t i = 0; i < memory.size(); i += sizeof(uint32_t)) {
        std::memcpy(&memory[i], &kGuard, std::min(sizeof(uint32_t), memory.size() - i));
    }
    Pixel* target = reinterpret_cast<Pixel*>(&memory[guardBytes]);
    // Target pixels from a seed, so that the rest of the input describes the draw.
    uint32_t pattern = in.Word() | 1u;
    for (int i = 0; i < rowLength * height; ++i) {
        pattern ^= pattern << 13;
        pattern ^= pattern >> 17;
        pattern ^= pattern << 5;
        target[i] = static_cast<Pixel>(pattern);
    }
    const std::vector<uint8_t> before = memory;

    std::vector<FuzzTexture> textures;
    const bool textured = in.Byte() % 3 != 0;
    if (textured) {
        const int textureWidth = in.Below(9);
        const int textureHeight = in.Below(9);
        std::vector<uint32_t> texels(size_t(textureWidth) * textureHeight);
        for (uint32_t& texel : texels) {
            texel = in.Word();
        }
        textures.emplace_back(textureWidth, textureHeight, std::move(texels));
    }
    const uint32_t tint = in.Byte() % 2 == 0 ? 0xFFFFFFFFu : in.Word();
    const Kite::Color color(static_cast<int>((tint >> 16) & 0xFF),
                            static_cast<int>((tint >> 8) & 0xFF), static_cast<int>(tint & 0xFF),
                            static_cast<int>(tint >> 24));
    const uint32_t flags = in.Byte();
    const int vertexCount = in.Below(12);
    std::vector<Kite::TriangleVertex> vertices(vertexCount);
    for (Kite::TriangleVertex& vertex : vertices) {
        vertex.mX = Coordinate(in, width);
        vertex.mY = Coordinate(in, height);
        vertex.mU = in.Byte() % 2 == 0 ? in.Float() : static_cast<float>(in.Below(64)) / 32.0f;
        vertex.mV = in.Byte() % 2 == 0 ? in.Float() : static_cast<float>(in.Below(64)) / 32.0f;
        vertex.mColor = in.Word();
    }

    const RasterTarget rasterTarget{target, rowLength * int(sizeof(Pixel)) + extraPitchBytes,
                                    format};
    DrawStrip(clip, color, vertices.data(), vertexCount, textures.empty() ? nullptr : &textures[0],
              rasterTarget, (flags & 1) != 0, (flags & 2) != 0);

    // Rows step by the pitch shifted to whole pixels, so padding bytes of an odd pitch belong
    // to no row.
    const int stride = (rowLength * int(sizeof(Pixel)) + extraPitchBytes) / int(sizeof(Pixel));
    std::vector<bool> inClip(memory.size(), false);
    for (int y = clip.mY; y < clip.mY + clip.mHeight; ++y) {
        for (int x = clip.mX; x < clip.mX + clip.mWidth; ++x) {
            const size_t offset = guardBytes + (size_t(y) * stride + x) * sizeof(Pixel);
            for (size_t b = 0; b < sizeof(Pixel); ++b) {
                inClip[offset + b] = true;
            }
        }
    }
    for (size_t i = 0; i < memory.size(); ++i) {
        if (!inClip[i] && memory[i] != before[i]) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    do {
        switch (in.Byte() % 5) {
        case 0:
            DrawAndCheck<uint32_t>(in, FORMAT_888);
            break;
        case 1:
            DrawAndCheck<uint16_t>(in, FORMAT_565);
            break;
        case 2:
            DrawAndCheck<uint16_t>(in, FORMAT_555);
            break;
        case 3:
            DrawAndCheck<uint32_t>(in, static_cast<int>(in.Word())); // any other code: 0x8888
            break;
        default:
            DrawAndCheck<uint32_t>(in, FORMAT_8888);
            break;
        }
    } while (in.More());
    return 0;
}
