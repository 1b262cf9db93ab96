#pragma once

#include "platform/particles/EmitterDesc.h"
#include "platform/particles/PyroInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PyroParticles {

// One emitter of a loaded file: its checked description and, once prepared, the texture of
// its shape. Instances share it, so it outlives the file that made it.
class EmitterTemplate
{
public:
    explicit EmitterTemplate(EmitterDesc desc) : mDesc(std::move(desc)) {}

    const std::string& GetName() const { return mDesc.mName; }
    const EmitterDesc& GetDesc() const { return mDesc; }
    // Null before Prepare, or when the device made no texture.
    PyroGraphics::ITexture* GetTexture() const { return mTexture.get(); }

    // Makes the shape's bitmap and texture on the device.
    void Prepare(PyroGraphics::IDevice& device);

private:
    EmitterDesc mDesc;
    std::vector<uint32_t> mPixels;
    // Freed without a call to the device: the host may have deleted it by then.
    std::unique_ptr<PyroGraphics::CBitmap> mBitmap;
    std::unique_ptr<PyroGraphics::ITexture> mTexture;
};

} // namespace PyroParticles
