#pragma once

#include "platform/display/DirectDrawTypes.h"

namespace Platform {

// A palette of 256 entries for 8-bit palette-index textures. Reference counted.
class IDirectDrawPalette
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // Copies `count` entries from `start` on into `entries`.
    virtual HRESULT GetEntries(uint32_t flags, uint32_t start, uint32_t count,
                               PaletteEntry* entries) = 0;
    virtual HRESULT SetEntries(uint32_t flags, uint32_t start, uint32_t count,
                               const PaletteEntry* entries) = 0;

protected:
    virtual ~IDirectDrawPalette() = default;
};

} // namespace Platform
