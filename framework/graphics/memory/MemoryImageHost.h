#pragma once

#include <cstdint>

namespace Kite {

class ImageHost;
class MemoryImage;
class NativeDisplay;

// What a memory image needs of its application, the display and the 3D layer, in one place.
// Every call works without an application (tools, tests): nothing is registered, the screen
// format is 32-bit X8R8G8B8, nothing is drawn in 3D and the additive table is the standard one.
namespace MemoryImageHost {

// Registration in the application's image set (under the display lock).
void Register(ImageHost* app, MemoryImage* image);
void Unregister(ImageHost* app, MemoryImage* image);

// The screen's pixel format; the X8R8G8B8 format while no display (or no screen mode) exists.
const NativeDisplay* ScreenFormat(ImageHost* app);
// The 32-bit X8R8G8B8 format.
const NativeDisplay* DefaultScreenFormat();

// The display draws through its 3D layer.
bool Is3D(ImageHost* app);

// The 3D layer's texture copy of an image: dropping it, and reading it back into the image's
// bits (false when there is none or it is stale).
void RemoveTextureData(MemoryImage* image);
bool ReadTextureBits(MemoryImage* image);

// The 512-byte saturation table of additive drawing: entry s is min(s, 255).
const uint8_t* AdditiveClampTable(ImageHost* app);

// Asks the running application to free its unreferenced shared images at its next update.
void RequestSharedImageCleanup();

} // namespace MemoryImageHost
} // namespace Kite
