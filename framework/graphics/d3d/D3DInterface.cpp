/*
 * Draws images, lines and polygons through a Direct3D 7 device and keeps the pixels of each drawn
 * image in one or more textures. An Init method obtains the device, and SetupDevice reads its
 * limits and texture formats into globals. An image draw then passes through PreDraw, which opens
 * the scene on demand, and PrepareImageTexture, which uploads changed pixels, before blending and
 * filter are set and the pieces are drawn. The clipped, mirrored, stretched and rotated variants
 * build a matrix and share BltTransformed. EndScene closes the scene, and Cleanup releases
 * textures before the device.
 */
#include "framework/graphics/d3d/D3DInterface.h"

#include "framework/graphics/d3d/D3DHost.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/D3DVertexList.h"
#include "framework/graphics/d3d/DirectXErrorString.h"
#include "framework/graphics/d3d/PolygonClip.h"
#include "framework/graphics/d3d/TextureData.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/display/Direct3DResults.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kite {

// Call name and error text of the last failed call that went through CheckDirect3DResult;
// initialising and ending a scene clear it.
std::string gLast3DError;
// Set when PreDraw cannot bind the draw surface, and reset by its next success.
bool gD3DRenderTargetFailed = false;
TextureLimits gTextureLimits;
int gTextureFormats = 0;
// Mirrors the filter set on the device so that SetLinearFilter can skip repeated calls. Code that
// sets the filter states directly must update it as well, as PreDraw does.
bool gLinearFilterSet = false;

namespace {

// Triangles of a one-piece image go out in lists of this many.
constexpr int kTrianglesPerBatch = 100;

// Enumeration callback: `context` is the caller's vector, and the format is copied into it.
// Returning D3DENUMRET_OK asks for the next format.
Platform::HRESULT AddTextureFormat(Platform::DDPixelFormat* format, void* context)
{
    static_cast<std::vector<Platform::DDPixelFormat>*>(context)->push_back(*format);
    return Platform::D3DENUMRET_OK;
}

// Builds a vertex already in screen coordinates. With rhw at 1 and z at 0 there is no perspective,
// so the texture is mapped evenly across the shape.
D3DVertex MakeVertex(float x, float y, uint32_t color, float u = 0, float v = 0)
{
    D3DVertex vertex;
    vertex.sx = x;
    vertex.sy = y;
    vertex.sz = 0;
    vertex.rhw = 1;
    vertex.color = color;
    vertex.specular = 0;
    vertex.tu = u;
    vertex.tv = v;
    return vertex;
}

// The text last written to "Test3D\RuntimeError" in this run: the same text is not written
// again (the store writes every value to disk).
std::string& LastRuntimeErrorWritten()
{
    static std::string text;
    return text;
}

} // namespace

D3DInterface::~D3DInterface()
{
    Cleanup();
}

// May be null, in which case the callers work on the image set without locking.
std::recursive_mutex* D3DInterface::ImageSetLock() const
{
    return mDisplayLock;
}

// Starts from a clean state, so it can be called again for a new display. The surface interface
// obtained here is released by Cleanup, while `directDraw` and the lock are not released by this
// class and must stay valid as long as they are used.
bool D3DInterface::InitFromDisplay(D3DHost* app, std::recursive_mutex* displayLock,
                                   Platform::IDirectDraw7* directDraw,
                                   Platform::WindowHandle window, int width, int height,
                                   Platform::IDirectDrawSurface* drawSurface)
{
    Cleanup();
    gLast3DError.clear();
    mDisplayLock = displayLock;
    mApp = app;
    mDD7 = directDraw;
    mHWnd = window;
    mWidth = width;
    mHeight = height;
    void* surface = nullptr;
    // CheckDirect3DResult returns true on failure, so this reads "no surface, or the query
    // failed".
    if (!drawSurface ||
        CheckDirect3DResult(
            drawSurface->QueryInterface(Platform::InterfaceId::IDirectDrawSurface7, &surface),
            "Query DrawSurface"))
        return false;
    mDrawSurface = static_cast<Platform::IDirectDrawSurface*>(surface);
    return InitDevice();
}

// Goes from DirectDraw to Direct3D to a hardware device on the draw surface. When a step fails,
// the interfaces obtained so far stay in their members until the next Cleanup releases them.
bool D3DInterface::InitDevice()
{
    if (!mDD7)
        return false;
    void* direct3D = nullptr;
    if (CheckDirect3DResult(mDD7->QueryInterface(Platform::InterfaceId::IDirect3D7, &direct3D),
                            "QueryInterface IID_IDirect3D7"))
        return false;
    mD3D = static_cast<Platform::IDirect3D7*>(direct3D);
    if (CheckDirect3DResult(
            mD3D->CreateDevice(Platform::InterfaceId::IDirect3DHALDevice, mDrawSurface, &mDevice),
            "CreateDevice IID_IDirect3DHALDevice"))
        return false;
    return SetupDevice();
}

// Uses a device made elsewhere. AddRef balances the Release in Cleanup, so the caller keeps its
// own reference.
bool D3DInterface::InitWithDevice(Platform::IDirect3DDevice7* device, int width, int height,
                                  Platform::IDirectDraw7* directDraw)
{
    Cleanup();
    gLast3DError.clear();
    if (!device)
        return false;
    mDevice = device;
    mDevice->AddRef();
    mDD7 = directDraw;
    mWidth = width;
    mHeight = height;
    return SetupDevice();
}

