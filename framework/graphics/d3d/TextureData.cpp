/*
 * Gives back the reference held on each piece's texture and on the palette, clearing both so that
 * a repeated call, such as the destructor's, releases nothing twice.
 */
#include "framework/graphics/d3d/TextureData.h"

#include "platform/display/DirectDrawPalette.h"
#include "platform/display/DirectDrawSurface.h"

namespace Kite {

void TextureData::ReleaseTextures()
{
    for (TexturePiece& piece : mPieces)
        if (piece.mTexture) {
            piece.mTexture->Release();
            piece.mTexture = nullptr;
        }
    mPieces.clear();
    if (mPalette) {
        mPalette->Release();
        mPalette = nullptr;
    }
}

} // namespace Kite
