/*
 * Tracks a dialog through a weak pointer taken from its life token.
 */
#include "game/dialogs/DialogHandle.h"

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

DialogHandle::DialogHandle(DU3Dialog* dialog)
{
    if (dialog != nullptr)
        mDialog = dialog->mLifeToken;
}

DU3Dialog* DialogHandle::Get() const
{
    // The temporary lock ends here, so the returned pointer does not keep the dialog alive.
    return mDialog.lock().get();
}

void DialogHandle::Reset()
{
    mDialog.reset();
}

bool DialogHandle::Is(const DU3Dialog* dialog) const
{
    // Without the null test, an empty handle would match null.
    return dialog != nullptr && Get() == dialog;
}

} // namespace Kite
