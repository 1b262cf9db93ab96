/*
 * Allocates a zero-filled block of count times vertexSize bytes, and leaves mData null when the
 * allocation fails.
 */
#include "game/toolkit/CVertexBuffer_Kite.h"

#include <new>

namespace PyroParticles {

CVertexBuffer_Kite::CVertexBuffer_Kite(int count, int vertexSize, int format)
    : mData(new (std::nothrow)
                uint8_t[static_cast<size_t>(count) * static_cast<size_t>(vertexSize)]()),
      mCount(count), mFormat(format), mVertexSize(vertexSize)
{
}

} // namespace PyroParticles
