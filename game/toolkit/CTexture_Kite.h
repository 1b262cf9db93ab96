#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "platform/particles/PyroInterfaces.h"

#include <memory>

namespace PyroParticles {

class CGraphics_Kite;

// A particle texture: a memory image holding a copy of a bitmap's pixels. On the loading thread
// it stays a memory image; the 3D layer uploads it when it is first drawn.
class CTexture_Kite : public PyroGraphics::ITexture
{
public:
    CTexture_Kite(CGraphics_Kite* device, std::unique_ptr<Kite::MemoryImage> image)
        : mImage(std::move(image)), mDevice(device)
    {
    }

    std::unique_ptr<Kite::MemoryImage> mImage;
    // The device that made it; never used on destruction, which may come after the device's.
    CGraphics_Kite* mDevice;
};

} // namespace PyroParticles
