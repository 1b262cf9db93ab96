#pragma once

namespace Kite {

class MemoryImage;

// The layer that holds an image's textures (the 3D display, which makes them on the image's
// first 3D draw): the image asks it to drop them when its pixels change or it goes away, and
// to read them back into its pixels when it has none of its own.
class TextureOwner
{
public:
    virtual ~TextureOwner() = default;

    // Frees the image's textures and forgets the image.
    virtual void RemoveMemoryImage(MemoryImage* image) = 0;
    // Reads the image's texture copy back into its bits; false when it has none or it is
    // stale.
    virtual bool ReadTextureBits(MemoryImage* image) = 0;
};

} // namespace Kite
