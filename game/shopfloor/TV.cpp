#include "game/shopfloor/TV.h"

namespace Kite {

TV::TV(int upgradeStep, int bindPoint) : Equipment(kEquipmentTV, upgradeStep, bindPoint) {}

void TV::Draw(Graphics*) {}

void TV::Update(const Rect&) {}

bool TV::OnMouseMove(int, int)
{
    return false;
}

void TV::AdvanceWork(float) {}

void TV::RequestWork(int) {}

void TV::DrawScreenAndButton(Graphics*) {}

void TV::SetChannelPicture(Image*, int) {}

void TV::ShowNoise() {}

void TV::SetForcedChannel(int) {}

} // namespace Kite
