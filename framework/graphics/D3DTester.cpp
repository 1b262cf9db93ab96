/*
 * Answers the 3D capability test with a fixed refusal, whatever display or window is passed.
 */
#include "framework/graphics/D3DTester.h"

namespace Kite {

void D3DTester::TestD3D(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window)
{
    (void)directDraw;
    (void)window;
    mFailureReason = "No 3D device is available";
    mWarning.clear();
    mNewVerdict = true;
}

} // namespace Kite
