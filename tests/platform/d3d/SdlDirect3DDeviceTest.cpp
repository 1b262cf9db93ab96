/*
 * Drives the Direct3D 7 style device through real draws on SDL's software renderer and checks the
 * pixels that come back. The fixture builds DirectDraw, a 64 x 64 target and a device on that
 * target; tests then set states and textures, draw quads or lines inside a scene, and read the
 * target through a surface lock. A fake surface layer supplies the renderer and lets tests inject
 * failures or change what the device reports. Textures made by the helper stay in a shared list
 * until teardown.
 */
#include "platform/d3d/Direct3D.h"
#include "platform/display/Direct3DResults.h"
#include "platform/display/DirectDraw.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace Platform;

// Colour channels as ints from 0 to 255, so that each one can be compared with a tolerance; alpha
// is left out.
struct Rgb
{
    int r, g, b;
};

// The device over SDL's software renderer, drawing into a 64 x 64 surface.
class SdlDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layer must hold the renderer before CreateDevice runs: with a null renderer, device
        // creation returns DDERR_NO3D, as the test of refused targets shows.
        mLayer.mRenderer = mRenderer.Get();
        ASSERT_NE(mRenderer.Get(), nullptr);
        void* directDraw = nullptr;
        ASSERT_EQ(DirectDrawCreateEx(nullptr, &directDraw, InterfaceId::IDirectDraw7, nullptr),
                  DD_OK);
        mDD = static_cast<IDirectDraw*>(directDraw);
        ASSERT_EQ(mDD->SetCooperativeLevel(0, DDSCL_NORMAL), DD_OK);
        mTarget = MakeSurface(64, 64, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
        ASSERT_NE(mTarget, nullptr);
        void* direct3D = nullptr;
        ASSERT_EQ(mDD->QueryInterface(InterfaceId::IDirect3D7, &direct3D), DD_OK);
        mD3D = static_cast<IDirect3D7*>(direct3D);
        ASSERT_EQ(mD3D->CreateDevice(InterfaceId::IDirect3DHALDevice, mTarget, &mDevice), DD_OK);
    }
    void TearDown() override
    {
        // The device goes first, then the textures, the target and the interfaces that made them.
        // A test may release the device itself if it sets the pointer to null.
        if (mDevice)
            mDevice->Release();
        for (IDirectDrawSurface* texture : mTextures)
            texture->Release();
        mTarget->Release();
        mD3D->Release();
        mDD->Release();
    }

    IDirectDrawSurface* MakeSurface(int width, int height, uint32_t caps)
    {
        // No pixel format is requested, so the surface gets the default one, which the tests read
        // as 32 bits per pixel. The creation result is not reported; callers that care check the
        // pointer. The caller owns the surface returned.
        SurfaceDescription description;
        description.mFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        description.mCaps = caps;
        description.mWidth = width;
        description.mHeight = height;
        IDirectDrawSurface* surface = nullptr;
        mDD->CreateSurface(&description, &surface, nullptr);
        return surface;
    }

    // A 64 x 64 texture of one colour, in A8R8G8B8 (32) or A4R4G4B4 (16).
    IDirectDrawSurface* MakeTexture(uint32_t texel, int bits = 32)
    {
        SurfaceDescription description;
        description.mFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        description.mCaps = DDSCAPS_TEXTURE;
        description.mCaps2 = DDSCAPS2_TEXTUREMANAGE;
        description.mWidth = description.mHeight = 64;
        description.mBitsPerPixel = bits;
        description.mPixelFormatFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
        // The masks match the two formats that the device enumerates. Any value of bits other than
        // 32 takes the 4-4-4-4 masks, so only 32 and 16 make sense here.
        if (bits == 32) {
            description.mAlphaMask = 0xFF000000;
            description.mRedMask = 0xFF0000;
            description.mGreenMask = 0xFF00;
            description.mBlueMask = 0xFF;
        } else {
            description.mAlphaMask = 0xF000;
            description.mRedMask = 0x0F00;
            description.mGreenMask = 0x00F0;
            description.mBlueMask = 0x000F;
        }
        IDirectDrawSurface* texture = nullptr;
        EXPECT_EQ(mDD->CreateSurface(&description, &texture, nullptr), DD_OK);
        // The list owns this reference and teardown releases it. A test that releases a texture
        // itself has to take it off the list first, or it would be released twice.
        mTextures.push_back(texture);
        FillTexture(texture, texel);
        return texture;
    }

    static void FillTexture(IDirectDrawSurface* texture, uint32_t texel)
    {
        // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper,
        // not the calling test. The size is fixed at 64 x 64, so smaller surfaces must not be
        // passed in.
        SurfaceDescription locked;
        ASSERT_EQ(texture->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
        const int bytes = locked.mBitsPerPixel / 8;
        // Rows are stepped by the pitch, which may be larger than 64 texels. For a 16-bit texture
        // only the first two bytes of texel are copied, which on a little-endian machine are its
        // low half: 0xF84C is stored whole.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                std::memcpy(static_cast<uint8_t*>(locked.mPixels) + y * locked.mPitch + x * bytes,
                            &texel, static_cast<size_t>(bytes));
        texture->Unlock(nullptr);
    }

    // A quad over (x, y, width, height) in the device's coordinates, texture 0..1.
    HRESULT DrawQuad(float x, float y, float width, float height, uint32_t diffuse)
    {
        // Pixel centres lie on whole coordinates, so the edges are moved half a pixel to fall
        // between them. With x = 10 and width = 10 the quad runs from 9.5 to 19.5 and covers
        // pixels 10 to 19. The corners go top left, bottom left, top right, bottom right, the
        // order in which a strip forms two triangles that share a diagonal.
        const D3DTLVertex quad[4] = {
            {x - 0.5f, y - 0.5f, 0, 1, diffuse, 0, 0, 0},
            {x - 0.5f, y + height - 0.5f, 0, 1, diffuse, 0, 0, 1},
            {x + width - 0.5f, y - 0.5f, 0, 1, diffuse, 0, 1, 0},
            {x + width - 0.5f, y + height - 0.5f, 0, 1, diffuse, 0, 1, 1},
        };
        return mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, D3DDP_WAIT);
    }

    void SetBlend(uint32_t source, uint32_t destination)
    {
        // These states stay on the device until changed, so a test that wants plain overwriting
        // has to turn blending off itself.
        ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1), DD_OK);
        ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, source), DD_OK);
        ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, destination), DD_OK);
    }

    // The target's pixels, read through a lock of its surface.
    std::vector<uint32_t> ReadTarget()
    {
        SurfaceDescription locked;
        EXPECT_EQ(mTarget->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
        // Rows are packed without the surface's padding, so pixel (x, y) is at y * 64 + x. The
        // copy takes four bytes per pixel and therefore relies on a 32-bit target. It stays valid
        // after the unlock.
        std::vector<uint32_t> pixels(64 * 64);
        for (int y = 0; y < 64; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * 64],
                        static_cast<uint8_t*>(locked.mPixels) + y * locked.mPitch, 64 * 4);
        mTarget->Unlock(nullptr);
        return pixels;
    }

    // Splits a pixel with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. For example
    // 0xFF7F007F gives 127, 0, 127.
    static Rgb ToRgb(uint32_t pixel)
    {
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }

    // Tests reach behind the device through this object: they arm a failure for a named call, take
    // the renderer away or set the amount of video memory.
    TestSupport::FakeSurfaceLayer mLayer;
    TestSupport::SoftwareRenderer mRenderer{64, 64};
    IDirectDraw* mDD = nullptr;
    IDirectDrawSurface* mTarget = nullptr;
    IDirect3D7* mD3D = nullptr;
    IDirect3DDevice7* mDevice = nullptr;
    std::vector<IDirectDrawSurface*> mTextures;
};

