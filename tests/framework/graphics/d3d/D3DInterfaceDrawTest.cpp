/*
 * Checks the vertices, textures, states and error texts that D3DInterface sends to a Direct3D
 * device. The fixture connects it to a fake device that records calls and draws, and creates a
 * DirectDraw object through which it can make textures. A test fills a MemoryImage, draws it and
 * looks at the recorded draws; the first draw of an image also builds its texture pieces. Init
 * must run before any drawing and again after a change to the device's limits. Records pile up, so
 * tests clear them between steps.
 */
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/TextureData.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/display/DirectDraw.h"
#include "tests/support/FakeDirect3DDevice.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace Kite;
using Platform::D3DTLVertex;
using TestSupport::FakeDirect3DDevice;

// The part of a vertex that differs between corners: the screen position and the texture
// coordinate.
struct Corner
{
    float x, y, u, v;
};

// Compares vertices in order, because the order decides how a strip or fan is joined. Depth, rhw
// and specular must be the same constants for each vertex.
void ExpectVertices(const std::vector<D3DTLVertex>& actual, const std::vector<Corner>& expected,
                    const char* what)
{
    // A different count leaves this helper before the loop can read past the end, but the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].mX, expected[i].x) << what << " vertex " << i;
        EXPECT_FLOAT_EQ(actual[i].mY, expected[i].y) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].mU, expected[i].u, 1e-6) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].mV, expected[i].v, 1e-6) << what << " vertex " << i;
        EXPECT_EQ(actual[i].mZ, 0.0f);
        EXPECT_EQ(actual[i].mRhw, 1.0f);
        EXPECT_EQ(actual[i].mSpecular, 0u);
    }
}

// Twice the signed area of a polygon in screen space.
double Area(const std::vector<D3DTLVertex>& polygon)
{
    // Sums the cross product of each edge. The absolute value and the halving then give the plain
    // area, whichever way round the points run.
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const D3DTLVertex& a = polygon[i];
        // The remainder joins the last point back to the first and so closes the polygon.
        const D3DTLVertex& b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.mX) * b.mY - static_cast<double>(b.mX) * a.mY;
    }
    return std::fabs(sum) / 2;
}

// The 3D layer on a recording device, with textures made by the memory surface layer.
class D3DDrawing : public ::testing::Test
{
protected:
    // The device's limits are filled in before Init, since initialising the interface depends on
    // them. The DirectDraw object comes back as a void pointer, and TearDown has to release it.
    void SetUp() override
    {
        mApp.mRegistryKey = "Test\\D3DDrawing";
        mDevice.UseCommonCaps();
        void* directDraw = nullptr;
        ASSERT_EQ(Platform::DirectDrawCreateEx(nullptr, &directDraw,
                                               Platform::InterfaceId::IDirectDraw7, nullptr),
                  Platform::DD_OK);
        mDD = static_cast<Platform::IDirectDraw*>(directDraw);
        Init();
    }
    void TearDown() override
    {
        // The interface was given mDD, so it lets go of its textures before that object is
        // released. The error text is a global and would otherwise carry over into the next test.
        mD3D.Cleanup();
        mDD->Release();
        gLast3DError.clear();
    }

    // Can be called again within a test to pick up changed device limits. It clears the records at
    // the end, so a test counts only its own calls.
    void Init()
    {
        mD3D.mApp = &mApp;
        ASSERT_TRUE(mD3D.InitWithDevice(&mDevice, 800, 600, mDD));
        mDevice.mCalls.clear();
        mDevice.mDraws.clear();
    }

    static void Fill(MemoryImage& image, int width, int height, uint32_t color)
    {
        image.Create(width, height);
        std::fill(image.GetBits(), image.GetBits() + image.GetPixelCount(), color);
        // Writing through the pixel pointer goes unnoticed by the image; this call tells it that a
        // texture made earlier is out of date.
        image.MarkBitsModified();
    }

