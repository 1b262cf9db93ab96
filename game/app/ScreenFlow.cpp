#include "game/app/ScreenFlow.h"

namespace Kite {

ScreenFlow* gScreenFlow = nullptr;

ScreenFlow* ScreenFlow::Instance()
{
    static ScreenFlow flow;
    return &flow;
}

void ScreenFlow::Init()
{
    *this = ScreenFlow();
    gScreenFlow = this;
}

} // namespace Kite
