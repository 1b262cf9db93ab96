#pragma once

#include <cstdint>

// The interfaces through which the particle library meets its host: the reader it loads
// effect files with, and the device it makes its bitmaps, textures and vertex buffers on and
// draws through. The host implements them; the library only calls them.

namespace PyroParticles {

// A stdio-like byte stream. Read answers the bytes read (0 at the end), Seek takes an offset
// and an origin (SEEK_SET, SEEK_CUR, SEEK_END) and answers 0 on success.
class IPyroFileIO
{
public:
    virtual ~IPyroFileIO() = default;
    virtual int Read(void* buffer, int size) = 0;
    virtual int Write(const void* buffer, int size) = 0;
    virtual int Seek(long offset, int origin) = 0;
    virtual long Tell() = 0;
};

namespace PyroGraphics {

// Anything the device makes that holds a block of data.
class IDeviceObject
{
public:
    virtual ~IDeviceObject() = default;
    // The object's data (a vertex buffer's vertices), or null.
    virtual void* GetData() = 0;
};

class IVertexBuffer : public IDeviceObject
{
};

class ITexture
{
public:
    virtual ~ITexture() = default;
};

// 32-bit ARGB pixels, rows of `mWidth`; the pixels belong to whoever made the bitmap.
class CBitmap
{
public:
    CBitmap(const uint32_t* data, int width, int height, int format)
        : mData(data), mWidth(width), mHeight(height), mFormat(format)
    {
    }
    virtual ~CBitmap() = default;

    const uint32_t* mData;
    int mWidth;
    int mHeight;
    int mFormat; // kept, not read
};

// Render state 4 selects the blend: value 1 additive, 0 normal.
constexpr int kRenderStateBlend = 4;

// Every call answers 0 unless it says otherwise; a creation that fails still answers 0 and
// leaves the out pointer null, so callers check the pointer.
class IDevice
{
public:
    virtual ~IDevice() = default;
    virtual int SetRenderState(int state, int value) = 0;
    virtual int CreateVertexBuffer(IVertexBuffer** out, int count, int vertexSize, int format,
                                   int flags) = 0;
    virtual int CreateTexture(ITexture** out, const CBitmap* bitmap) = 0;
    virtual int CreateBitmap(CBitmap** out, const uint32_t* data, int width, int height,
                             int format) = 0;
    virtual int SetTexture(int stage, ITexture* texture) = 0;
    // Draws `count` quads of four vertices each from the buffer.
    virtual int DrawQuads(IVertexBuffer* buffer, int first, int count) = 0;
};

// One vertex as the library writes it: position, two unused floats, ARGB colour, texture
// coordinates; 28 bytes.
struct QuadVertex
{
    float mX;
    float mY;
    float mZ;
    float mRhw;
    uint32_t mColor;
    float mU;
    float mV;
};
static_assert(sizeof(QuadVertex) == 28);

} // namespace PyroGraphics
} // namespace PyroParticles