// Enumeration callback: context is the vector to fill. Each format is copied, so the list does not
// depend on the pointer after the call, and D3DENUMRET_OK asks for the next one.
Platform::HRESULT Collect(DDPixelFormat* format, void* context)
{
    static_cast<std::vector<DDPixelFormat>*>(context)->push_back(*format);
    return D3DENUMRET_OK;
}

// The order of the formats is checked as well as their number: 32-bit first, then 16-bit, both
// with alpha.
TEST_F(SdlDevice, StatesItsCapsAndFormats)
{
    D3DDeviceDesc7 caps;
    ASSERT_EQ(mDevice->GetCaps(&caps), DD_OK);
    EXPECT_EQ(caps.mMinTextureWidth, 1u);
    EXPECT_EQ(caps.mMinTextureHeight, 1u);
    EXPECT_EQ(caps.mMaxTextureWidth, 1024u) << "the software renderer states no limit";
    EXPECT_EQ(caps.mMaxTextureAspectRatio, 0u);
    EXPECT_EQ(caps.mTriangleTextureCaps & D3DPTEXTURECAPS_ALPHAPALETTE, 0u);

    std::vector<DDPixelFormat> formats;
    ASSERT_EQ(mDevice->EnumTextureFormats(Collect, &formats), DD_OK);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].mRGBBitCount, 32u);
    EXPECT_EQ(formats[0].mRGBAlphaBitMask, 0xFF000000u);
    EXPECT_EQ(formats[1].mRGBBitCount, 16u);
    EXPECT_EQ(formats[1].mRGBAlphaBitMask, 0xF000u);
}

