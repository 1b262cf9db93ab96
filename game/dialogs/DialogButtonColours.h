#pragma once

#include "framework/graphics/Color.h"

namespace Kite {

class DU3Dialog;
class DU3DialogTemplate;

// The label colours of the game's menus: green, white when hovered.
inline constexpr Color kMenuGreen{206, 248, 164, 255};
inline constexpr Color kDialogWhite{255, 255, 255, 255};

// Gives the first `count` buttons of the dialog (every button when count is negative) the
// hover label colour and then the label colour.
void SetButtonLabelColours(DU3Dialog& dialog, const Color& normal, const Color& hover,
                           int count = -1);

// The menu build, which the pause menu, the info and new-player dialogs and the slot dialogs
// share: the template build, then every button in menu green with a white hover colour.
void BuildMenuDialog(DU3Dialog& dialog, DU3DialogTemplate& dialogTemplate);

} // namespace Kite
