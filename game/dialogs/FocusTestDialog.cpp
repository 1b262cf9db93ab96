#include "game/dialogs/FocusTestDialog.h"

#include "framework/util/StringUtils.h"
#include "game/app/GameApp.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"
#include "platform/log/Log.h"

namespace Kite {

FocusTestDialog::FocusTestDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

FocusTestDialog::~FocusTestDialog() = default;

void FocusTestDialog::OnButtonReleased(int id)
{
    (void)id;
    // The link goes to the browser only when it is a web address; no shell sees it.
    if (const std::shared_ptr<HyperlinkWidgetDU3>& link = GetHyperlink(0)) {
        if (!gGameApp->OpenURL(link->mLabel, false))
            Platform::DebugOutput(
                FormatString("Focus-test link not opened: \"%s\"\n", link->mLabel.c_str()));
    }
    gGameApp->QuitNow();
}

} // namespace Kite
