#pragma once

#include "framework/graphics/display/DisplayHost.h"

#include <string>

namespace Kite {

// What the fonts need of the application beside its images and its display: a message box
// for a font descriptor's error. The application implements it.
class FontHost : public DisplayHost
{
public:
    // Shows `text` to the user and waits for the answer.
    virtual void Popup(const std::string& text) = 0;

    // The running application, when it is one (see ImageHost::GetRunning).
    static FontHost* GetRunning() { return dynamic_cast<FontHost*>(ImageHost::GetRunning()); }
};

} // namespace Kite
