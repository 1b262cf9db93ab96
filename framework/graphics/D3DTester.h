#pragma once

#include "platform/display/DirectDraw.h"
#include "platform/window/WindowService.h"

#include <string>

namespace Kite {

// The 3D capability test. This build has no 3D device, so its verdict is always new and
// refuses 3D with a reason that names the missing device; it writes nothing to the settings.
class D3DTester
{
public:
    D3DTester() = default;
    virtual ~D3DTester() = default;

    // Runs the test for `directDraw` (null when only the old entry point exists) and `window`.
    void TestD3D(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window);

    bool IsNewVerdict() const { return mNewVerdict; }
    const std::string& GetFailureReason() const { return mFailureReason; }
    const std::string& GetWarning() const { return mWarning; }

    unsigned int mMinVidMemory = 6;
    unsigned int mRecVidMemory = 14;
    std::string mFailureReason;
    std::string mWarning;
    bool mNewVerdict = false;
};

} // namespace Kite
