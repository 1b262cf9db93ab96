/*
 * Builds an emitter's texture in three steps, from generated pixels through a bitmap to the
 * texture.
 */
#include "platform/particles/EmitterTemplate.h"

#include "platform/particles/ParticleTexture.h"

namespace PyroParticles {

void EmitterTemplate::Prepare(PyroGraphics::IDevice& device)
{
    if (mTexture)
        return;
    // Kept in a member because the bitmap refers to these pixels without owning them.
    mPixels = MakeShapePixels(mDesc.mShape, mDesc.mTextureSize);
    PyroGraphics::CBitmap* bitmap = nullptr;
    device.CreateBitmap(&bitmap, mPixels.data(), mDesc.mTextureSize, mDesc.mTextureSize, 0);
    mBitmap.reset(bitmap);
    if (bitmap == nullptr)
        return;
    PyroGraphics::ITexture* texture = nullptr;
    device.CreateTexture(&texture, bitmap);
    mTexture.reset(texture);
}

} // namespace PyroParticles
