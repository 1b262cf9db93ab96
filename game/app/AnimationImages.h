#pragma once

#include <string>

namespace Kite {

// Loads the image of every record of an animation description file into the image manager's
// cache, with its cell layout.
void LoadAnimationImages(std::string path);
// Drops every cached image whose path begins with the image path of a record of the file,
// images of other files that share that beginning included.
void UnloadAnimationImages(std::string path);

} // namespace Kite
