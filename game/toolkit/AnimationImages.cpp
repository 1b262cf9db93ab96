#include "game/toolkit/AnimationImages.h"

namespace Kite {

// The animation description reader comes with the customers' files; until then no record is
// read, so there is nothing to load or drop.
void LoadAnimationImages(std::string path)
{
    (void)path;
}

void UnloadAnimationImages(std::string path)
{
    (void)path;
}

} // namespace Kite
