#pragma once

#include <vector>

namespace Platform {
class IDirectDrawPalette;
class IDirectDrawSurface;
} // namespace Platform

namespace Kite {

// One texture of an image's piece grid.
struct TexturePiece
{
    Platform::IDirectDrawSurface* mTexture = nullptr; // one reference
    int mWidth = 0;
    int mHeight = 0;
};

// The textures that hold an image for the 3D layer, made on its first 3D draw. The image keeps
// the pointer; only the 3D layer makes, changes and frees it.
struct TextureData
{
    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    ~TextureData() { ReleaseTextures(); }

    // Releases every piece's texture and the palette.
    void ReleaseTextures();

    std::vector<TexturePiece> mPieces; // row by row
    Platform::IDirectDrawPalette* mPalette = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 64;
    int mPieceHeight = 64;
    int mChangeCount = 0;
    // Bytes of all pieces made (plus 1024 for a palette).
    int mTextureMemory = 0;
    // The image's extent in regular pieces.
    float mMaxTotalU = 0;
    float mMaxTotalV = 0;
    int mFormat = 0; // the texture format bit; 0 while no usable textures exist
    int mImageFlags = 0;
};

} // namespace Kite