bool D3DInterface::SetupDevice()
{
    Platform::D3DDeviceDesc7 caps;
    if (CheckDirect3DResult(mDevice->GetCaps(&caps), ""))
        return false;
    // Caps are unsigned; limiting them to 2^30 keeps the cast from turning negative. A reported
    // 0xFFFFFFFF becomes 1073741824.
    const auto capsInt = [](uint32_t value) {
        return static_cast<int>(std::min<uint32_t>(value, 1u << 30));
    };
    gTextureLimits =
        MakeTextureLimits(capsInt(caps.mMinTextureWidth), capsInt(caps.mMinTextureHeight),
                          capsInt(caps.mMaxTextureWidth), capsInt(caps.mMaxTextureHeight),
                          capsInt(caps.mMaxTextureAspectRatio));

    gLinearFilterSet = false;
    std::vector<Platform::DDPixelFormat> formats;
    mDevice->EnumTextureFormats(AddTextureFormat, &formats);
    gTextureFormats = TextureFormatsFromList(formats, caps.mTriangleTextureCaps);

    // The viewport covers the draw surface (the window's client area in a window).
    mViewport = Platform::D3DViewport7{};
    // A negative size would turn into a huge unsigned one, so it counts as 0.
    mViewport.mWidth = static_cast<uint32_t>(std::max(mWidth, 0));
    mViewport.mHeight = static_cast<uint32_t>(std::max(mHeight, 0));
    mViewport.mMinZ = 0.0f;
    mViewport.mMaxZ = 1.0f;
    mDevice->SetViewport(&mViewport);
    // With no rectangles given, the whole viewport is cleared, here to opaque black. The depth and
    // stencil arguments have no effect because just the target flag is set.
    mDevice->Clear(0, nullptr, Platform::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    return true;
}

// Deletes the texture data but not the images. Their pointers are reset because an image may live
// on and be drawn again, and PrepareImageTexture takes a null mTextureData as the sign to start
// afresh.
void D3DInterface::ReleaseAllTextureData()
{
    std::recursive_mutex* lock = ImageSetLock();
    if (lock)
        lock->lock();
    for (MemoryImage* image : mImageSet) {
        delete image->mTextureData;
        image->mTextureData = nullptr;
        image->mTextureOwner = nullptr;
    }
    mImageSet.clear();
    if (lock)
        lock->unlock();
}

// The order matters: the scene is ended while the device still exists, and the textures go before
// the device that used them. Released pointers are set to null, so a second call does nothing
// harmful and the Init methods can begin with it.
void D3DInterface::Cleanup()
{
    if (mDevice && mSceneBegun)
        mDevice->EndScene();
    if (mSceneBegun)
        gLast3DError.clear();
    mSceneBegun = false;
    ReleaseAllTextureData();
    if (mDevice) {
        mDevice->Release();
        mDevice = nullptr;
    }
    if (mD3D) {
        mD3D->Release();
        mD3D = nullptr;
    }
    if (mDrawSurface) {
        mDrawSurface->Release();
        mDrawSurface = nullptr;
    }
}

// The gate in front of the drawing calls: false means draw nothing. The first successful call of a
// scene binds the target and sets the states, and later calls return early. Minimised is tested
// before the open scene, so drawing also stops when the window is minimised halfway through a
// scene.
bool D3DInterface::PreDraw()
{
    if (!mDevice)
        return false;
    if (mApp && mApp->IsSizeMinimized())
        return false;
    if (mSceneBegun)
        return true;
    // On failure mSceneBegun stays false, so the next drawing call tries again.
    if (Platform::Failed(mDevice->SetRenderTarget(mDrawSurface, 0))) {
        gD3DRenderTargetFailed = true;
        return false;
    }
    gD3DRenderTargetFailed = false;
    mDevice->BeginScene();
    using namespace Platform;
    mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
    // Point filtering here must agree with gLinearFilterSet being reset to false below; otherwise
    // SetLinearFilter would skip a change that is needed.
    mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT);
    mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    // Multiplies the texture's alpha by the vertex alpha, so the alpha of the call's colour fades
    // an image.
    mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Clamping keeps linear filtering at a piece's edge from mixing in texels of the opposite
    // edge.
    mDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    mDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    mDevice->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 0);
    // Without depth writes and depth tests, later drawing simply covers earlier drawing.
    mDevice->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    // Mirroring reverses the winding of a quad, and with culling on such a quad could vanish.
    mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    mSceneBegun = true;
    gLinearFilterSet = false;
    return true;
}

// Does nothing when no scene is open, so a frame without drawing may call it too. The next drawing
// call opens a new scene through PreDraw.
void D3DInterface::EndScene()
{
    if (!mSceneBegun)
        return;
    if (mDevice)
        mDevice->EndScene();
    mSceneBegun = false;
    gLast3DError.clear();
}

// Mode 1 adds the source, weighted by its alpha, to the destination; other values blend normally.
// For an opaque source of 50 over 100, mode 1 gives 150 and mode 0 gives 50. The device is used
// unchecked, so PreDraw must have succeeded first.
void D3DInterface::ApplyDrawMode(int drawMode)
{
    using namespace Platform;
    mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND,
                            drawMode == 1 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

// Changes the three filter states together and just on a real change, since a run of draws often
// keeps the same filter. Like ApplyDrawMode it needs a device.
void D3DInterface::SetLinearFilter(bool linear)
{
    if (linear == gLinearFilterSet)
        return;
    using namespace Platform;
    const char* callName = linear ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
    CheckDirect3DResult(
        mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, linear ? D3DTFN_LINEAR : D3DTFN_POINT),
        callName);
    CheckDirect3DResult(
        mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, linear ? D3DTFG_LINEAR : D3DTFG_POINT),
        callName);
    CheckDirect3DResult(
        mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, linear ? D3DTFP_POINT : D3DTFP_NONE),
        callName);
    gLinearFilterSet = linear;
}

// --- Textures ---

Platform::IDirectDrawSurface* D3DInterface::CreateTextureSurface(int width, int height, int format)
{
    SetNoTexture();
    if (!mDD7)
        return nullptr;
    const Platform::DDPixelFormat pixelFormat = TextureFormatPixelFormat(format);
    Platform::SurfaceDescription description;
    description.mSize = 124;
    // DirectDraw reads just the fields named in these flags, so a newly filled field needs its
    // flag here.
    description.mFlags = Platform::DDSD_CAPS | Platform::DDSD_HEIGHT | Platform::DDSD_WIDTH |
                         Platform::DDSD_PIXELFORMAT;
    description.mCaps = Platform::DDSCAPS_TEXTURE;
    // Leaves it to Direct3D to move the texture in and out of video memory, so no code here
    // handles eviction.
    description.mCaps2 = Platform::DDSCAPS2_D3DTEXTUREMANAGE;
    description.mWidth = width;
    description.mHeight = height;
    description.mBitsPerPixel = static_cast<int>(pixelFormat.mRGBBitCount);
    description.mRedMask = pixelFormat.mRBitMask;
    description.mGreenMask = pixelFormat.mGBitMask;
    description.mBlueMask = pixelFormat.mBBitMask;
    description.mAlphaMask = pixelFormat.mRGBAlphaBitMask;
    description.mPixelFormatFlags = pixelFormat.mFlags;
    Platform::IDirectDrawSurface* surface = nullptr;
    // Tested without CheckDirect3DResult, so a failed creation is not recorded as a runtime error;
    // the caller sees a null surface instead.
    if (Platform::Failed(mDD7->CreateSurface(&description, &surface, nullptr)))
        return nullptr;
    return surface;
}

