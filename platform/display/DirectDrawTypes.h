#pragma once

#include "platform/display/DirectDrawResults.h"

#include <cstdint>

namespace Platform {

// Flags and small records of the surface layer, under the names the display code uses.

// Which fields of a surface description are meant.
constexpr uint32_t DDSD_CAPS = 0x00000001;
constexpr uint32_t DDSD_HEIGHT = 0x00000002;
constexpr uint32_t DDSD_WIDTH = 0x00000004;
constexpr uint32_t DDSD_PITCH = 0x00000008;
constexpr uint32_t DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr uint32_t DDSD_PIXELFORMAT = 0x00001000;

// Surface capabilities. System and video memory are both plain memory here; the choice is
// recorded. 3D-device surfaces are accepted.
constexpr uint32_t DDSCAPS_BACKBUFFER = 0x00000004;
constexpr uint32_t DDSCAPS_COMPLEX = 0x00000008;
constexpr uint32_t DDSCAPS_FLIP = 0x00000010;
constexpr uint32_t DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr uint32_t DDSCAPS_TEXTURE = 0x00001000;
constexpr uint32_t DDSCAPS_3DDEVICE = 0x00002000;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x00004000;
// Second capabilities of a texture: kept by the 3D runtime (both are accepted and recorded).
constexpr uint32_t DDSCAPS2_TEXTUREMANAGE = 0x00000010;
constexpr uint32_t DDSCAPS2_D3DTEXTUREMANAGE = 0x00020000;

// Cooperative levels.
constexpr uint32_t DDSCL_FULLSCREEN = 0x00000001;
constexpr uint32_t DDSCL_NORMAL = 0x00000008;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x00000010;

// Blit, lock, colour-key and flip flags.
constexpr uint32_t DDBLT_DDFX = 0x00000800;
constexpr uint32_t DDBLT_KEYSRC = 0x00008000;
constexpr uint32_t DDBLT_WAIT = 0x01000000;
constexpr uint32_t DDBLTFX_ARITHSTRETCHY = 0x00000001;
constexpr uint32_t DDLOCK_WAIT = 0x00000001;
constexpr uint32_t DDLOCK_READONLY = 0x00000010;
constexpr uint32_t DDLOCK_WRITEONLY = 0x00000020;
constexpr uint32_t DDCKEY_SRCBLT = 0x00000008;
constexpr uint32_t DDFLIP_WAIT = 0x00000001;

// A rectangle as (left, top, right, bottom), right and bottom exclusive.
struct DDRect
{
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
};

// A source colour key: pixels whose whole value lies from low to high are left out.
struct DDColorKey
{
    uint32_t mLow = 0;
    uint32_t mHigh = 0;
};

// The effects record of a blit; the stretch flag is accepted (stretching is always
// nearest-neighbour here).
struct DDBltFx
{
    uint32_t mSize = 0;
    uint32_t mEffects = 0;
};

// A pixel format: bits per pixel and the three channel masks.
struct DisplayFormat
{
    int mBitsPerPixel = 32;
    uint32_t mRedMask = 0xFF0000;
    uint32_t mGreenMask = 0xFF00;
    uint32_t mBlueMask = 0xFF;
    // Textures only: their alpha channel, and an 8-bit format of palette indices.
    uint32_t mAlphaMask = 0;
    bool mPaletteIndexed = false;

    int BytesPerPixel() const { return (mBitsPerPixel + 7) / 8; }
};

// The interfaces an object can be asked for.
enum class InterfaceId
{
    IDirectDraw,
    IDirectDraw7,
    IDirectDrawSurface,
    IDirectDrawSurface7,
    IDirect3D7,
    // The device type asked of CreateDevice: the hardware one.
    IDirect3DHALDevice,
};

// Palette creation flags: 256 entries of 8 bits each, all usable, with alpha in the flags byte.
constexpr uint32_t DDPCAPS_8BIT = 0x00000004;
constexpr uint32_t DDPCAPS_ALLOW256 = 0x00000040;
constexpr uint32_t DDPCAPS_ALPHA = 0x00080000;

// One palette entry; the flags byte carries the entry's alpha with DDPCAPS_ALPHA.
struct PaletteEntry
{
    uint8_t mRed = 0;
    uint8_t mGreen = 0;
    uint8_t mBlue = 0;
    uint8_t mFlags = 0;
};

// The identity of the display adapter and its driver.
struct DDDeviceIdentifier2
{
    char mDriver[512] = {};
    char mDescription[512] = {};
    uint8_t mDeviceIdentifier[16] = {}; // the layout of a GUID
};

// The capabilities asked of GetAvailableVidMem.
struct DDSCaps2
{
    uint32_t mCaps = 0;
    uint32_t mCaps2 = 0;
};

} // namespace Platform
