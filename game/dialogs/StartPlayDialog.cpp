/*
 * Swallows clicks and drags with empty handlers, and puts in the intro text once the base has
 * built the dialog from its template.
 */
#include "game/dialogs/StartPlayDialog.h"

#include "game/app/SubLevel.h"

namespace Kite {

StartPlayDialog::StartPlayDialog(DialogOwner* owner) : TamselDialog(kId, owner, true) {}

StartPlayDialog::~StartPlayDialog() = default;

void StartPlayDialog::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void StartPlayDialog::MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
}

void StartPlayDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    TamselDialog::BuildFromTemplate(dialogTemplate);
    // The member pointer tells the shared helper which of the sub-level's texts to use.
    ApplySubLevelText(&SubLevel::IntroText);
}

} // namespace Kite