// Fills one texture with the part of the image whose top-left is (x, y). `bits` is not used for
// the 8-bit palette format, where the image's indices are copied. If the lock fails, the texture
// keeps its old content and the caller is not told.
void D3DInterface::CopyImageToTexture(Platform::IDirectDrawSurface* texture, MemoryImage* image,
                                      const uint32_t* bits, int x, int y, int width, int height,
                                      int format)
{
    Platform::SurfaceDescription locked;
    locked.mSize = 124;
    if (CheckDirect3DResult(
            texture->Lock(nullptr, &locked, Platform::DDLOCK_WAIT | Platform::DDLOCK_WRITEONLY),
            "Lock Texture"))
        return;
    auto* destination = static_cast<uint8_t*>(locked.mPixels);
    const int imageWidth = image->GetWidth();
    const int imageHeight = image->GetHeight();
    if (format == kTextureFormatPalette8) {
        // The piece may reach past the image. With x = 64, a piece width of 64 and an image width
        // of 100, 36 columns are copied.
        const int copyWidth = std::min(width, imageWidth - x);
        const int copyHeight = std::min(height, imageHeight - y);
        if (copyWidth > 0 && copyHeight > 0) {
            for (int row = 0; row < copyHeight; ++row) {
                const uint8_t* from =
                    image->mColorIndices.get() + static_cast<size_t>(y + row) * imageWidth + x;
                // Rows lie mPitch bytes apart, which may be more than the piece's width.
                uint8_t* to = destination + static_cast<size_t>(row) * locked.mPitch;
                std::copy(from, from + copyWidth, to);
                // Repeats the last image column once in the padding, so that sampling just past
                // the edge finds the edge colour and not leftover memory. The last row is repeated
                // below for the same reason.
                if (copyWidth < width)
                    to[copyWidth] = to[copyWidth - 1];
            }
            if (copyHeight < height)
                std::copy(destination + static_cast<size_t>(copyHeight - 1) * locked.mPitch,
                          destination + static_cast<size_t>(copyHeight - 1) * locked.mPitch + width,
                          destination + static_cast<size_t>(copyHeight) * locked.mPitch);
        }
    } else {
        CopyImageToPiece(bits, imageWidth, imageHeight, x, y, width, height, format, destination,
                         locked.mPitch);
    }
    CheckDirect3DResult(texture->Unlock(nullptr), "Texture Unlock");
}

// Brings the textures in line with the image. Pieces are laid out anew when size, format or flags
// changed; otherwise the existing surfaces are refilled. Returns false when a surface cannot be
// created. The caller must have attached mTextureData already.
bool D3DInterface::CreateTextures(MemoryImage* image)
{
    TextureData* data = image->mTextureData;
    image->FreeSoftwareCaches();
    // Has to come before the format is chosen, because the choice depends on whether the image has
    // transparency.
    image->RecomputeAlphaFlags();
    const bool hasTransparency = image->mHasTransparency || image->mHasAlpha;

    // A palettised image keeps its indices in an 8-bit texture when the device has those.
    Platform::IDirectDrawPalette* palette = nullptr;
    if (image->IsPalettized() && image->mColorIndices &&
        (gTextureFormats & kTextureFormatPalette8) && mDD7) {
        Platform::PaletteEntry entries[256];
        for (int i = 0; i < 256; ++i) {
            const uint32_t color = image->mColorTable[static_cast<size_t>(i)];
            entries[i].mRed = static_cast<uint8_t>(color >> 16);
            entries[i].mGreen = static_cast<uint8_t>(color >> 8);
            entries[i].mBlue = static_cast<uint8_t>(color);
            // In a palette created with DDPCAPS_ALPHA the flags byte of an entry holds its alpha.
            entries[i].mFlags = static_cast<uint8_t>(color >> 24);
        }
        if (Platform::Failed(mDD7->CreatePalette(
                Platform::DDPCAPS_8BIT | Platform::DDPCAPS_ALLOW256 | Platform::DDPCAPS_ALPHA,
                entries, &palette, nullptr))) {
            palette = nullptr;
            // Dropped for the later images as well, so they go straight to another format instead
            // of failing here again.
            gTextureFormats &= ~kTextureFormatPalette8;
        }
    }
    const int format =
        ChooseTextureFormat(gTextureFormats, image->mTextureFlags, hasTransparency, palette);

    if (image->GetWidth() != data->mWidth || image->GetHeight() != data->mHeight ||
        format != data->mFormat || image->mTextureFlags != data->mImageFlags) {
        data->ReleaseTextures();
        data->mTextureMemory = 0;
        data->mFormat = format;
        data->mImageFlags = image->mTextureFlags;
        const TexturePieceLayout layout = ComputePieceLayout(
            gTextureLimits, image->GetWidth(), image->GetHeight(), image->mTextureFlags);
        data->mColumns = layout.mColumns;
        data->mRows = layout.mRows;
        data->mPieceWidth = layout.mPieceWidth;
        data->mPieceHeight = layout.mPieceHeight;
        data->mMaxTotalU = layout.mMaxTotalU;
        data->mMaxTotalV = layout.mMaxTotalV;
        // Surfaces start as null and are created in the loop below, which thereby tells new pieces
        // from ones to refill.
        for (const TexturePieceSize& size : layout.mPieces)
            data->mPieces.push_back({nullptr, size.mWidth, size.mHeight});
    }

    // The data owns one palette reference. The old palette is released before the new one takes
    // its place, and a new palette that the chosen format does not use is released at once.
    if (data->mPalette)
        data->mPalette->Release();
    data->mPalette = format == kTextureFormatPalette8 ? palette : nullptr;
    if (palette && !data->mPalette)
        palette->Release();
    if (data->mPalette)
        data->mTextureMemory += 1024;

    // The pixels to upload: the ARGB ones, or a palettised image's through its colour table.
    std::vector<uint32_t> converted;
    // Stays null for the palette format. Otherwise it may point into `converted`, which therefore
    // has to live until the pieces are filled.
    const uint32_t* bits = nullptr;
    if (format != kTextureFormatPalette8) {
        if (image->mBits) {
            bits = image->mBits.get();
        } else if (image->IsPalettized() && image->mColorIndices) {
            converted.resize(image->GetPixelCount());
            for (size_t i = 0; i < converted.size(); ++i)
                converted[i] = image->mColorTable[image->mColorIndices[i]];
            bits = converted.data();
        } else {
            bits = image->GetBits();
        }
    }

    const int bytes = TextureFormatBytesPerPixel(format);
    for (int row = 0; row < data->mRows; ++row)
        for (int column = 0; column < data->mColumns; ++column) {
            TexturePiece& piece = data->mPieces[static_cast<size_t>(row * data->mColumns + column)];
            if (!piece.mTexture) {
                piece.mTexture = CreateTextureSurface(piece.mWidth, piece.mHeight, format);
                if (!piece.mTexture) {
                    // Format 0 marks the data as unusable: PrepareImageTexture then returns false,
                    // and its next call tries again because 0 counts as out of date.
                    data->mFormat = 0;
                    return false;
                }
                if (data->mPalette)
                    piece.mTexture->SetPalette(data->mPalette);
                // Counts the piece's full size, padding included: 64 by 64 at 4 bytes adds 16384.
                data->mTextureMemory += piece.mWidth * piece.mHeight * bytes;
            }
            CopyImageToTexture(piece.mTexture, image, bits, column * data->mPieceWidth,
                               row * data->mPieceHeight, piece.mWidth, piece.mHeight, format);
        }

    // Recorded after the upload; PrepareImageTexture compares these values with the image to find
    // later changes.
    data->mWidth = image->GetWidth();
    data->mHeight = image->GetHeight();
    data->mChangeCount = image->mChangeCount;
    data->mFormat = format;
    return true;
}

