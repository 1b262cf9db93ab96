#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// A notice with menu-coloured buttons ("InfoDialog", "InfoDialog1"); the opener gives its id.
class InfoDialog : public DU3Dialog
{
public:
    InfoDialog(int id, DialogOwner* owner);
    ~InfoDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
};

} // namespace Kite
