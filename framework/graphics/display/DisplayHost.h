#pragma once

#include "framework/graphics/d3d/D3DHost.h"
#include "framework/graphics/display/DisplaySettings.h"

namespace Kite {

class DisplayInterface;
class Rect;

// What the display needs of the application beside the 3D layer's needs: the settings it
// starts and presents with, where it reports the picture's place in the window and a refresh
// rate it does not trust, the warning of a new 3D verdict, and the application's display (the
// one surface images are made on by default). The application implements it.
class DisplayHost : public D3DHost
{
public:
    virtual DisplaySettings GetDisplaySettings() const = 0;
    // Where the picture appears in the window, set when the display starts.
    virtual void SetScreenRect(const Rect& rect) = 0;
    // The monitor's refresh rate lies outside 60 to 100 Hz: the main loop does not pace by it.
    virtual void MarkRefreshUnreliable() = 0;
    // The 3D capability test gave a new verdict.
    virtual void OnDisplayWarning() = 0;
    // The display; null while there is none.
    virtual DisplayInterface* GetDisplayInterface() const = 0;

    // The running application, when it is one (see ImageHost::GetRunning).
    static DisplayHost* GetRunning() { return dynamic_cast<DisplayHost*>(ImageHost::GetRunning()); }
};

} // namespace Kite
