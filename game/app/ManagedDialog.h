#pragma once

namespace Kite {

class ManagedScreen;

// An open game dialog as the screen manager sees it: the manager keeps the list of them and
// takes away at once those of a screen it retires.
class ManagedDialog
{
public:
    virtual ~ManagedDialog() = default;

    // Whether the dialog belongs to that screen.
    virtual bool BelongsTo(const ManagedScreen* screen) = 0;
    // Removes the dialog from the application at once; it is deleted after the frame.
    virtual void Remove() = 0;
};

} // namespace Kite
