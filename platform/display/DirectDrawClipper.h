#pragma once

#include "platform/display/DirectDrawTypes.h"
#include "platform/window/WindowService.h"

namespace Platform {

// A clipper bound to a window. Presentation never leaves the window here, so it only records
// the window.
class IDirectDrawClipper
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT SetHWnd(uint32_t flags, WindowHandle window) = 0;

protected:
    virtual ~IDirectDrawClipper() = default;
};

} // namespace Platform
