#include "game/dialogs/MenuDialog.h"

#include "framework/widgets/KeyCodes.h"
#include "game/app/GameApp.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/DialogOwner.h"

namespace Kite {

namespace {

constexpr int kQuitButton = 3;
// The answer Escape gives.
constexpr int kEscapeButton = 4;

} // namespace

MenuDialog::MenuDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

MenuDialog::~MenuDialog() = default;

void MenuDialog::KeyDown(int keyCode)
{
    if (keyCode == Platform::VK_ESCAPE && GetOwner() != nullptr)
        GetOwner()->OnDialogButton(mId, kEscapeButton);
    DU3Dialog::KeyDown(keyCode);
}

void MenuDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    BuildMenuDialog(*this, dialogTemplate);
}

void MenuDialog::OnButtonReleased(int id)
{
    // The quit request: on a game screen it opens the quit confirmation.
    if (id == kQuitButton && gGameApp != nullptr)
        gGameApp->Shutdown();
    DU3Dialog::OnButtonReleased(id);
}

} // namespace Kite
