#pragma once

#include "game/app/ScreenFlow.h"
#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The quit confirmation ("QuitMessage"). Its first button quits: during a game day that is
// not the last of its level the player is first invited to save, otherwise the program ends
// at once. Any other button closes it. It cannot be dragged and opens in front.
class MainMenuConfirmDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1000;

    explicit MainMenuConfirmDialog(DialogOwner* owner);
    ~MainMenuConfirmDialog() override;

    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    void Show() override;
    void OnButtonReleased(int id) override;
};

// Whether quitting first invites the player to save: in a game day (flow states 9, 10, 18,
// 19, 20) that is not the last of its level, with a scene as the current screen.
bool QuitOffersSave(ScreenFlowId flowState, bool lastSubLevel, bool sceneIsCurrent);

} // namespace Kite
