#include "platform/particles/ParticleTexture.h"

#include <algorithm>
#include <cmath>

namespace PyroParticles {

namespace {

// Coverage 0..1 of a shape at (dx, dy) from the centre, in units of the radius.
double Coverage(TextureShape shape, double dx, double dy)
{
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d >= 1.0)
        return 0.0;
    switch (shape) {
    case TextureShape::Dot: {
        const double falloff = 1.0 - d;
        return falloff * falloff;
    }
    case TextureShape::Ring:
        return std::max(0.0, 1.0 - std::fabs(d - 0.7) / 0.3);
    case TextureShape::Star: {
        // A bright core and four thin arms along the axes, fading outwards.
        const double arms = std::max(1.0 - std::fabs(dx) / 0.12, 1.0 - std::fabs(dy) / 0.12);
        const double core = 1.0 - d / 0.35;
        return std::clamp(std::max(arms, core), 0.0, 1.0) * (1.0 - d);
    }
    }
    return 0.0;
}

} // namespace

std::vector<uint32_t> MakeShapePixels(TextureShape shape, int size)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - radius) / radius;
            const double dy = (y + 0.5 - radius) / radius;
            const double coverage = size == 1 ? 1.0 : Coverage(shape, dx, dy);
            const auto alpha = static_cast<uint32_t>(std::lround(coverage * 255.0));
            pixels[static_cast<size_t>(y) * size + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return pixels;
}

} // namespace PyroParticles
