#include "game/screens/LoadingAnimation.h"

namespace Kite {

void LoadingAnimation::PreloadImages() {}

} // namespace Kite
