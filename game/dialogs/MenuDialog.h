#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The pause menu of the shop floor and the mini-games. Its button 3 asks the game to quit;
// Escape answers as its button 4 would before the dialog's own key handling.
class MenuDialog : public DU3Dialog
{
public:
    static constexpr int kId = 4;

    explicit MenuDialog(DialogOwner* owner);
    ~MenuDialog() override;

    void KeyDown(int keyCode) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    void OnButtonReleased(int id) override;
};

} // namespace Kite
