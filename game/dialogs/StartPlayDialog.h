#pragma once

#include "game/dialogs/TamselDialog.h"

namespace Kite {

// The dialog before a day or a mini-game: the heroine and the day's intro text. It cannot be
// dragged, and a click on it does nothing.
class StartPlayDialog : public TamselDialog
{
public:
    static constexpr int kId = 0;

    explicit StartPlayDialog(DialogOwner* owner);
    ~StartPlayDialog() override;

    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
};

} // namespace Kite
