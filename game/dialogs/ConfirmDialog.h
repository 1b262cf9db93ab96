#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// A yes-or-no question of the shop floor ("ConfirmRestart", "ConfirmSaveOverwrite",
// "ConfirmMainMenu"); it opens in front of every other widget.
class ConfirmDialog : public DU3Dialog
{
public:
    static constexpr int kId = -1;

    explicit ConfirmDialog(DialogOwner* owner);
    ~ConfirmDialog() override;

    void Show() override;
};

// Opens the dialog and brings it to the front of the application's widgets: the show of the
// confirmation dialogs.
void ShowInFront(DU3Dialog& dialog);

} // namespace Kite
