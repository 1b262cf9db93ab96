#pragma once

#include "platform/particles/PyroInterfaces.h"

#include <cstdint>
#include <memory>

namespace PyroParticles {

// A block of `mCount` vertices of `mVertexSize` bytes that the particle library writes into.
class CVertexBuffer_Kite : public PyroGraphics::IVertexBuffer
{
public:
    // Null data when the block could not be allocated.
    CVertexBuffer_Kite(int count, int vertexSize, int format);

    void* GetData() override { return mData.get(); }

    std::unique_ptr<uint8_t[]> mData;
    int mCount;
    int mFormat; // kept, not read
    int mVertexSize;
};

} // namespace PyroParticles
