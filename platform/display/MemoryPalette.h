/*
 * Declares a reference-counted palette whose table is lent to readers by reference and whose
 * lifetime ends in Release.
 */
#pragma once

#include "platform/display/DirectDrawPalette.h"

#include <array>
#include <atomic>

namespace Platform {

// A palette of the memory back end: 256 entries in memory.
class MemoryPalette final : public IDirectDrawPalette
{
public:
    explicit MemoryPalette(const PaletteEntry* entries);

    uint32_t AddRef() override { return ++mReferences; }
    uint32_t Release() override;
    HRESULT GetEntries(uint32_t flags, uint32_t start, uint32_t count,
                       PaletteEntry* entries) override;
    HRESULT SetEntries(uint32_t flags, uint32_t start, uint32_t count,
                       const PaletteEntry* entries) override;

    const std::array<PaletteEntry, 256>& Entries() const { return mEntries; }

private:
    // Private, so code outside can't delete a palette past its count or put one on the stack.
    ~MemoryPalette() override = default;

    // The creator holds the first reference.
    std::atomic<uint32_t> mReferences{1};
    std::array<PaletteEntry, 256> mEntries{};
};

} // namespace Platform
