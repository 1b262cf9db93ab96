#pragma once

#include "framework/resources/ResourceHost.h"
#include "framework/widgets/DialogListener.h"
#include "platform/window/WindowService.h"

#include <string>

namespace Kite {

// What the widgets need of the application beside what the rooms below need: the mouse
// cursor they change, the clipboard, the text entry's character range and the tablet's caret
// in the main window, and the dialogs: a dialog reports its buttons to the application unless
// told otherwise, closes through the application's dialog registry and, when modal, waits by
// running the main loop. The application implements it.
class WidgetHost : public ResourceHost, public DialogListener
{
public:
    // Shows the cursor of `kind` (0 the arrow, 1 the hand, 2 dragging, ...).
    virtual void SetCursorKind(int kind) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    // Text entry accepts the characters above 127.
    virtual bool AllowsExtendedChars() const = 0;
    // A tablet PC shows the system caret where text is entered, in the main window.
    virtual bool IsTabletPC() const = 0;
    virtual Platform::WindowHandle GetMainWindow() const = 0;
    // Removes the dialog from the registry and the widget tree (deleted later); false when no
    // dialog has the id.
    virtual bool CloseDialog(int id) = 0;
    // One step of the main loop; false once the program should end.
    virtual bool RunLoopStep(bool* updated) = 0;

    // The running application, when it is one (see ImageHost::GetRunning).
    static WidgetHost* GetRunning() { return dynamic_cast<WidgetHost*>(ImageHost::GetRunning()); }
};

} // namespace Kite
