#pragma once

#include <memory>

namespace Kite {

class DU3Dialog;

// A weak reference to a dialog. A dialog may be deleted behind its owner's back: the registry
// replaces it by another dialog of the same id, or it removes or closes itself. The dialog holds
// a shared token that goes in its destructor; a handle whose dialog is gone reads as empty.
class DialogHandle
{
public:
    DialogHandle() = default;
    // An empty handle for null.
    DialogHandle(DU3Dialog* dialog);

    // The dialog, or null once it has been deleted (or for an empty handle).
    DU3Dialog* Get() const;
    DU3Dialog* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Forgets the dialog.
    void Reset();
    // Whether the handle still refers to `dialog` (false for null).
    bool Is(const DU3Dialog* dialog) const;

private:
    std::weak_ptr<DU3Dialog> mDialog;
};

} // namespace Kite
