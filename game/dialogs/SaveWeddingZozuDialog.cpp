/*
 * Builds the dialog from its template, then replaces button labels with the names of the current
 * player's wedding cakes.
 */
#include "game/dialogs/SaveWeddingZozuDialog.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/WeddingCakeLimit.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DU3Button.h"

#include <algorithm>

namespace Kite {

SaveWeddingZozuDialog::SaveWeddingZozuDialog(DialogOwner* owner) : DU3Dialog(kId, owner, false) {}

SaveWeddingZozuDialog::~SaveWeddingZozuDialog() = default;

void SaveWeddingZozuDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    DU3Dialog::BuildFromTemplate(dialogTemplate);
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    const std::vector<ZozuElementsPtr>& cakes = player->GetWeddingCakes();
    // The smallest bound keeps i valid for cakes and buttons alike: 3 cakes and 8 buttons relabel
    // at most buttons 0 to 2.
    const int count =
        std::min({static_cast<int>(cakes.size()), kMaxWeddingCakes, GetButtonCount()});
    for (int i = 0; i < count; ++i) {
        // An empty entry is skipped without shifting the cakes after it.
        if (cakes[i] != nullptr)
            GetButton(i)->mLabel = cakes[i]->GetName();
    }
}

} // namespace Kite
