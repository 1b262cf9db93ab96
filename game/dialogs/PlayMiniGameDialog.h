#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The map's offer of a mini-game: it keeps the offer step and the mini-game the map records
// the offer under, so the map can read them back when the dialog answers.
class PlayMiniGameDialog : public DU3Dialog
{
public:
    static constexpr int kId = 0;

    explicit PlayMiniGameDialog(DialogOwner* owner);
    ~PlayMiniGameDialog() override;

    virtual void SetMiniGame(int step, int miniGame);
    virtual void GetMiniGame(int& step, int& miniGame);

private:
    int mStep = -1;
    int mMiniGame = -1;
};

} // namespace Kite
