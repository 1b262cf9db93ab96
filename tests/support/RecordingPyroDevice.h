/*
 * Lets particle code run without a graphics device or a file. The device hands out buffers,
 * textures and bitmaps that live in plain memory, and each DrawQuads stores a Draw with the blend
 * and texture current at that moment, so SetRenderState and SetTexture must come before the draw
 * they are meant for. The reader serves bytes from memory in sequence and counts its reads and
 * seeks.
 */
#pragma once

#include "platform/particles/PyroInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A particle device that keeps what the library asks of it: the render states, textures and
// the vertices of every DrawQuads, copied at the call.
class RecordingPyroDevice : public PyroParticles::PyroGraphics::IDevice
{
public:
    class Buffer : public PyroParticles::PyroGraphics::IVertexBuffer
    {
    public:
        // Widening the count before the multiplication avoids int overflow; 4 vertices of 24 bytes
        // make 96 bytes.
        Buffer(int count, int size) : mBytes(static_cast<size_t>(count) * size), mVertexSize(size)
        {
        }
        void* GetData() override { return mBytes.data(); }
        std::vector<uint8_t> mBytes;
        int mVertexSize;
    };
    class Texture : public PyroParticles::PyroGraphics::ITexture
    {
    public:
        Texture(const uint32_t* data, int width, int height)
            : mPixels(data, data + static_cast<size_t>(width) * height), mWidth(width),
              mHeight(height)
        {
        }
        std::vector<uint32_t> mPixels;
        int mWidth;
        int mHeight;
    };
    struct Draw
    {
        int mBlend;
        // Not owned: the pointer is valid only while the texture lives.
        PyroParticles::PyroGraphics::ITexture* mTexture;
        std::vector<PyroParticles::PyroGraphics::QuadVertex> mVertices;
    };

    int SetRenderState(int state, int value) override
    {
        // Holds the blend value only if the latest call set that state; another state resets it to
        // -1.
        mBlend = state == PyroParticles::PyroGraphics::kRenderStateBlend ? value : -1;
        ++mRenderStateCalls;
        return 0;
    }
    int CreateVertexBuffer(PyroParticles::PyroGraphics::IVertexBuffer** out, int count,
                           int vertexSize, int, int) override
    {
        *out = count > 0 && vertexSize > 0 ? new Buffer(count, vertexSize) : nullptr;
        ++mBuffersMade;
        return 0;
    }
    int CreateTexture(PyroParticles::PyroGraphics::ITexture** out,
                      const PyroParticles::PyroGraphics::CBitmap* bitmap) override
    {
        *out = new Texture(bitmap->mData, bitmap->mWidth, bitmap->mHeight);
        ++mTexturesMade;
        return 0;
    }
    int CreateBitmap(PyroParticles::PyroGraphics::CBitmap** out, const uint32_t* data, int width,
                     int height, int format) override
    {
        *out = new PyroParticles::PyroGraphics::CBitmap(data, width, height, format);
        return 0;
    }
    int SetTexture(int, PyroParticles::PyroGraphics::ITexture* texture) override
    {
        mTexture = texture;
        return 0;
    }
    int DrawQuads(PyroParticles::PyroGraphics::IVertexBuffer* buffer, int, int count) override
    {
        auto* vertices =
            static_cast<const PyroParticles::PyroGraphics::QuadVertex*>(buffer->GetData());
        // Four vertices make a quad, so a count of 3 copies 12 from the start of the buffer; the
        // second argument plays no part. Copying keeps the recorded draw intact when the buffer is
        // refilled.
        mDraws.push_back({mBlend, mTexture, {vertices, vertices + static_cast<size_t>(count) * 4}});
        return 0;
    }

    int mBlend = -1;
    int mRenderStateCalls = 0;
    int mBuffersMade = 0;
    int mTexturesMade = 0;
    PyroParticles::PyroGraphics::ITexture* mTexture = nullptr;
    std::vector<Draw> mDraws;
};

// A reader over bytes in memory, with Seek and Tell.
class MemoryPyroReader : public PyroParticles::IPyroFileIO
{
public:
    MemoryPyroReader(const void* data, size_t size)
        : mBytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
    {
    }
    explicit MemoryPyroReader(const std::string& text) : MemoryPyroReader(text.data(), text.size())
    {
    }

    int Read(void* buffer, int size) override
    {
        // Raising a negative size to 0 first keeps the cast from turning it into a huge count.
        // With 10 bytes and position 8, a request for 4 yields 2, and the next one 0.
        const size_t count =
            std::min(static_cast<size_t>(std::max(size, 0)), mBytes.size() - mPosition);
        if (count > 0)
            std::memcpy(buffer, mBytes.data() + mPosition, count);
        mPosition += count;
        ++mReads;
        return static_cast<int>(count);
    }
    int Write(const void*, int) override { return 0; }
    int Seek(long, int) override
    {
        // The position does not move; the call is counted and answered with -1.
        ++mSeeks;
        return -1;
    }
    long Tell() override { return static_cast<long>(mPosition); }

    std::vector<uint8_t> mBytes;
    size_t mPosition = 0;
    int mReads = 0;
    int mSeeks = 0;
};

} // namespace TestSupport