TEST_F(SdlDevice, BlendModesOnTheSoftwareRenderer)
{
    // Each case draws first over black, then second over that, with the same blend pair. In
    // "alpha", 0x80 is about 0.502, so red becomes 255 * 0.502 = 128 and blue keeps 255 * 0.498 =
    // 127. In "alpha add", 0x80 * 0.502 gives about 0x40, added to the 0x40 already there. "alpha
    // modulated" gets its half alpha from the diffuse colour instead of the texel, so it must give
    // the same result as "alpha".
    const struct
    {
        const char* name;
        uint32_t source, destination;
        uint32_t first, second, secondDiffuse;
        Rgb expected;
    } cases[] = {
        {"alpha",
         D3DBLEND_SRCALPHA,
         D3DBLEND_INVSRCALPHA,
         0xFF0000FF,
         0x80FF0000,
         0xFFFFFFFF,
         {0x7F, 0, 0x7F}},
        {"additive",
         D3DBLEND_ONE,
         D3DBLEND_ONE,
         0xFF404040,
         0xFF404040,
         0xFFFFFFFF,
         {0x80, 0x80, 0x80}},
        {"alpha add",
         D3DBLEND_SRCALPHA,
         D3DBLEND_ONE,
         0xFF404040,
         0x80808080,
         0xFFFFFFFF,
         {0x80, 0x80, 0x80}},
        {"alpha modulated",
         D3DBLEND_SRCALPHA,
         D3DBLEND_INVSRCALPHA,
         0xFF0000FF,
         0xFFFF0000,
         0x80FFFFFF,
         {0x7F, 0, 0x7F}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(mDevice->BeginScene(), DD_OK);
        ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
        SetBlend(c.source, c.destination);
        ASSERT_EQ(mDevice->SetTexture(0, MakeTexture(c.first)), DD_OK);
        ASSERT_EQ(DrawQuad(0, 0, 64, 64, 0xFFFFFFFF), DD_OK) << c.name;
        ASSERT_EQ(mDevice->SetTexture(0, MakeTexture(c.second)), DD_OK);
        ASSERT_EQ(DrawQuad(0, 0, 64, 64, c.secondDiffuse), DD_OK) << c.name;
        ASSERT_EQ(mDevice->EndScene(), DD_OK);
        const std::vector<uint32_t> pixels = ReadTarget();
        // The samples are the top left corner, the bottom right corner and (41, 20), which lies
        // close to the diagonal between the two triangles. A tolerance of 2 allows for rounding in
        // the blend, such as 0x80 against 0x7F.
        for (const uint32_t pixel : {pixels[0], pixels[63 * 64 + 63], pixels[20 * 64 + 41]}) {
            const Rgb rgb = ToRgb(pixel);
            EXPECT_NEAR(rgb.r, c.expected.r, 2) << c.name;
            EXPECT_NEAR(rgb.g, c.expected.g, 2) << c.name;
            EXPECT_NEAR(rgb.b, c.expected.b, 2) << c.name;
        }
    }

    // Pairs the renderer has no mode for are refused at the draw.
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    // Setting the pair succeeds, since each factor is valid alone and the states arrive one at a
    // time; only the draw knows the final combination.
    SetBlend(D3DBLEND_INVSRCALPHA, D3DBLEND_SRCALPHA);
    EXPECT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), D3DERR_CONFLICTINGRENDERSTATE);
    // An unknown blend factor and depth testing are refused at once, when the state is set, unlike
    // the pair above.
    EXPECT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, 99), D3DERR_CONFLICTINGRENDERSTATE);
    EXPECT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, 1), D3DERR_CONFLICTINGRENDERSTATE);
    EXPECT_EQ(mDevice->EndScene(), DD_OK);
}