    // Reads the error text stored through the application's registry. A missing value gives a
    // marker, so a test can tell it from an empty text. The length goes in as the buffer size and
    // comes back as the size of the value.
    std::string RuntimeError()
    {
        char text[512] = {};
        int type = 0;
        int length = sizeof text;
        if (!mApp.ReadRegistryValue("Test3D\\RuntimeError", &type, text, &length))
            return "<missing>";
        return std::string(text, static_cast<size_t>(length));
    }

    TestSupport::FakeSurfaceLayer mLayer;
    TestSupport::TestApplication mApp;
    FakeDirect3DDevice mDevice;
    Platform::IDirectDraw* mDD = nullptr;
    // Declared last and so destroyed first, while the application, device and surface layer it
    // works with still exist.
    D3DInterface mD3D;
};

TEST_F(D3DDrawing, BlitsAQuadPerPieceShiftedByHalfAPixel)
{
    MemoryImage small(nullptr);
    Fill(small, 100, 100, 0xFFFF0000);
    mD3D.Blt(&small, 10, 20, Rect(0, 0, 100, 100), Color(255, 255, 255, 128), 0, false);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    const FakeDirect3DDevice::Draw& draw = mDevice.mDraws[0];
    EXPECT_EQ(draw.mType, Platform::D3DPT_TRIANGLESTRIP);
    ASSERT_NE(small.mTextureData, nullptr);
    EXPECT_EQ(draw.mTexture, small.mTextureData->mPieces[0].mTexture);
    // The 100 pixels sit in a texture 128 wide, so the image ends at 0.78125 and not at 1.
    const float edge = 100.0f / 128;
    // The strip runs top left, bottom left, top right, bottom right. Each position is half a pixel
    // less than asked for, 10 - 0.5 = 9.5, which lines texel centres up with pixel centres.
    ExpectVertices(draw.mVertices,
                   {{9.5f, 19.5f, 0, 0},
                    {9.5f, 119.5f, 0, edge},
                    {109.5f, 19.5f, edge, 0},
                    {109.5f, 119.5f, edge, edge}},
                   "one piece");
    // The alpha of 128 is the 0x80 in the top byte.
    EXPECT_EQ(draw.mVertices[0].mDiffuse, 0x80FFFFFFu);
    EXPECT_EQ(draw.mDestinationBlend, Platform::D3DBLEND_INVSRCALPHA);
    EXPECT_FALSE(draw.mLinearFilter);

    // 300 wide: a regular 256 piece and an edge piece of 64 holding the last 44 columns.
    MemoryImage wide(nullptr);
    Fill(wide, 300, 64, 0xFF00FF00);
    mDevice.mDraws.clear();
    // The source columns 200..299 take 56 from the first piece and 44 from the second. From 0.25 -
    // 0.5 = -0.25 the seam falls at 55.75 and the end at 99.75. Both pieces must share the seam's
    // exact position, or a gap would show.
    mD3D.Blt(&wide, 0.25f, 0, Rect(200, 0, 100, 64), Color::White, 1, true);
    ASSERT_EQ(mDevice.mDraws.size(), 2u);
    ExpectVertices(mDevice.mDraws[0].mVertices,
                   {{-0.25f, -0.5f, 200.0f / 256, 0},
                    {-0.25f, 63.5f, 200.0f / 256, 1},
                    {55.75f, -0.5f, 1, 0},
                    {55.75f, 63.5f, 1, 1}},
                   "regular piece");
    ExpectVertices(mDevice.mDraws[1].mVertices,
                   {{55.75f, -0.5f, 0, 0},
                    {55.75f, 63.5f, 0, 1},
                    {99.75f, -0.5f, 44.0f / 64, 0},
                    {99.75f, 63.5f, 44.0f / 64, 1}},
                   "edge piece");
    // Mode 1 adds to the picture, so the destination keeps its full weight; mode 0 above used the
    // inverse source alpha.
    EXPECT_EQ(mDevice.mDraws[1].mDestinationBlend, Platform::D3DBLEND_ONE);
    EXPECT_TRUE(mDevice.mDraws[1].mLinearFilter);
}

