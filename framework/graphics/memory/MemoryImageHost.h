#pragma once

#include <cstdint>

namespace Kite {

class KiteAppBase;
class MemoryImage;
class NativeDisplay;

// What a memory image needs of its application and the display, in one place. Every call
// works without an application (tools, tests): nothing is registered, the screen format is
// 32-bit X8R8G8B8, nothing is drawn in 3D and the additive table is the standard one.
namespace ImageHost {

// The application a memory image made without one binds to (the global application).
KiteAppBase* DefaultApplication();

// Registration in the application's image set (under the display lock).
void Register(KiteAppBase* app, MemoryImage* image);
void Unregister(KiteAppBase* app, MemoryImage* image);

// The screen's pixel format; the X8R8G8B8 format while no display (or no screen mode) exists.
const NativeDisplay* ScreenFormat(KiteAppBase* app);
// The 32-bit X8R8G8B8 format.
const NativeDisplay* DefaultScreenFormat();

// The display draws through its 3D layer.
bool Is3D(KiteAppBase* app);

// The 3D layer's texture copy of an image: dropping it, and reading it back into the image's
// bits (false when there is none or it is stale).
void RemoveTextureData(KiteAppBase* app, MemoryImage* image);
bool ReadTextureBits(KiteAppBase* app, MemoryImage* image);

// The 512-byte saturation table of additive drawing: entry s is min(s, 255).
const uint8_t* AdditiveClampTable(KiteAppBase* app);

// Asks the global application to free its unreferenced shared images at its next update.
void RequestSharedImageCleanup();

} // namespace ImageHost
} // namespace Kite
