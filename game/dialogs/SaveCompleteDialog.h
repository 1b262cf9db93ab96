#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The notice that the game was saved before quitting; its button 0 ends the program.
class SaveCompleteDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1006;

    explicit SaveCompleteDialog(DialogOwner* owner);
    ~SaveCompleteDialog() override;

    void OnButtonReleased(int id) override;
};

} // namespace Kite