TEST_F(D3DDrawing, MirroredAndRotatedBlitsTransformTheCorners)
{
    MemoryImage image(nullptr);
    Fill(image, 100, 100, 0xFFFFFFFF);
    const float edge = 100.0f / 128;

    // The texture coordinates keep their order and the x positions change sides: u = 0 is now at
    // the right edge, 109.5.
    mD3D.BltMirrored(&image, 10, 20, Rect(0, 0, 100, 100), Color::White, 0);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    ExpectVertices(mDevice.mDraws[0].mVertices,
                   {{109.5f, 19.5f, 0, 0},
                    {109.5f, 119.5f, 0, edge},
                    {9.5f, 19.5f, edge, 0},
                    {9.5f, 119.5f, edge, edge}},
                   "mirrored");
    EXPECT_FALSE(mDevice.mDraws[0].mLinearFilter);

    // A quarter turn about the image's centre: the top-left corner goes to the bottom left.
    mDevice.mDraws.clear();
    // The centre is at (250,150). The top left corner lies (-50,-50) from it and turns to
    // (-50,50), which gives (200,200) and, less the half pixel, (199.5,199.5).
    mD3D.BltRotated(&image, 200, 100, nullptr, Color::White, 0, 50, 50, Rect(0, 0, 100, 100),
                    std::numbers::pi / 2);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    const std::vector<D3DTLVertex>& rotated = mDevice.mDraws[0].mVertices;
    const Corner expected[4] = {{199.5f, 199.5f, 0, 0},
                                {299.5f, 199.5f, 0, edge},
                                {199.5f, 99.5f, edge, 0},
                                {299.5f, 99.5f, edge, edge}};
    ASSERT_EQ(rotated.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The sine and cosine of a rounded pi / 2 are not exact, so the positions get a wider
        // tolerance than in the straight blits.
        EXPECT_NEAR(rotated[i].mX, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(rotated[i].mY, expected[i].y, 1e-3) << i;
        EXPECT_NEAR(rotated[i].mU, expected[i].u, 1e-6) << i;
    }
    EXPECT_TRUE(mDevice.mDraws[0].mLinearFilter);

    // A clip rectangle that cuts the rotated quad sends it through the polygon clipper.
    mDevice.mDraws.clear();
    const Rect clip(0, 0, 250, 600);
    // Without a clip the quad spans x from 199.5 to 299.5. Cut at 250 it keeps a width of 50.5
    // over a height of 100, which is the area checked below. It goes out as a fan, since a clipped
    // polygon need not have four corners.
    mD3D.BltRotated(&image, 200, 100, &clip, Color::White, 0, 50, 50, Rect(0, 0, 100, 100),
                    std::numbers::pi / 2);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    EXPECT_EQ(mDevice.mDraws[0].mType, Platform::D3DPT_TRIANGLEFAN);
    for (const D3DTLVertex& vertex : mDevice.mDraws[0].mVertices)
        EXPECT_LE(vertex.mX, 250.0f);
    EXPECT_NEAR(Area(mDevice.mDraws[0].mVertices), 50.5 * 100, 1e-2);
}

TEST_F(D3DDrawing, LinesRectanglesAndPolygons)
{
    mD3D.DrawLine(10, 20, 110, 20, Color(1, 2, 3, 4), 0);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    EXPECT_EQ(mDevice.mDraws[0].mType, Platform::D3DPT_LINESTRIP);
    EXPECT_EQ(mDevice.mDraws[0].mTexture, nullptr);
    // The third vertex goes half a pixel past the end, because Direct3D leaves out the last pixel
    // of a line strip. The line itself gets no half-pixel shift.
    ExpectVertices(mDevice.mDraws[0].mVertices,
                   {{10, 20, 0, 0}, {110, 20, 0, 0}, {110.5f, 20.5f, 0, 0}}, "line");
    EXPECT_EQ(mDevice.mDraws[0].mVertices[2].mDiffuse, 0x04010203u);

    mDevice.mDraws.clear();
    mD3D.FillRect(Rect(5, 6, 10, 20), Color::White, 1);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    // A filled rectangle has the same half-pixel shift and corner order as a blit: x runs from 4.5
    // to 14.5 and y from 5.5 to 25.5.
    ExpectVertices(
        mDevice.mDraws[0].mVertices,
        {{4.5f, 5.5f, 0, 0}, {4.5f, 25.5f, 0, 0}, {14.5f, 5.5f, 0, 0}, {14.5f, 25.5f, 0, 0}},
        "rectangle");
    EXPECT_EQ(mDevice.mDraws[0].mDestinationBlend, Platform::D3DBLEND_ONE);

    const Point square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Rect clip(50, 50, 100, 100);
    const Rect outside(300, 300, 10, 10);
    mDevice.mDraws.clear();
    mD3D.FillPolygon(square, 2, nullptr, Color::White, 0, 0, 0);
    mD3D.FillPolygon(square, 4, &outside, Color::White, 0, 0, 0);
    EXPECT_TRUE(mDevice.mDraws.empty()) << "two points, or wholly outside the clip";

    // The offset is added before clipping: the square covers 10..110, and from 50 on that leaves
    // 60 x 60. Clipping first would leave 50 x 50.
    mD3D.FillPolygon(square, 4, &clip, Color::White, 0, 10, 10);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    EXPECT_EQ(mDevice.mDraws[0].mType, Platform::D3DPT_TRIANGLEFAN);
    for (const D3DTLVertex& vertex : mDevice.mDraws[0].mVertices) {
        EXPECT_GE(vertex.mX, 50.0f - 1e-3f);
        EXPECT_LE(vertex.mX, 110.0f + 1e-3f);
        EXPECT_GE(vertex.mY, 50.0f - 1e-3f);
        EXPECT_LE(vertex.mY, 110.0f + 1e-3f);
    }
    EXPECT_NEAR(Area(mDevice.mDraws[0].mVertices), 60.0 * 60.0, 1e-3);

    mDevice.mDraws.clear();
    // Without a clip the points go out in their given order, with the offset and no half-pixel
    // shift.
    mD3D.FillPolygon(square, 4, nullptr, Color::White, 0, 1, 2);
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    ExpectVertices(mDevice.mDraws[0].mVertices,
                   {{1, 2, 0, 0}, {101, 2, 0, 0}, {101, 102, 0, 0}, {1, 102, 0, 0}}, "polygon");
}

TEST_F(D3DDrawing, TrianglesSplitOverAPieceGrid)
{
    // Textures of at most 64 x 64 force the 128 x 128 image into four pieces. The limits are read
    // during initialisation, hence the second Init.
    mDevice.mCaps.mMaxTextureWidth = mDevice.mCaps.mMaxTextureHeight = 64;
    Init();
    MemoryImage image(nullptr);
    Fill(image, 128, 128, 0xFFFFFFFF);
    // In image units (0..1): a right triangle from (0.25, 0.25) reaching 0.875 in u and v.
    TriangleVertex triangle[1][3];
    // The positions equal the texture coordinates times 128: 0.25 is 32 and 0.875 is 112. This
    // lets the loop below check each clipped vertex against its own texture coordinate. The long
    // side runs along x + y = 144, so it just reaches past (64,64) into the fourth piece.
    triangle[0][0] = {32, 32, 0.25f, 0.25f, 0};
    triangle[0][1] = {112, 32, 0.875f, 0.25f, 0xFF00FF00};
    triangle[0][2] = {32, 112, 0.25f, 0.875f, 0};
    mD3D.DrawTrianglesTextured(&image, triangle, 1, Color(10, 20, 30, 40), 0, 5, 7, true);

    ASSERT_NE(image.mTextureData, nullptr);
    const TextureData& data = *image.mTextureData;
    ASSERT_EQ(data.mColumns, 2);
    ASSERT_EQ(data.mRows, 2);
    ASSERT_EQ(mDevice.mDraws.size(), 4u) << "each of the 2 x 2 pieces holds part of it";
    double area = 0;
    for (const FakeDirect3DDevice::Draw& draw : mDevice.mDraws) {
        EXPECT_EQ(draw.mType, Platform::D3DPT_TRIANGLEFAN);
        // Finds the piece by its texture. Pieces are stored row by row, so index 3 is column 1 and
        // row 1.
        int piece = -1;
        for (size_t i = 0; i < data.mPieces.size(); ++i)
            if (data.mPieces[i].mTexture == draw.mTexture)
                piece = static_cast<int>(i);
        ASSERT_GE(piece, 0);
        const int column = piece % 2;
        const int row = piece / 2;
        for (const D3DTLVertex& vertex : draw.mVertices) {
            // Clipping must keep the coordinates inside the piece's own texture; the small margin
            // allows for rounding.
            EXPECT_GE(vertex.mU, -1e-6f);
            EXPECT_LE(vertex.mU, 1 + 1e-6f);
            EXPECT_GE(vertex.mV, -1e-6f);
            EXPECT_LE(vertex.mV, 1 + 1e-6f);
            // Position and texture coordinate agree: the offset is added, no half-pixel shift.
            EXPECT_NEAR(vertex.mX, (vertex.mU + column) * 64 + 5, 1e-3);
            EXPECT_NEAR(vertex.mY, (vertex.mV + row) * 64 + 7, 1e-3);
        }
        area += Area(draw.mVertices);
    }
    // The clipped parts together must cover the triangle with its two sides of 80 exactly once. An
    // overlap or a gap would change the sum.
    EXPECT_NEAR(area, 80.0 * 80.0 / 2, 1e-2);

    // One piece: the triangles go out as lists, colour 0 taking the call's colour.
    mDevice.mCaps.mMaxTextureWidth = mDevice.mCaps.mMaxTextureHeight = 1024;
    Init();
    MemoryImage single(nullptr);
    Fill(single, 128, 128, 0xFFFFFFFF);
    // 150 triangles are more than one batch of 100, so they go out as 300 and then 150 vertices.
    std::vector<TriangleVertex[3]> many(150);
    for (auto& t : many) {
        t[0] = triangle[0][0];
        t[1] = triangle[0][1];
        t[2] = triangle[0][2];
    }
    mD3D.DrawTrianglesTextured(&single, many.data(), 150, Color(10, 20, 30, 40), 0, 0, 0, false);
    ASSERT_EQ(mDevice.mDraws.size(), 2u);
    EXPECT_EQ(mDevice.mDraws[0].mType, Platform::D3DPT_TRIANGLELIST);
    EXPECT_EQ(mDevice.mDraws[0].mVertices.size(), 300u);
    EXPECT_EQ(mDevice.mDraws[1].mVertices.size(), 150u);
    // Vertex 0 has colour 0 and takes the call's colour, with alpha 40 as 0x28; vertex 1 keeps its
    // own green.
    EXPECT_EQ(mDevice.mDraws[0].mVertices[0].mDiffuse, 0x280A141Eu);
    EXPECT_EQ(mDevice.mDraws[0].mVertices[1].mDiffuse, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(mDevice.mDraws[0].mVertices[1].mU, 0.875f);
}

TEST_F(D3DDrawing, NothingIsDrawnWhileMinimised)
{
    MemoryImage image(nullptr);
    Fill(image, 16, 16, 0xFFFFFFFF);
    // While this is set, drawing must not reach the device at all, not even to begin a scene, and
    // must not count as an error.
    mApp.mSizeMinimized = true;
    mD3D.Blt(&image, 0, 0, Rect(0, 0, 16, 16), Color::White, 0, false);
    mD3D.FillRect(Rect(0, 0, 5, 5), Color::White, 0);
    mD3D.DrawLine(0, 0, 5, 5, Color::White, 0);
    EXPECT_TRUE(mDevice.mCalls.empty());
    EXPECT_TRUE(gLast3DError.empty());

    mApp.mSizeMinimized = false;
    // The first draw after the window is back begins the scene by itself.
    mD3D.FillRect(Rect(0, 0, 5, 5), Color::White, 0);
    EXPECT_EQ(mDevice.CountCalls("BeginScene"), 1);
    EXPECT_EQ(mDevice.mDraws.size(), 1u);
}

TEST_F(D3DDrawing, SceneStartSetsEveryStateAgain)
{
    mD3D.FillRect(Rect(0, 0, 5, 5), Color::White, 1);
    MemoryImage image(nullptr);
    Fill(image, 8, 8, 0xFFFFFFFF);
    mD3D.Blt(&image, 0.5f, 0, Rect(0, 0, 8, 8), Color::White, 0, true);
    // Both draws share one scene, which the first of them opened.
    EXPECT_EQ(mDevice.CountCalls("BeginScene"), 1);
    mD3D.EndScene();
    // Emptying the fake's records makes the checks below see just what the new scene sets. Any
    // state left out because it was thought to be unchanged would be missing here.
    mDevice.mRenderStates.clear();
    mDevice.mStageStates.clear();
    mD3D.FillRect(Rect(0, 0, 5, 5), Color::White, 0);
    EXPECT_EQ(mDevice.CountCalls("BeginScene"), 2);
    using namespace Platform;
    EXPECT_EQ(mDevice.mRenderStates[D3DRENDERSTATE_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(mDevice.mRenderStates[D3DRENDERSTATE_CULLMODE], D3DCULL_NONE);
    EXPECT_EQ(mDevice.mStageStates[D3DTSS_MAGFILTER], D3DTFG_POINT);
    EXPECT_EQ(mDevice.mStageStates[D3DTSS_ALPHAOP], D3DTOP_MODULATE);
    // The filter cache went back to point: a linear draw sets it again.
    const size_t before = mDevice.mCalls.size();
    // Filtering was linear before the scene ended. If the interface still believed so, it would
    // skip this change and draw with point filtering.
    mD3D.Blt(&image, 0.5f, 0, Rect(0, 0, 8, 8), Color::White, 0, true);
    EXPECT_EQ(mDevice.mStageStates[D3DTSS_MAGFILTER], D3DTFG_LINEAR);
    EXPECT_GT(mDevice.mCalls.size(), before);
}

TEST_F(D3DDrawing, FailedCallsAreRecordedOnceInTheSettings)
{
    // The result is true for a failure and false for success, and a success leaves both the error
    // text and the settings alone.
    EXPECT_FALSE(mD3D.CheckDirect3DResult(Platform::DD_OK, "Anything"));
    EXPECT_TRUE(gLast3DError.empty());
    EXPECT_EQ(RuntimeError(), "<missing>");

    MemoryImage image(nullptr);
    Fill(image, 8, 8, 0xFFFFFFFF);
    // The first DrawPrimitive call will fail, so the blit itself has to report it. The text is the
    // call's name, a colon and the name of the error code.
    mDevice.FailAt("DrawPrimitive", 1, Platform::DDERR_SURFACELOST);
    mD3D.Blt(&image, 0, 0, Rect(0, 0, 8, 8), Color::White, 0, false);
    EXPECT_EQ(gLast3DError, "DrawPrimitive (Tri) 1: DDERR_SURFACELOST");
    EXPECT_EQ(RuntimeError(), "DrawPrimitive (Tri) 1: DDERR_SURFACELOST");

    // The same text again is not written again; another one is.
    mApp.EraseRegistryValue("Test3D\\RuntimeError");
    EXPECT_TRUE(mD3D.CheckDirect3DResult(Platform::DDERR_SURFACELOST, "DrawPrimitive (Tri) 1"));
    EXPECT_EQ(RuntimeError(), "<missing>");
    EXPECT_TRUE(mD3D.CheckDirect3DResult(Platform::DDERR_INVALIDRECT, "DrawPrimitive (Line)"));
    EXPECT_EQ(RuntimeError(), "DrawPrimitive (Line): DDERR_INVALIDRECT");
    EXPECT_EQ(gLast3DError, "DrawPrimitive (Line): DDERR_INVALIDRECT");

    // A scene end clears the last error (the text in the settings stays).
    mD3D.EndScene();
    EXPECT_TRUE(gLast3DError.empty());
}

TEST_F(D3DDrawing, TexturesReadBackAndRepeatTheirEdge)
{
    MemoryImage image(nullptr);
    image.Create(100, 100);
    uint32_t* bits = image.GetBits();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            bits[y * 100 + x] = (x + y) % 2 ? 0x80FF8040u : 0x00000000u;
    image.MarkBitsModified();
    image.mTextureFlags = kImageFlagPreferA4R4G4B4;
    ASSERT_TRUE(mD3D.PrepareImageTexture(&image));
    ASSERT_EQ(image.mTextureData->mFormat, kTextureFormatA4R4G4B4);
    ASSERT_EQ(image.mTextureData->mPieces.size(), 1u);
    // The 100 x 100 image takes a 128 x 128 texture at 2 bytes a texel.
    EXPECT_EQ(image.mTextureData->mTextureMemory, 128 * 128 * 2);

    // The piece repeats the 100th column and row.
    Platform::IDirectDrawSurface* texture = image.mTextureData->mPieces[0].mTexture;
    Platform::SurfaceDescription locked;
    ASSERT_EQ(texture->Lock(nullptr, &locked, Platform::DDLOCK_READONLY), Platform::DD_OK);
    const auto texel = [&](int x, int y) {
        uint16_t value = 0;
        // Rows are mPitch bytes apart, which may be more than the width times 2. Copying the bytes
        // avoids reading through a wrongly typed pointer.
        std::memcpy(&value, static_cast<uint8_t*>(locked.mPixels) + y * locked.mPitch + x * 2, 2);
        return value;
    };
    // Each channel keeps its top four bits: 80, FF, 80 and 40 become 8, F, 8 and 4.
    EXPECT_EQ(texel(1, 0), 0x8F84);
    EXPECT_EQ(texel(100, 0), texel(99, 0));
    EXPECT_EQ(texel(0, 100), texel(0, 99));
    EXPECT_EQ(texel(100, 100), texel(99, 99));
    texture->Unlock(nullptr);

    // Bits dropped after the upload come back from the texture, alpha restored in full.
    image.mBits.reset();
    const uint32_t* back = image.GetBits();
    EXPECT_EQ(back[1], 0x88F08040u);
    EXPECT_EQ(back[0], 0x00000000u);
    EXPECT_EQ(back[99 * 100 + 98], 0x88F08040u);

    // A failing texture lock records its call name.
    image.MarkBitsModified();
    mLayer.Fail("Lock", Platform::DDERR_SURFACEBUSY);
    mD3D.PrepareImageTexture(&image);
    EXPECT_EQ(gLast3DError, "Lock Texture: DDERR_SURFACEBUSY");
}

TEST_F(D3DDrawing, ImagesGoingAwayTakeTheirTexturesWithThem)
{
    auto image = std::make_unique<MemoryImage>(nullptr);
    Fill(*image, 32, 32, 0xFFFFFFFF);
    ASSERT_TRUE(mD3D.PrepareImageTexture(image.get()));
    EXPECT_EQ(mD3D.mImageSet.count(image.get()), 1u);
    // Destroying the image must also take it out of the interface's set, which would otherwise
    // keep a pointer to freed memory.
    image.reset();
    EXPECT_TRUE(mD3D.mImageSet.empty());

    MemoryImage kept(nullptr);
    Fill(kept, 32, 32, 0xFFFFFFFF);
    ASSERT_TRUE(mD3D.PrepareImageTexture(&kept));
    // The other direction: the interface goes first, so it must clear the texture pointer of an
    // image that lives on. TearDown calls Cleanup once more, which therefore has to work on an
    // empty set.
    mD3D.Cleanup();
    EXPECT_EQ(kept.mTextureData, nullptr);
    EXPECT_TRUE(mD3D.mImageSet.empty());
}

} // namespace
