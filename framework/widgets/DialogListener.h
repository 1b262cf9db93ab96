#pragma once

namespace Kite {

// Receives the presses and releases of a framework dialog's buttons.
class DialogListener
{
public:
    virtual ~DialogListener() = default;

    virtual void OnDialogButtonPressed(int dialogId, int buttonId)
    {
        (void)dialogId;
        (void)buttonId;
    }
    virtual void OnDialogButtonReleased(int dialogId, int buttonId)
    {
        (void)dialogId;
        (void)buttonId;
    }
};

} // namespace Kite
