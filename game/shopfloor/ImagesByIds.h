#pragma once

#include <string>
#include <vector>

namespace Kite {

class Image;

// The pictures of a comma-separated list (SplitCommaList): for each piece the image registered
// under it; a piece no image is registered under is loaded as a file of the data and
// registered under itself. A piece that still gives no image gives a null entry, so the list
// keeps one entry a piece.
std::vector<Image*> GetImagesByIds(const std::string& text);

} // namespace Kite