// Makes sure the image has current textures and returns whether it can be drawn. On first use it
// attaches the texture data, names this object as owner and enters the image in the set, which is
// how ReleaseAllTextureData finds it later.
bool D3DInterface::PrepareImageTexture(MemoryImage* image)
{
    if (!image)
        return false;
    bool created = false;
    if (!image->mTextureData) {
        image->mTextureData = new TextureData();
        image->mTextureOwner = this;
        std::recursive_mutex* lock = ImageSetLock();
        if (lock)
            lock->lock();
        mImageSet.insert(image);
        if (lock)
            lock->unlock();
        created = true;
    }
    TextureData* data = image->mTextureData;
    // The result of CreateTextures is not needed here, because a failure leaves mFormat at 0,
    // which is tested below.
    if (data->mFormat == 0 || image->GetWidth() != data->mWidth ||
        image->GetHeight() != data->mHeight || image->mChangeCount != data->mChangeCount ||
        image->mTextureFlags != data->mImageFlags)
        CreateTextures(image);
    // The pixels may go only after a successful upload; before it they could be the sole copy.
    // This happens just on the call that attached the texture data.
    if (created && image->mPurgeBits && data->mFormat != 0)
        image->DiscardBits();
    return data->mFormat != 0;
}

// Undoes the registration made by PrepareImageTexture. An image has to leave the set before it is
// destroyed, because ReleaseAllTextureData follows the pointers in it.
void D3DInterface::RemoveMemoryImage(MemoryImage* image)
{
    if (!image || !image->mTextureData)
        return;
    std::recursive_mutex* lock = ImageSetLock();
    if (lock)
        lock->lock();
    delete image->mTextureData;
    image->mTextureData = nullptr;
    image->mTextureOwner = nullptr;
    mImageSet.erase(image);
    if (lock)
        lock->unlock();
}

// Copies the textures back into the image's ARGB pixels. The pixel buffer must already exist, and
// the change counts must match, or an outdated texture would overwrite newer pixels.
bool D3DInterface::ReadTextureBits(MemoryImage* image)
{
    TextureData* data = image ? image->mTextureData : nullptr;
    if (!data || data->mFormat == 0 || data->mChangeCount != image->mChangeCount || !image->mBits)
        return false;
    Platform::PaletteEntry entries[256];
    if (data->mFormat == kTextureFormatPalette8 &&
        (!data->mPalette || Platform::Failed(data->mPalette->GetEntries(0, 0, 256, entries))))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    uint32_t* bits = image->mBits.get();
    for (int row = 0; row < data->mRows; ++row)
        for (int column = 0; column < data->mColumns; ++column) {
            const TexturePiece& piece =
                data->mPieces[static_cast<size_t>(row * data->mColumns + column)];
            Platform::SurfaceDescription locked;
            locked.mSize = 124;
            // A failure here can leave the image partly updated, as pieces read earlier have
            // already been written.
            if (CheckDirect3DResult(
                    piece.mTexture->Lock(nullptr, &locked,
                                         Platform::DDLOCK_WAIT | Platform::DDLOCK_READONLY),
                    "Lock Texture"))
                return false;
            const int x = column * data->mPieceWidth;
            const int y = row * data->mPieceHeight;
            const auto* source = static_cast<const uint8_t*>(locked.mPixels);
            if (data->mFormat == kTextureFormatPalette8) {
                // Leaves out the padding of a piece that reaches past the image, which has no
                // place in the pixel buffer.
                const int copyWidth = std::min(piece.mWidth, width - x);
                const int copyHeight = std::min(piece.mHeight, height - y);
                for (int j = 0; j < copyHeight; ++j)
                    for (int i = 0; i < copyWidth; ++i) {
                        const Platform::PaletteEntry& entry =
                            entries[source[static_cast<size_t>(j) * locked.mPitch + i]];
                        // Builds 0xAARRGGBB with the alpha from the flags byte, the reverse of the
                        // packing in CreateTextures: flags 0x80 with red 0xFF and no green or blue
                        // give 0x80FF0000.
                        bits[static_cast<size_t>(y + j) * width + x + i] =
                            (uint32_t{entry.mFlags} << 24) | (uint32_t{entry.mRed} << 16) |
                            (uint32_t{entry.mGreen} << 8) | entry.mBlue;
                    }
            } else {
                CopyPieceToImage(source, locked.mPitch, data->mFormat, bits, width, height, x, y,
                                 piece.mWidth, piece.mHeight);
            }
            CheckDirect3DResult(piece.mTexture->Unlock(nullptr), "Texture Unlock");
        }
    return true;
}

