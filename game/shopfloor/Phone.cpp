#include "game/shopfloor/Phone.h"

#include "game/customers/Bubble.h"
#include "game/customers/Zozu.h"

namespace Kite {

Phone::Phone(int upgradeStep, int bindPoint) : Equipment(kEquipmentPhone, upgradeStep, bindPoint) {}

Phone::~Phone()
{
    delete bubble;
}

void Phone::Draw(Graphics*) {}

void Phone::Update(const Rect&) {}

bool Phone::OnMouseDown(int, int, int)
{
    return false;
}

bool Phone::OnMouseMove(int, int)
{
    return false;
}

void Phone::AdvanceWork(float) {}

bool Phone::PutTreat(Treat*, int)
{
    return false;
}

bool Phone::HitTest(int, int)
{
    return false;
}

void Phone::DrawIdle(Graphics*) {}

void Phone::DrawRinging(Graphics*) {}

bool Phone::StartRinging(std::shared_ptr<Zozu>)
{
    return false;
}

void Phone::SetOrder(std::shared_ptr<Zozu>) {}

std::shared_ptr<Zozu> Phone::GetOrder()
{
    return {};
}

void Phone::RequestDelivery() {}

void Phone::AddToScreen(Dulcetta3HelperLib::ImageObject*, int) {}

void Phone::RemoveFromScreen(Dulcetta3HelperLib::ImageObject*) {}

bool Phone::HasOpenOrder()
{
    return false;
}

void Phone::SetCaller(const CustomerTemplate&) {}

int Phone::GetHearts()
{
    return 0;
}

int Phone::GetWaitState()
{
    return 0;
}

void Phone::RemoveBubble() {}

void Phone::SetBubbleZozuOffset(int, int) {}

void Phone::ApplyResult() {}

int Phone::GetResult()
{
    return 0;
}

std::shared_ptr<Treat> Phone::GetOrderTreat()
{
    return {};
}

int Phone::GetPhase()
{
    return 0;
}

bool Phone::IsMarked()
{
    return false;
}

bool Phone::AcceptsClick()
{
    return false;
}

void Phone::PostRequest() {}

void Phone::OnBoxingFinished() {}

} // namespace Kite
