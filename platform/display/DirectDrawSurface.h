#pragma once

#include "platform/display/DirectDrawTypes.h"
#include "platform/display/SurfaceDescription.h"

namespace Platform {

class IDirectDrawClipper;
class IDirectDrawPalette;

// A display surface: a rectangle of pixels in the display's (or its own) format, kept in
// memory. Reference counted: Release with the last reference frees it. The same object answers
// for the first and the seventh version of the interface.
//
// Rules the display code relies on: a surface can be locked once at a time (a second Lock, and
// any Blt to or from a locked surface, fails with DDERR_SURFACEBUSY); blit rectangles must be
// non-empty and inside their surfaces (else DDERR_INVALIDRECT); differing sizes stretch with
// the nearest pixel; a source colour key leaves out source pixels equal to the key.
class IDirectDrawSurface
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT QueryInterface(InterfaceId id, void** out) = 0;

    // Size, bits per pixel, masks and capabilities.
    virtual HRESULT GetSurfaceDesc(SurfaceDescription* description) = 0;
    // Locks the whole surface (the rectangle must be null) and fills the first-pixel pointer,
    // pitch, size and pixel format. DDLOCK_WAIT, DDLOCK_READONLY and DDLOCK_WRITEONLY are
    // accepted.
    virtual HRESULT Lock(const DDRect* rect, SurfaceDescription* description, uint32_t flags) = 0;
    virtual HRESULT Unlock(const DDRect* rect) = 0;
    // DDCKEY_SRCBLT only.
    virtual HRESULT SetColorKey(uint32_t flags, const DDColorKey* key) = 0;
    // Copies `sourceRect` of `source` (null rectangles: the whole surface) onto `destRect` of
    // this surface. DDBLT_KEYSRC applies the source's colour key.
    virtual HRESULT Blt(const DDRect* destRect, IDirectDrawSurface* source,
                        const DDRect* sourceRect, uint32_t flags, const DDBltFx* effects) = 0;
    // Exchanges the contents of a primary surface and its back buffer.
    virtual HRESULT Flip(IDirectDrawSurface* target, uint32_t flags) = 0;
    // The back buffer of a full-screen primary surface (DDSCAPS_BACKBUFFER), with a reference.
    virtual HRESULT GetAttachedSurface(uint32_t caps, IDirectDrawSurface** out) = 0;
    // Accepted; clipping is the caller's.
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    // The palette of an 8-bit palette-index texture (the surface keeps a reference).
    virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;

protected:
    virtual ~IDirectDrawSurface() = default;
};

} // namespace Platform
