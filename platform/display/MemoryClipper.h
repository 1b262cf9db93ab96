/*
 * Declares a clipper that only remembers a window handle and lives by its reference count.
 */
#pragma once

#include "platform/display/DirectDrawClipper.h"

#include <atomic>

namespace Platform {

// The memory back end's clipper: records its window.
class MemoryClipper final : public IDirectDrawClipper
{
public:
    uint32_t AddRef() override { return ++mReferences; }
    uint32_t Release() override;
    HRESULT SetHWnd(uint32_t flags, WindowHandle window) override;

    WindowHandle GetWindow() const { return mWindow; }

private:
    ~MemoryClipper() override = default;

    // Starts at one for the creator, so a new clipper needs no AddRef.
    std::atomic<uint32_t> mReferences{1};
    WindowHandle mWindow = 0;
};

} // namespace Platform