TEST_F(SdlDevice, TexturesShowTheirFormatsPrecisionAndFollowWrites)
{
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0), DD_OK);
    // As A4R4G4B4, 0xF84C is alpha F, red 8, green 4, blue C. Repeating each nibble gives 0x88,
    // 0x44 and 0xCC.
    IDirectDrawSurface* texture = MakeTexture(0xF84C, 16);
    ASSERT_EQ(mDevice->SetTexture(0, texture), DD_OK);
    ASSERT_EQ(DrawQuad(0, 0, 64, 64, 0xFFFFFFFF), DD_OK);
    uint32_t pixel = ReadTarget()[5 * 64 + 5];
    EXPECT_EQ(pixel & 0xFFFFFF, 0x8844CCu) << "each nibble widened exactly";

    // A write through a lock is uploaded before the next draw; a read-only lock uploads nothing.
    FillTexture(texture, 0xF0F0);
    // The texture is not set again, so the draw has to notice the new texels behind the existing
    // binding. 0xF0F0 has only alpha and green at full, hence 0x00FF00.
    ASSERT_EQ(DrawQuad(0, 0, 64, 64, 0xFFFFFFFF), DD_OK);
    EXPECT_EQ(ReadTarget()[5 * 64 + 5] & 0xFFFFFF, 0x00FF00u);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);
}

TEST_F(SdlDevice, PixelCentresAndLinesMatchTheScreenGrid)
{
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0), DD_OK);
    // With no texture selected, the diffuse colour alone decides the pixels.
    ASSERT_EQ(mDevice->SetTexture(0, nullptr), DD_OK);
    // A quad shifted by -0.5 covers exactly its pixels.
    ASSERT_EQ(DrawQuad(10, 20, 10, 5, 0xFFFF0000), DD_OK);
    // A line strip leaves out each segment's last pixel; the third vertex brings it back.
    const D3DTLVertex line[3] = {{30, 40, 0, 1, 0xFF00FF00, 0, 0, 0},
                                 {40, 40, 0, 1, 0xFF00FF00, 0, 0, 0},
                                 {40.5f, 40.5f, 0, 1, 0xFF00FF00, 0, 0, 0}};
    // Only two of the three vertices are passed, so this is a lone segment covering x = 30 to 39,
    // and (40, 40) stays black.
    ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, line, 2, 0), DD_OK);
    const D3DTLVertex column[3] = {{50, 10, 0, 1, 0xFF0000FF, 0, 0, 0},
                                   {50, 20, 0, 1, 0xFF0000FF, 0, 0, 0},
                                   {50.5f, 20.5f, 0, 1, 0xFF0000FF, 0, 0, 0}};
    // All three vertices are passed here. The short second segment starts at (50, 20) and so
    // paints the pixel that the first one left out.
    ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, column, 3, 0), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);

    const std::vector<uint32_t> pixels = ReadTarget();
    const auto at = [&](int x, int y) {
        return pixels[static_cast<size_t>(y) * 64 + x] & 0xFFFFFF;
    };
    // The quad's first and last pixels are red, and the neighbours just outside its left, right,
    // bottom and top edges are still black.
    EXPECT_EQ(at(10, 20), 0xFF0000u);
    EXPECT_EQ(at(19, 24), 0xFF0000u);
    EXPECT_EQ(at(9, 20), 0u);
    EXPECT_EQ(at(20, 20), 0u);
    EXPECT_EQ(at(10, 25), 0u);
    EXPECT_EQ(at(10, 19), 0u);
    EXPECT_EQ(at(30, 40), 0x00FF00u);
    EXPECT_EQ(at(39, 40), 0x00FF00u);
    EXPECT_EQ(at(40, 40), 0u) << "the last pixel of a lone segment";
    EXPECT_EQ(at(50, 10), 0x0000FFu);
    EXPECT_EQ(at(50, 20), 0x0000FFu) << "brought back by the third vertex";
    EXPECT_EQ(at(50, 21), 0u);
    EXPECT_EQ(at(51, 15), 0u);
}

