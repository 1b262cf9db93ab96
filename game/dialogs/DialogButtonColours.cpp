/*
 * Colours button labels once a dialog has its buttons, so the menu build runs the template build
 * first.
 */
#include "game/dialogs/DialogButtonColours.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"

namespace Kite {

void SetButtonLabelColours(DU3Dialog& dialog, const Color& normal, const Color& hover, int count)
{
    const int buttons = dialog.GetButtonCount();
    // With 3 buttons, a count of 5 or -1 gives 3.
    const int last = count < 0 || count > buttons ? buttons : count;
    for (int i = 0; i < last; ++i) {
        const std::shared_ptr<DU3Button>& button = dialog.GetButton(i);
        if (button == nullptr)
            continue;
        button->SetColor(1, hover);
        button->SetColor(0, normal);
    }
}

void BuildMenuDialog(DU3Dialog& dialog, DU3DialogTemplate& dialogTemplate)
{
    // The qualified call skips virtual dispatch; an override that calls this function, as
    // InfoDialog's does, would otherwise recurse endlessly.
    dialog.DU3Dialog::BuildFromTemplate(dialogTemplate);
    SetButtonLabelColours(dialog, kMenuGreen, kDialogWhite);
}

} // namespace Kite
