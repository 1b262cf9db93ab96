/*
 * Holds the two numbers handed to SetMiniGame until GetMiniGame copies them out; before the first
 * set both read -1.
 */
#include "game/dialogs/PlayMiniGameDialog.h"

namespace Kite {

PlayMiniGameDialog::PlayMiniGameDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

PlayMiniGameDialog::~PlayMiniGameDialog() = default;

void PlayMiniGameDialog::SetMiniGame(int step, int miniGame)
{
    mStep = step;
    mMiniGame = miniGame;
}

void PlayMiniGameDialog::GetMiniGame(int& step, int& miniGame)
{
    step = mStep;
    miniGame = mMiniGame;
}

} // namespace Kite