TEST_F(SdlDevice, MemoryAndRenderTargetStayCoherent)
{
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0), DD_OK);
    ASSERT_EQ(DrawQuad(0, 0, 32, 64, 0xFFFF0000), DD_OK);

    // A blit onto the target from memory lands after what was drawn before it...
    IDirectDrawSurface* green = MakeSurface(16, 16, DDSCAPS_OFFSCREENPLAIN);
    SurfaceDescription locked;
    ASSERT_EQ(green->Lock(nullptr, &locked, DDLOCK_WAIT), DD_OK);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.mPixels) +
                                        y * locked.mPitch)[x] = 0xFF00FF00;
    green->Unlock(nullptr);
    // The right and bottom edges are exclusive, so this covers x = 24 to 39 and y = 0 to 15, the
    // same size as the source. It straddles the edge of the red half at x = 32.
    const DDRect to{24, 0, 40, 16};
    ASSERT_EQ(mTarget->Blt(&to, green, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // The source is released while the scene is still open, so the blit's result must not depend
    // on it any longer.
    green->Release();

    // ...and below what is drawn after it.
    ASSERT_EQ(DrawQuad(36, 0, 8, 8, 0xFF0000FF), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);

    // A blit from the target reads what was drawn too.
    IDirectDrawSurface* copy = MakeSurface(64, 64, DDSCAPS_OFFSCREENPLAIN);
    ASSERT_EQ(copy->Blt(nullptr, mTarget, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    ASSERT_EQ(copy->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    const auto at = [&](int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.mPixels) +
                                           y * locked.mPitch)[x] &
               0xFFFFFF;
    };
    // Each sample shows one layer: red alone at the first two, green over red at (25, 5), the
    // green block's last pixel at (39, 15), blue over green at (37, 2), and the cleared background
    // at (50, 50).
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(20, 40), 0xFF0000u);
    EXPECT_EQ(at(25, 5), 0x00FF00u);
    EXPECT_EQ(at(39, 15), 0x00FF00u);
    EXPECT_EQ(at(37, 2), 0x0000FFu);
    EXPECT_EQ(at(50, 50), 0u);
    copy->Unlock(nullptr);
    copy->Release();
}

TEST_F(SdlDevice, FailuresCanBeInjected)
{
    // The second draw fails with the chosen result; the others go through.
    mLayer.Fail("DrawPrimitive", DDERR_SURFACELOST, 2);
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    // The third draw succeeding shows that the failure strikes once and does not stay armed.
    EXPECT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DD_OK);
    EXPECT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DDERR_SURFACELOST);
    EXPECT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);

    // The texture is made before the Lock failure is armed, because MakeTexture locks it to fill
    // it and would use up the failure.
    IDirectDrawSurface* texture = MakeTexture(0xFFFFFFFF);
    mLayer.Fail("Lock", DDERR_SURFACEBUSY);
    SurfaceDescription locked;
    EXPECT_EQ(texture->Lock(nullptr, &locked, DDLOCK_WAIT), DDERR_SURFACEBUSY);

    mLayer.Fail("CreateDevice", D3DERR_INVALID_DEVICE);
    IDirect3DDevice7* second = nullptr;
    EXPECT_EQ(mD3D->CreateDevice(InterfaceId::IDirect3DHALDevice, mTarget, &second),
              D3DERR_INVALID_DEVICE);
    EXPECT_EQ(second, nullptr);
}