Platform::IDirectDrawSurface* D3DInterface::GetTexture(TextureData* data, int x, int y, int& width,
                                                       int& height, float& u1, float& v1, float& u2,
                                                       float& v2)
{
    // Picks the piece that holds pixel (x, y), which must lie inside the image since the index is
    // not checked. `width` and `height` come in as the wanted size and go out cut to this piece.
    // With pieces 256 wide, x = 300 and width = 300 give column 1, left 44, right 256, a width of
    // 212, u1 = 44 / 256 and u2 = 1.
    const int column = x / data->mPieceWidth;
    const int row = y / data->mPieceHeight;
    const TexturePiece& piece = data->mPieces[static_cast<size_t>(row * data->mColumns + column)];
    const int left = x % data->mPieceWidth;
    const int top = y % data->mPieceHeight;
    const int right = std::min(left + width, piece.mWidth);
    const int bottom = std::min(top + height, piece.mHeight);
    width = right - left;
    height = bottom - top;
    // Divided by this piece's own size, which can differ from the regular mPieceWidth and
    // mPieceHeight.
    u1 = static_cast<float>(left) / piece.mWidth;
    v1 = static_cast<float>(top) / piece.mHeight;
    u2 = static_cast<float>(right) / piece.mWidth;
    v2 = static_cast<float>(bottom) / piece.mHeight;
    return piece.mTexture;
}

// --- Drawing ---

void D3DInterface::DrawPrimitive(uint32_t type, const D3DVertex* vertices, int count,
                                 const char* callName)
{
    // The vertex format says positions are already on screen and colours already lit, so Direct3D
    // transforms nothing. `count` is a number of vertices, not of triangles.
    CheckDirect3DResult(mDevice->DrawPrimitive(type, Platform::D3DFVF_TLVERTEX, vertices,
                                               static_cast<uint32_t>(count), 0),
                        callName);
}

// Lines and fills need this, or they would be drawn with the texture left over from the last
// image.
void D3DInterface::SetNoTexture()
{
    if (mDevice)
        CheckDirect3DResult(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
}

namespace {

// The part of a source rectangle inside the image; the destination moves with a cut left or
// top edge.
bool ClipSourceToImage(const MemoryImage& image, Rect& source, float* x, float* y)
{
    // For an image 10 wide, a source from -5 with width 20 becomes 0 to 10, and x moves right by 5
    // so the remaining pixels stay where they would have been. Returns false when nothing is left.
    const int left = std::max(source.mX, 0);
    const int top = std::max(source.mY, 0);
    const int right = std::min(source.mX + source.mWidth, image.GetWidth());
    const int bottom = std::min(source.mY + source.mHeight, image.GetHeight());
    if (right <= left || bottom <= top)
        return false;
    // BltTransformed passes null here because its position is in the matrix.
    if (x)
        *x += static_cast<float>(left - source.mX);
    if (y)
        *y += static_cast<float>(top - source.mY);
    source = Rect(left, top, right - left, bottom - top);
    return true;
}

} // namespace

namespace {

// One part of a source rectangle that one texture piece holds: its offset from the
// rectangle's top-left, its size and its texture coordinates.
struct PiecePart
{
    Platform::IDirectDrawSurface* mTexture;
    int mOffsetX, mOffsetY, mWidth, mHeight;
    float mU1, mV1, mU2, mV2;
};

} // namespace

// Walks the source rectangle piece by piece and calls `drawPart` for each part. GetTexture
// shortens the part to what its piece holds, and the walk advances by that amount: with pieces 256
// wide, a source from 200 with width 100 gives parts of 56 and 44. The rectangle must lie inside
// the image, which ClipSourceToImage sees to.
template <typename DrawPart>
void D3DInterface::ForEachPiecePart(TextureData* data, const Rect& sourceRect, DrawPart drawPart)
{
    // Bands of rows, and in each band runs of columns, as the pieces divide them.
    int offsetY = 0;
    while (offsetY < sourceRect.mHeight) {
        int offsetX = 0;
        // Replaced by the height GetTexture returns, so the next band starts where these pieces
        // end.
        int bandHeight = sourceRect.mHeight - offsetY;
        while (offsetX < sourceRect.mWidth) {
            PiecePart part{nullptr,
                           offsetX,
                           offsetY,
                           sourceRect.mWidth - offsetX,
                           sourceRect.mHeight - offsetY,
                           0,
                           0,
                           0,
                           0};
            part.mTexture =
                GetTexture(data, sourceRect.mX + offsetX, sourceRect.mY + offsetY, part.mWidth,
                           part.mHeight, part.mU1, part.mV1, part.mU2, part.mV2);
            drawPart(part);
            offsetX += part.mWidth;
            bandHeight = part.mHeight;
        }
        offsetY += bandHeight;
    }
}

void D3DInterface::BltPieces(TextureData* data, const Rect& sourceRect, float x, float y,
                             const Color& color)
{
    const uint32_t diffuse = color.ToARGB();
    ForEachPiecePart(data, sourceRect, [&](const PiecePart& part) {
        // Direct3D 7 puts pixel centres on whole coordinates, so the quad starts half a pixel
        // earlier to line texels up with pixels. An image 4 wide at x = 10 spans 9.5 to 13.5 and
        // covers pixels 10 to 13.
        const float left = x + static_cast<float>(part.mOffsetX) - 0.5f;
        const float top = y + static_cast<float>(part.mOffsetY) - 0.5f;
        const float right = left + static_cast<float>(part.mWidth);
        const float bottom = top + static_cast<float>(part.mHeight);
        // Strip order: the first three corners form one triangle and the last three the other.
        const D3DVertex quad[4] = {
            MakeVertex(left, top, diffuse, part.mU1, part.mV1),
            MakeVertex(left, bottom, diffuse, part.mU1, part.mV2),
            MakeVertex(right, top, diffuse, part.mU2, part.mV1),
            MakeVertex(right, bottom, diffuse, part.mU2, part.mV2),
        };
        CheckDirect3DResult(mDevice->SetTexture(0, part.mTexture), "SetTexture gTexture");
        DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, quad, 4, "DrawPrimitive (Tri) 1");
    });
}

