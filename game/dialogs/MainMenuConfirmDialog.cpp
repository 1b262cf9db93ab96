#include "game/dialogs/MainMenuConfirmDialog.h"

#include "game/app/GameApp.h"
#include "game/app/LevelManager.h"
#include "game/dialogs/ConfirmDialog.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/DialogOwner.h"

namespace Kite {

namespace {

// The flow states of a running game day: the second tutorial, the game screen and the three
// mini-games.
constexpr ScreenFlowId kGameDayStates[] = {9, 10, 18, 19, 20};

constexpr int kQuitButton = 0;

} // namespace

bool QuitOffersSave(ScreenFlowId flowState, bool lastSubLevel, bool sceneIsCurrent)
{
    bool gameDay = false;
    for (ScreenFlowId state : kGameDayStates)
        gameDay = gameDay || state == flowState;
    return gameDay && !lastSubLevel && sceneIsCurrent;
}

MainMenuConfirmDialog::MainMenuConfirmDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

MainMenuConfirmDialog::~MainMenuConfirmDialog() = default;

void MainMenuConfirmDialog::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void MainMenuConfirmDialog::MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
}

void MainMenuConfirmDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    DU3Dialog::BuildFromTemplate(dialogTemplate);
    SetButtonLabelColours(*this, kMenuGreen, kDialogWhite, 2);
}

void MainMenuConfirmDialog::Show()
{
    ShowInFront(*this);
}

void MainMenuConfirmDialog::OnButtonReleased(int id)
{
    DU3Dialog::OnButtonReleased(id);
    if (id != kQuitButton) {
        if (DialogOwner* current = CurrentDialogOwner())
            current->CloseQuitDialog();
        return;
    }
    // The removal is deferred: the dialog lives on to the end of this call, but nothing may
    // reach it through the screens any more.
    Remove();
    DialogOwner* scene = CurrentDayScene();
    const ScreenFlowId state = ScreenFlow::Instance()->mCurrent;
    if (QuitOffersSave(state, LevelManager::Instance()->IsLastSubLevel(), scene != nullptr)) {
        scene->CloseQuitDialog();
        scene->ShowSaveAndExitDialog(false, false, false);
    } else if (gGameApp != nullptr) {
        gGameApp->QuitNow();
    }
}

} // namespace Kite
