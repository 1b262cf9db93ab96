#pragma once

// The pictures the blit benchmarks draw: a sprite with opaque, transparent and soft-edged areas,
// and its premultiplied copy for pixman, whose formats require one.

#include <cmath>
#include <cstdint>
#include <vector>

namespace BenchSupport {

// An opaque disc with a soft rim of 16 pixels in a transparent square of `size` (256 in the
// benchmarks), coloured by position.
inline std::vector<uint32_t> SpritePixels(int size)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(size) * size);
    const float middle = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float radius = static_cast<float>(size) / 2.0f - 4.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - middle;
            const float dy = static_cast<float>(y) - middle;
            const float edge = (radius - std::sqrt(dx * dx + dy * dy)) / 16.0f;
            const auto alpha = static_cast<uint32_t>(std::fmin(std::fmax(edge, 0.0f), 1.0f) * 255);
            const uint32_t rgb = ((static_cast<uint32_t>(x) & 0xFF) << 16) |
                                 ((static_cast<uint32_t>(y) & 0xFF) << 8) |
                                 static_cast<uint32_t>(((x + y) / 2) & 0xFF);
            pixels.push_back((alpha << 24) | rgb);
        }
    }
    return pixels;
}

inline std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> out;
    out.reserve(pixels.size());
    for (uint32_t p : pixels) {
        const uint32_t a = p >> 24;
        const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
        out.push_back((a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
                      scale(p & 0xFF));
    }
    return out;
}

} // namespace BenchSupport