void D3DInterface::Blt(Image* image, float x, float y, const Rect& sourceRect, const Color& color,
                       int drawMode, bool linearFilter)
{
    // An image of another kind has no texture data to use, so nothing is drawn for it.
    auto* memoryImage = dynamic_cast<MemoryImage*>(image);
    if (!memoryImage || !PreDraw())
        return;
    Rect source = sourceRect;
    // The source is clipped first, so an image with no visible part is not uploaded.
    if (!ClipSourceToImage(*memoryImage, source, &x, &y) || !PrepareImageTexture(memoryImage))
        return;
    ApplyDrawMode(drawMode);
    SetLinearFilter(linearFilter);
    BltPieces(memoryImage->mTextureData, source, x, y, color);
}

void D3DInterface::BltTransformedPieces(TextureData* data, const KiteMatrix3& matrix,
                                        const Rect& sourceRect, const Rect* clip, float x, float y,
                                        bool center, const Color& color)
{
    const uint32_t diffuse = color.ToARGB();
    float originX = 0;
    float originY = 0;
    float shift = 0.5f;
    // Centred drawing places the rectangle's middle at the origin, so the matrix turns and scales
    // around it: a 20 by 10 source runs from (-10, -5) to (10, 5). The half-pixel shift is then
    // left out.
    if (center) {
        originX = -sourceRect.mWidth / 2.0f;
        originY = -sourceRect.mHeight / 2.0f;
        shift = 0;
    }
    // Applies the matrix to a point relative to the rectangle, then adds the screen position, so x
    // and y are neither rotated nor scaled.
    const auto transform = [&](float lx, float ly, float u, float v) {
        return MakeVertex(matrix.m00 * lx + matrix.m01 * ly + matrix.m02 + x - shift,
                          matrix.m10 * lx + matrix.m11 * ly + matrix.m12 + y - shift, diffuse, u,
                          v);
    };
    ForEachPiecePart(data, sourceRect, [&](const PiecePart& part) {
        const float left = originX + static_cast<float>(part.mOffsetX);
        const float top = originY + static_cast<float>(part.mOffsetY);
        const float right = left + static_cast<float>(part.mWidth);
        const float bottom = top + static_cast<float>(part.mHeight);
        const D3DVertex quad[4] = {
            transform(left, top, part.mU1, part.mV1),
            transform(left, bottom, part.mU1, part.mV2),
            transform(right, top, part.mU2, part.mV1),
            transform(right, bottom, part.mU2, part.mV2),
        };
        // Testing the corners suffices because both the quad and the clip rectangle are convex.
        // Parts that lie inside skip the clipper and go out as a plain strip.
        bool clipped = false;
        if (clip) {
            const float clipRight = static_cast<float>(clip->mX + clip->mWidth);
            const float clipBottom = static_cast<float>(clip->mY + clip->mHeight);
            for (const D3DVertex& corner : quad)
                if (corner.sx < clip->mX || corner.sx >= clipRight || corner.sy < clip->mY ||
                    corner.sy >= clipBottom)
                    clipped = true;
        }
        CheckDirect3DResult(mDevice->SetTexture(0, part.mTexture), "SetTexture gTexture");
        if (clipped) {
            D3DVertexList polygon;
            // The clipper needs the corners in order around the outline, while the strip order
            // zigzags, hence 0, 1, 3, 2.
            polygon.Append(quad[0]);
            polygon.Append(quad[1]);
            polygon.Append(quad[3]);
            polygon.Append(quad[2]);
            DrawPolyClipped(polygon, *clip, "DrawPrimitive (Tri) 2");
        } else {
            DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, quad, 4, "DrawPrimitive (Tri) 3");
        }
    });
}

// The common end of the matrix-based draws. The matrix maps positions relative to the source
// rectangle's top-left, or to its middle with `center`, onto the screen. A null `clip` means no
// clipping.
void D3DInterface::BltTransformed(Image* image, const Rect* clip, const Color& color, int drawMode,
                                  const Rect& sourceRect, const KiteMatrix3& matrix,
                                  bool linearFilter, float x, float y, bool center)
{
    auto* memoryImage = dynamic_cast<MemoryImage*>(image);
    if (!memoryImage || !PreDraw())
        return;
    Rect source = sourceRect;
    // The transformed quad is laid out from the source rectangle's size; a rectangle that
    // reaches out of the image is cut to it.
    if (!ClipSourceToImage(*memoryImage, source, nullptr, nullptr) ||
        !PrepareImageTexture(memoryImage))
        return;
    ApplyDrawMode(drawMode);
    SetLinearFilter(linearFilter);
    BltTransformedPieces(memoryImage->mTextureData, matrix, source, clip, x, y, center, color);
}

void D3DInterface::BltFloatClipped(Image* image, float x, float y, const Rect& sourceRect,
                                   const Rect& clip, const Color& color, int drawMode)
{
    KiteMatrix3 matrix;
    matrix.Translate(x, y);
    BltTransformed(image, &clip, color, drawMode, sourceRect, matrix, true, 0, 0, false);
}

void D3DInterface::BltMirrored(Image* image, float x, float y, const Rect& sourceRect,
                               const Color& color, int drawMode)
{
    KiteMatrix3 matrix;
    matrix.Translate(static_cast<float>(-sourceRect.mWidth), 0);
    KiteMatrix3 mirror;
    mirror.m00 = -1;
    matrix = KiteMatrix3::Multiply(matrix, mirror);
    matrix.Translate(x, y);
    BltTransformed(image, nullptr, color, drawMode, sourceRect, matrix, false, 0, 0, false);
}

