#pragma once

#include "game/screens/TransitionScreen.h"

namespace Kite {

// The movie screen that teaches the shop.
class ShopTutorialScreen : public TransitionScreen
{
public:
    ShopTutorialScreen();
    ~ShopTutorialScreen() override;
};

} // namespace Kite
