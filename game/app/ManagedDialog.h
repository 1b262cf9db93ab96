#pragma once

namespace Kite {

class ManagedScreen;

// An open game dialog as the screen manager sees it: the manager keeps the list of them and
// takes away at once those of a screen it retires.
class ManagedDialog
{
public:
    virtual ~ManagedDialog() = default;

    // The screen the dialog belongs to; null for a dialog of none.
    virtual ManagedScreen* GetOwnerScreen() = 0;
    // Removes the dialog from the application at once; it is deleted after the frame.
    virtual void Remove() = 0;
};

} // namespace Kite