void D3DInterface::StretchBlt(Image* image, const Rect& destination, const Rect& sourceRect,
                              const Rect& clip, const Color& color, int drawMode, bool fastStretch,
                              bool mirror)
{
    // Guards the divisions below against an empty source.
    if (sourceRect.mWidth <= 0 || sourceRect.mHeight <= 0)
        return;
    const float scaleX = static_cast<float>(destination.mWidth) / sourceRect.mWidth;
    const float scaleY = static_cast<float>(destination.mHeight) / sourceRect.mHeight;
    KiteMatrix3 matrix;
    if (mirror) {
        // Shifting left by the width before the negative scale keeps the mirrored picture inside
        // the destination. For a source 10 wide drawn 20 wide at 100, the left edge goes from 0 to
        // -10, 20 and then 120, and the right edge ends at 100.
        matrix.Translate(static_cast<float>(-sourceRect.mWidth), 0);
        matrix.Scale(-scaleX, scaleY);
    } else {
        matrix.Scale(scaleX, scaleY);
    }
    matrix.Translate(static_cast<float>(destination.mX), static_cast<float>(destination.mY));
    BltTransformed(image, &clip, color, drawMode, sourceRect, matrix, !fastStretch, 0, 0, false);
}

void D3DInterface::BltRotated(Image* image, float x, float y, const Rect* clip, const Color& color,
                              int drawMode, float centerX, float centerY, const Rect& sourceRect,
                              double angle)
{
    KiteMatrix3 matrix;
    // Moves the rotation centre to the origin, turns by the angle in radians, and moves it back
    // together with the draw position, so the centre lands on (x + centerX, y + centerY) at every
    // angle.
    matrix.Translate(-centerX, -centerY);
    matrix.RotateRadians(static_cast<float>(angle));
    matrix.Translate(x + centerX, y + centerY);
    BltTransformed(image, clip, color, drawMode, sourceRect, matrix, true, 0, 0, false);
}

// Takes one of two paths: an image held in a single piece is sent in batches, while for a larger
// one each triangle is cut along the piece borders and drawn piece by piece.
void D3DInterface::DrawTrianglesTextured(Image* image, const TriangleVertex (*triangles)[3],
                                         int triangleCount, const Color& color, int drawMode,
                                         float x, float y, bool linearFilter)
{
    auto* memoryImage = dynamic_cast<MemoryImage*>(image);
    if (!memoryImage || !triangles || triangleCount <= 0 || !PreDraw() ||
        !PrepareImageTexture(memoryImage))
        return;
    ApplyDrawMode(drawMode);
    SetLinearFilter(linearFilter);
    TextureData* data = memoryImage->mTextureData;
    const uint32_t callColor = color.ToARGB();
    const auto toVertex = [&](const TriangleVertex& vertex) {
        // Scaling by the totals turns 0 to 1 over the image into units of pieces. With mMaxTotalU
        // at 2.5, u = 0.5 becomes 1.25, a quarter of the way into the second column.
        return MakeVertex(vertex.mX + x, vertex.mY + y,
                          vertex.mColor != 0 ? vertex.mColor : callColor,
                          vertex.mU * data->mMaxTotalU, vertex.mV * data->mMaxTotalV);
    };

    if (data->mMaxTotalU <= 1 && data->mMaxTotalV <= 1) {
        CheckDirect3DResult(mDevice->SetTexture(0, data->mPieces[0].mTexture),
                            "SetTexture gTexture");
        D3DVertex batch[kTrianglesPerBatch * 3];
        // 250 triangles go out as lists of 100, 100 and 50, so the vertex array can have a fixed
        // size on the stack.
        for (int first = 0; first < triangleCount; first += kTrianglesPerBatch) {
            const int count = std::min(kTrianglesPerBatch, triangleCount - first);
            for (int i = 0; i < count; ++i)
                for (int corner = 0; corner < 3; ++corner)
                    batch[i * 3 + corner] = toVertex(triangles[first + i][corner]);
            DrawPrimitive(Platform::D3DPT_TRIANGLELIST, batch, count * 3,
                          "DrawPrimitive (TriList)");
        }
        return;
    }

    const int lastColumn = data->mColumns - 1;
    const int lastRow = data->mRows - 1;
    for (int t = 0; t < triangleCount; ++t) {
        D3DVertex corners[3];
        for (int corner = 0; corner < 3; ++corner)
            corners[corner] = toVertex(triangles[t][corner]);
        const float minU = std::min({corners[0].tu, corners[1].tu, corners[2].tu});
        const float maxU = std::max({corners[0].tu, corners[1].tu, corners[2].tu});
        const float minV = std::min({corners[0].tv, corners[1].tv, corners[2].tv});
        const float maxV = std::max({corners[0].tv, corners[1].tv, corners[2].tv});
        // The range of pieces under the triangle's bounding box, with the end excluded. With three
        // columns, u from 0.4 to 1.6 gives columns 0 and 1. Clamping keeps coordinates outside the
        // image from indexing past the pieces, and at least one column and one row remain.
        const int firstColumn = std::clamp(static_cast<int>(std::floor(minU)), 0, lastColumn);
        const int endColumn =
            std::clamp(static_cast<int>(std::ceil(maxU)), firstColumn + 1, data->mColumns);
        const int firstRow = std::clamp(static_cast<int>(std::floor(minV)), 0, lastRow);
        const int endRow = std::clamp(static_cast<int>(std::ceil(maxV)), firstRow + 1, data->mRows);
        for (int row = firstRow; row < endRow; ++row)
            for (int column = firstColumn; column < endColumn; ++column) {
                const TexturePiece& piece =
                    data->mPieces[static_cast<size_t>(row * data->mColumns + column)];
                D3DVertexList polygon;
                // Works on copies, since the next piece needs the original corners.
                for (D3DVertex vertex : corners) {
                    vertex.tu -= static_cast<float>(column);
                    vertex.tv -= static_cast<float>(row);
                    // The last column may be narrower than the regular piece, so the coordinate is
                    // stretched to its real width. With 256 regular and 64 here, 0.25 becomes 1.
                    if (column == lastColumn)
                        vertex.tu *= static_cast<float>(data->mPieceWidth) / piece.mWidth;
                    if (row == lastRow)
                        vertex.tv *= static_cast<float>(data->mPieceHeight) / piece.mHeight;
                    polygon.Append(vertex);
                }
                // ClipUV: the part of the triangle on this piece.
                D3DVertexList a;
                D3DVertexList b;
                // The two lists take turns as input and output, and each is emptied before it is
                // filled again. Cutting to 0 to 1 on both axes keeps the clamped texture edge from
                // being smeared over the neighbouring piece's area.
                ClipPolygonToMin(polygon, D3DVertexList::AXIS_U, 0, a);
                ClipPolygonToMin(a, D3DVertexList::AXIS_V, 0, b);
                a.clear();
                ClipPolygonToMax(b, D3DVertexList::AXIS_U, 1, a);
                b.clear();
                ClipPolygonToMax(a, D3DVertexList::AXIS_V, 1, b);
                // The bounding box can include pieces that the triangle itself misses; for those
                // no polygon remains.
                if (b.size() < 3)
                    continue;
                CheckDirect3DResult(mDevice->SetTexture(0, piece.mTexture), "SetTexture gTexture");
                DrawPrimitive(Platform::D3DPT_TRIANGLEFAN, b.data(), b.size(),
                              "DrawPrimitive (Tri) 4");
            }
    }
}

