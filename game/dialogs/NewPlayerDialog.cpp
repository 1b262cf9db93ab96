#include "game/dialogs/NewPlayerDialog.h"

#include "framework/util/StringUtils.h"
#include "framework/widgets/KeyCodes.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/toolkit/DU3Edit.h"

namespace Kite {

namespace {

constexpr int kAcceptButton = 0;

} // namespace

NewPlayerDialog::NewPlayerDialog(int id, DialogOwner* owner) : DU3Dialog(id, owner, true) {}

NewPlayerDialog::~NewPlayerDialog() = default;

void NewPlayerDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    BuildMenuDialog(*this, dialogTemplate);
}

std::string NewPlayerDialog::GetName()
{
    // The field starts with a blank placeholder (its template's default text), which is no
    // name: blanks before and after what the player typed are not part of it.
    const std::shared_ptr<DU3Edit>& field = GetEdit(0);
    return field != nullptr ? Trim(field->mString) : std::string();
}

void NewPlayerDialog::OnButtonReleased(int id)
{
    if (GetName().empty())
        return;
    DU3Dialog::OnButtonReleased(id);
}

bool NewPlayerDialog::FilterKey(int id, int keyCode)
{
    (void)id;
    if (keyCode != Platform::VK_RETURN)
        return true;
    NewPlayerDialog::OnButtonReleased(kAcceptButton);
    return false;
}

} // namespace Kite
