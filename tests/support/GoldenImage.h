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
// The same comparison with a tolerance, for pictures whose edges may move by a pixel between
// builds: every channel within `channelTolerance` of the golden's on all but at most
// `outlierShare` of the pixels.
void ExpectMatchesGoldenWithin(Kite::MemoryImage& image, const std::string& relativePath,
                               int channelTolerance, double outlierShare);

} // namespace TestSupport