TEST_F(SdlDevice, RefusesTargetsItCannotDrawInto)
{
    IDirect3DDevice7* device = nullptr;
    // This surface lacks DDSCAPS_3DDEVICE, which alone is enough for a refusal.
    IDirectDrawSurface* plain = MakeSurface(16, 16, DDSCAPS_OFFSCREENPLAIN);
    EXPECT_EQ(mD3D->CreateDevice(InterfaceId::IDirect3DHALDevice, plain, &device),
              DDERR_INVALIDCAPS);
    plain->Release();

    SurfaceDescription description;
    description.mFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.mCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    description.mWidth = description.mHeight = 16;
    // The caps are right this time and the surface itself can be created, so the 24-bit format is
    // what the device turns down.
    description.mBitsPerPixel = 24;
    description.mRedMask = 0xFF0000;
    description.mGreenMask = 0xFF00;
    description.mBlueMask = 0xFF;
    IDirectDrawSurface* deep = nullptr;
    ASSERT_EQ(mDD->CreateSurface(&description, &deep, nullptr), DD_OK);
    EXPECT_EQ(mD3D->CreateDevice(InterfaceId::IDirect3DHALDevice, deep, &device),
              DDERR_INVALIDPIXELFORMAT);
    deep->Release();

    // The fixture's target already carries a working device, so the missing renderer is the only
    // reason left to fail. The null check below covers all three attempts, since they share one
    // pointer.
    mLayer.mRenderer = nullptr;
    EXPECT_EQ(mD3D->CreateDevice(InterfaceId::IDirect3DHALDevice, mTarget, &device), DDERR_NO3D);
    EXPECT_EQ(device, nullptr);
}

TEST_F(SdlDevice, IdentifiesTheRendererAndItsLibrary)
{
    DDDeviceIdentifier2 first;
    DDDeviceIdentifier2 second;
    ASSERT_EQ(mDD->GetDeviceIdentifier(&first, 0), DD_OK);
    ASSERT_EQ(mDD->GetDeviceIdentifier(&second, 0), DD_OK);
    EXPECT_EQ(std::string(first.mDescription), "SDL software");
    struct stat info
    {
    };
    // The driver field has to name a file that exists, because stat must find it.
    EXPECT_EQ(stat(first.mDriver, &info), 0) << first.mDriver;
    const std::array<uint8_t, 16> zero{};
    EXPECT_NE(std::memcmp(first.mDeviceIdentifier, zero.data(), 16), 0);
    // The identifier must be nonzero and the same on each query.
    EXPECT_EQ(std::memcmp(first.mDeviceIdentifier, second.mDeviceIdentifier, 16), 0);

    // The amount is set after the DirectDraw object was created, so the query has to use the
    // current value. 4u << 20 is 4194304 bytes.
    mLayer.mVideoMemory = 4u << 20;
    uint32_t total = 0;
    const DDSCaps2 caps{DDSCAPS_VIDEOMEMORY, 0};
    ASSERT_EQ(mDD->GetAvailableVidMem(&caps, &total, nullptr), DD_OK);
    EXPECT_EQ(total, 4u << 20);
}

// Textures freed on another thread are destroyed on the main thread later.
class SdlDeviceThreads : public SdlDevice
{
};

TEST_F(SdlDeviceThreads, TexturesFreedElsewhereWaitForTheMainThread)
{
    IDirectDrawSurface* texture = MakeTexture(0xFFFF0000);
    // The other thread will drop the only reference the test holds, so teardown must not release
    // it again.
    mTextures.clear();
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    ASSERT_EQ(mDevice->SetTexture(0, texture), DD_OK);
    ASSERT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DD_OK);
    ASSERT_EQ(mDevice->SetTexture(0, nullptr), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);
    // The join makes sure the release has finished before the main thread opens its next scene,
    // which must still draw normally.
    std::thread([texture] { texture->Release(); }).join();
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    EXPECT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);

    // A texture still alive when its device goes keeps working as a surface.
    IDirectDrawSurface* survivor = MakeTexture(0xFF00FF00);
    ASSERT_EQ(mDevice->BeginScene(), DD_OK);
    ASSERT_EQ(mDevice->SetTexture(0, survivor), DD_OK);
    ASSERT_EQ(DrawQuad(0, 0, 8, 8, 0xFFFFFFFF), DD_OK);
    ASSERT_EQ(mDevice->EndScene(), DD_OK);
    mDevice->Release();
    // Null tells teardown that the device is already gone. The survivor stays on the texture list,
    // is still locked and written below, and is released at teardown without a device.
    mDevice = nullptr;
    FillTexture(survivor, 0xFF0000FF);
}

} // namespace
