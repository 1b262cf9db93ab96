#pragma once

#include <string>

namespace Kite {

// Loads the image of every record of an animation description file into the image manager's
// cache, with its cell layout.
void LoadAnimationImages(std::string path);
// Drops the cached images of every record of an animation description file.
void UnloadAnimationImages(std::string path);

} // namespace Kite
