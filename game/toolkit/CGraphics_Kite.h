#pragma once

#include "platform/particles/PyroInterfaces.h"

namespace Kite {
class GameApp;
class Graphics;
} // namespace Kite

namespace PyroParticles {

class CTexture_Kite;

// The device the particle library draws through: its vertex buffers, bitmaps and textures are
// memory blocks and memory images, and its quads become textured triangles on the destination
// of the Graphics the running effect set. Quads are drawn on the main thread only.
class CGraphics_Kite : public PyroGraphics::IDevice
{
public:
    // Quads gathered before each textured-triangle call.
    static constexpr int kQuadsPerBatch = 100;

    explicit CGraphics_Kite(Kite::GameApp* application = nullptr) : mApplication(application) {}

    int SetRenderState(int state, int value) override;
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int count, int vertexSize, int format,
                           int flags) override;
    int CreateTexture(PyroGraphics::ITexture** out, const PyroGraphics::CBitmap* bitmap) override;
    int CreateBitmap(PyroGraphics::CBitmap** out, const uint32_t* data, int width, int height,
                     int format) override;
    int SetTexture(int stage, PyroGraphics::ITexture* texture) override;
    int DrawQuads(PyroGraphics::IVertexBuffer* buffer, int first, int count) override;

    Kite::GameApp* mApplication;         // not owned
    Kite::Graphics* mGraphics = nullptr; // the draw in progress
    CTexture_Kite* mTexture = nullptr;
    int mAdditive = 0;
};

} // namespace PyroParticles
