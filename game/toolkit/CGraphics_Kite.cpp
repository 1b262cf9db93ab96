/*
 * Carries out the particle library's graphics calls with the game's own Graphics and images.
 * SetTexture and SetRenderState only store state, which DrawQuads reads, so they have to come
 * before it. Every call returns 0, even on failure: callers of the Create calls must check the out
 * pointer, which is null when nothing was made.
 */
#include "game/toolkit/CGraphics_Kite.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/TriangleVertex.h"
#include "game/toolkit/CTexture_Kite.h"
#include "game/toolkit/CVertexBuffer_Kite.h"

#include <climits>
#include <cstring>
#include <new>

namespace PyroParticles {

namespace {

// ReadVertex reads four bytes from offset 24, so it needs 24 + 4 = 28 bytes per vertex.
constexpr int kMinVertexSize = 28;

// The six vertices of each gathered quad, shared by every draw on the main thread.
Kite::TriangleVertex gStaging[CGraphics_Kite::kQuadsPerBatch * 6];

// A width x height picture of 32-bit pixels whose byte count fits an int.
bool ValidSize(int width, int height)
{
    // Dividing avoids the overflow that width * height * 4 could cause: at height 1000 the widest
    // picture is 536870. The height is tested first, so the division is never by zero.
    return width > 0 && height > 0 && width <= INT_MAX / 4 / height;
}

Kite::TriangleVertex ReadVertex(const uint8_t* bytes)
{
    // Copied field by field because the source bytes need not be aligned; bytes 8 to 15 are
    // skipped.
    Kite::TriangleVertex vertex;
    std::memcpy(&vertex.mX, bytes + 0, 4);
    std::memcpy(&vertex.mY, bytes + 4, 4);
    std::memcpy(&vertex.mColor, bytes + 16, 4);
    std::memcpy(&vertex.mU, bytes + 20, 4);
    std::memcpy(&vertex.mV, bytes + 24, 4);
    return vertex;
}

} // namespace

int CGraphics_Kite::SetRenderState(int state, int value)
{
    // Each call decides the mode anew: any state other than blend, or any value other than 1, sets
    // it to 0.
    mAdditive = state == PyroGraphics::kRenderStateBlend && value == 1 ? 1 : 0;
    return 0;
}

int CGraphics_Kite::CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int count, int vertexSize,
                                       int format, int flags)
{
    (void)flags;
    if (out == nullptr)
        return 0;
    *out = nullptr;
    if (count <= 0 || vertexSize < kMinVertexSize || count > INT_MAX / vertexSize)
        return 0;
    auto* buffer = new (std::nothrow) CVertexBuffer_Kite(count, vertexSize, format);
    // The buffer object can exist without its storage; it is then dropped, so that the caller gets
    // null and not an unusable buffer.
    if (buffer != nullptr && buffer->mData == nullptr) {
        delete buffer;
        buffer = nullptr;
    }
    *out = buffer;
    return 0;
}

int CGraphics_Kite::CreateTexture(PyroGraphics::ITexture** out, const PyroGraphics::CBitmap* bitmap)
{
    if (out == nullptr)
        return 0;
    *out = nullptr;
    if (bitmap == nullptr || bitmap->mData == nullptr ||
        !ValidSize(bitmap->mWidth, bitmap->mHeight))
        return 0;
    // A failed allocation is turned into a null result here and does not reach the caller as an
    // exception.
    try {
        auto image = std::make_unique<Kite::MemoryImage>();
        image->Create(bitmap->mWidth, bitmap->mHeight);
        uint32_t* bits = image->GetBits();
        if (bits == nullptr)
            return 0;
        const size_t width = static_cast<size_t>(bitmap->mWidth);
        for (int y = 0; y < bitmap->mHeight; ++y)
            std::memcpy(bits + y * width, bitmap->mData + y * width, width * 4);
        // The pixels were written directly through GetBits, so the image has to be told that they
        // changed.
        image->MarkBitsModified();
        *out = new CTexture_Kite(this, std::move(image));
    } catch (const std::bad_alloc&) {
        *out = nullptr;
    }
    return 0;
}

int CGraphics_Kite::CreateBitmap(PyroGraphics::CBitmap** out, const uint32_t* data, int width,
                                 int height, int format)
{
    if (out == nullptr)
        return 0;
    *out = nullptr;
    if (data == nullptr || !ValidSize(width, height))
        return 0;
    *out = new (std::nothrow) PyroGraphics::CBitmap(data, width, height, format);
    return 0;
}

int CGraphics_Kite::SetTexture(int stage, PyroGraphics::ITexture* texture)
{
    (void)stage;
    // Null or a foreign texture type clears the current texture, and DrawQuads then draws nothing.
    // The pointer is not owned, so the texture must outlive its use here.
    mTexture = dynamic_cast<CTexture_Kite*>(texture);
    return 0;
}

int CGraphics_Kite::DrawQuads(PyroGraphics::IVertexBuffer* buffer, int first, int count)
{
    (void)first;
    auto* vertices = dynamic_cast<CVertexBuffer_Kite*>(buffer);
    Kite::Graphics* g = mGraphics;
    // A quad takes four vertices, so a buffer of 10 allows 2 quads; asking for 3 draws none at
    // all.
    if (vertices == nullptr || g == nullptr || g->mDestImage == nullptr || mTexture == nullptr ||
        count <= 0 || count > vertices->mCount / 4)
        return 0;

    const int savedMode = g->GetDrawMode();
    g->SetDrawMode(mAdditive);
    // White leaves the texture's colours unchanged when colorizing is off.
    const Kite::Color tint =
        g->GetColorizeImages() ? g->GetColor() : Kite::Color(255, 255, 255, 255);
    // Draws what is gathered in gStaging, two triangles per quad, with the clip, offset and blend
    // settings of the target Graphics.
    const auto draw = [&](int quads) {
        g->mDestImage->DrawTexturedTriangles(
            mTexture->mImage.get(), reinterpret_cast<const Kite::TriangleVertex(*)[3]>(gStaging),
            quads * 2, g->mClipRect, tint, mAdditive, g->mTransX, g->mTransY, g->mLinearBlend);
    };

    const uint8_t* bytes = vertices->mData.get();
    const size_t stride = static_cast<size_t>(vertices->mVertexSize);
    int gathered = 0;
    for (int quad = 0; quad < count; ++quad) {
        const uint8_t* corners = bytes + static_cast<size_t>(quad) * 4 * stride;
        const Kite::TriangleVertex a = ReadVertex(corners);
        const Kite::TriangleVertex b = ReadVertex(corners + stride);
        const Kite::TriangleVertex c = ReadVertex(corners + 2 * stride);
        const Kite::TriangleVertex d = ReadVertex(corners + 3 * stride);
        Kite::TriangleVertex* out = gStaging + gathered * 6;
        // The corners a, b, c, d become the triangles a-b-c and d-a-c, which share the diagonal
        // a-c.
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = d;
        out[4] = a;
        out[5] = c;
        // A full batch is drawn and the count restarts, so the writes stay within gStaging however
        // many quads are asked for.
        if (++gathered == kQuadsPerBatch) {
            draw(gathered);
            gathered = 0;
        }
    }
    // Draws the last, partly filled batch; after an exact multiple of the batch size nothing is
    // left.
    if (gathered > 0)
        draw(gathered);
    g->SetDrawMode(savedMode);
    return 0;
}

} // namespace PyroParticles
