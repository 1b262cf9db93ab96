#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// Asks for a name (a new player on the main menu, a cake's name on the e-card screen). While
// its first edit field is empty it answers nothing; Enter in the field answers as button 0.
// Whether the name is free is for the owner to decide.
class NewPlayerDialog : public DU3Dialog
{
public:
    NewPlayerDialog(int id, DialogOwner* owner);
    ~NewPlayerDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    void OnButtonReleased(int id) override;
    bool FilterKey(int id, int keyCode) override;

    // The text of the first edit field; empty without one.
    std::string GetName();
};

} // namespace Kite