// The end points are used without the half-pixel shift of FillRect, because whole coordinates
// already are pixel centres.
void D3DInterface::DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                            int drawMode)
{
    if (!PreDraw())
        return;
    ApplyDrawMode(drawMode);
    SetNoTexture();
    const uint32_t diffuse = color.ToARGB();
    const D3DVertex strip[3] = {
        MakeVertex(static_cast<float>(x0), static_cast<float>(y0), diffuse),
        MakeVertex(static_cast<float>(x1), static_cast<float>(y1), diffuse),
        // A third vertex half a pixel on, so that the line's last pixel is drawn too.
        MakeVertex(static_cast<float>(x1 + 0.5), static_cast<float>(y1 + 0.5), diffuse),
    };
    DrawPrimitive(Platform::D3DPT_LINESTRIP, strip, 3, "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    if (!PreDraw())
        return;
    ApplyDrawMode(drawMode);
    SetNoTexture();
    const uint32_t diffuse = color.ToARGB();
    // The same shift as in BltPieces, so a fill and an image given the same rectangle cover the
    // same pixels.
    const float left = rect.mX - 0.5f;
    const float top = rect.mY - 0.5f;
    const float right = left + rect.mWidth;
    const float bottom = top + rect.mHeight;
    const D3DVertex quad[4] = {
        MakeVertex(left, top, diffuse),
        MakeVertex(left, bottom, diffuse),
        MakeVertex(right, top, diffuse),
        MakeVertex(right, bottom, diffuse),
    };
    DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, quad, 4, "DrawPrimitive (Rect)");
}

// The points must run in order around a convex outline, because the polygon is drawn as a fan from
// its first point. Fewer than three points draw nothing.
void D3DInterface::FillPolygon(const Point* points, int count, const Rect* clip, const Color& color,
                               int drawMode, int offsetX, int offsetY)
{
    if (!points || count < 3 || !PreDraw())
        return;
    ApplyDrawMode(drawMode);
    SetNoTexture();
    const uint32_t diffuse = color.ToARGB();
    D3DVertexList polygon;
    for (int i = 0; i < count; ++i)
        polygon.Append(MakeVertex(static_cast<float>(points[i].mX + offsetX),
                                  static_cast<float>(points[i].mY + offsetY), diffuse));
    if (clip)
        DrawPolyClipped(polygon, *clip, "DrawPrimitive (FillPoly)");
    else
        DrawPrimitive(Platform::D3DPT_TRIANGLEFAN, polygon.data(), polygon.size(),
                      "DrawPrimitive (FillPoly)");
}

// Cuts the polygon against the left, top, right and bottom edges in turn, with the two lists
// alternating as input and output. The result is drawn as a fan, so the input must be convex with
// its vertices in outline order. A polygon wholly outside leaves fewer than three vertices and is
// not drawn.
void D3DInterface::DrawPolyClipped(const D3DVertexList& vertices, const Rect& clip,
                                   const char* callName)
{
    D3DVertexList a;
    D3DVertexList b;
    ClipPolygonToMin(vertices, D3DVertexList::AXIS_X, static_cast<float>(clip.mX), a);
    ClipPolygonToMin(a, D3DVertexList::AXIS_Y, static_cast<float>(clip.mY), b);
    a.clear();
    ClipPolygonToMax(b, D3DVertexList::AXIS_X, static_cast<float>(clip.mX + clip.mWidth), a);
    b.clear();
    ClipPolygonToMax(a, D3DVertexList::AXIS_Y, static_cast<float>(clip.mY + clip.mHeight), b);
    if (b.size() >= 3)
        DrawPrimitive(Platform::D3DPT_TRIANGLEFAN, b.data(), b.size(), callName);
}

// Returns true when the call failed, which lets callers write "if (Check...) return". Failure
// codes are negative; success codes other than 0 also pass.
bool D3DInterface::CheckDirect3DResult(int result, const std::string& callName)
{
    if (result >= 0)
        return false;
    gLast3DError = callName + ": " + GetDirectXErrorString(result);
    // mApp may be null, for instance after InitWithDevice alone, so the running application takes
    // its place if there is one.
    D3DHost* app = mApp ? mApp : D3DHost::GetRunning();
    std::string& written = LastRuntimeErrorWritten();
    if (app && gLast3DError != written) {
        app->WriteRegistryValue("Test3D\\RuntimeError", REG_SZ, gLast3DError.data(),
                                static_cast<int>(gLast3DError.size()));
        // Remembered only when there was an application to write to, so an error that came too
        // early is still written if it occurs again.
        written = gLast3DError;
    }
    return true;
}

} // namespace Kite
