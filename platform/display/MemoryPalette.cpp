/*
 * Copies palette entries in and out of a fixed in-memory table, with a range check before each
 * copy, and frees the object when its last reference goes.
 */
#include "platform/display/MemoryPalette.h"

#include "platform/display/DisplaySystem.h"

#include <algorithm>

namespace Platform {

MemoryPalette::MemoryPalette(const PaletteEntry* entries)
{
    if (entries)
        std::copy(entries, entries + mEntries.size(), mEntries.begin());
}

uint32_t MemoryPalette::Release()
{
    // The count is kept in a local because the object may be gone by the return.
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MemoryPalette::GetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                  PaletteEntry* entries)
{
    (void)flags;
    // Testing start first keeps the unsigned subtraction from wrapping: start 250 with count 10
    // fails, as 10 > 6.
    if (entries == nullptr || start > mEntries.size() || count > mEntries.size() - start)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetEntries"); Failed(result))
        return result;
    std::copy_n(mEntries.begin() + start, count, entries);
    return DD_OK;
}

HRESULT MemoryPalette::SetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                  const PaletteEntry* entries)
{
    (void)flags;
    if (entries == nullptr || start > mEntries.size() || count > mEntries.size() - start)
        return DDERR_INVALIDPARAMS;
    std::copy_n(entries, count, mEntries.begin() + start);
    return DD_OK;
}

} // namespace Platform
