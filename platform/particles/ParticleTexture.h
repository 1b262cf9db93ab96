#pragma once

#include "platform/particles/EmitterDesc.h"

#include <cstdint>
#include <vector>

namespace PyroParticles {

// The pixels of a generated particle shape: white, its alpha the shape, `size` x `size`.
std::vector<uint32_t> MakeShapePixels(TextureShape shape, int size);

} // namespace PyroParticles
