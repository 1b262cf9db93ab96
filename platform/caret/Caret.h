#pragma once

#include "platform/window/WindowService.h"

namespace Platform {

// The system caret that pen-input tools follow to find the focused text field. Only a Tablet
// PC asks for it; this system has none, so the system service does nothing.
class Caret
{
public:
    virtual ~Caret() = default;

    virtual void Create(WindowHandle window, int width, int height) = 0;
    virtual void Show(WindowHandle window) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void Hide(WindowHandle window) = 0;
    virtual void Destroy() = 0;
};

// The service every caller uses: the system one unless a test installed another.
Caret& GetCaret();
// Installs `service` (not owned); nullptr restores the system service.
void SetCaret(Caret* service);

} // namespace Platform
