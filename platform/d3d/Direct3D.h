#pragma once

#include "platform/d3d/Direct3DDevice.h"
#include "platform/display/DirectDrawSurface.h"

namespace Platform {

// The 3D runtime of a display object, asked of it with QueryInterface(IDirect3D7). Reference
// counted.
class IDirect3D7
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // A device of type `deviceType` (IDirect3DHALDevice) rendering into `target`, a 32-bit
    // surface made with DDSCAPS_3DDEVICE.
    virtual HRESULT CreateDevice(InterfaceId deviceType, IDirectDrawSurface* target,
                                 IDirect3DDevice7** out) = 0;

protected:
    virtual ~IDirect3D7() = default;
};

} // namespace Platform
