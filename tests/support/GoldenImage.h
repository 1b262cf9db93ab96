#pragma once

#include <string>

namespace Kite {
class MemoryImage;
}

namespace TestSupport {

// Compares an image pixel for pixel with a golden PNG under tests/fixtures (`relativePath`,
// e.g. "blit/rotated30.png") that was checked by eye once. With DULCETTA3_REGENERATE_GOLDEN=1
// the golden picture is written again instead, on purpose only.
void ExpectMatchesGolden(Kite::MemoryImage& image, const std::string& relativePath);

} // namespace TestSupport
