#pragma once

#include "game/screens/PlaceholderScreen.h"

#include <string>

namespace Kite {

// A screen of the shop floor, with its draw list of image objects; the game screen, its
// tutorial and the closet stand on it. Built plain for a screen kind the game does not know.
class Scene : public PlaceholderScreen
{
public:
    Scene();

    // Writes the running day into the current player's profile.
    virtual void StoreGameState() {}

protected:
    Scene(std::string className, const Color& color);
};

} // namespace Kite
