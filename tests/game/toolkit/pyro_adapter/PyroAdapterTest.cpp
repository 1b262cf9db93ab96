/*
 * Drives the adapter through which the particle library draws, reads files and runs effects on the
 * game's framework. CGraphics_Kite makes textures and vertex buffers and turns the buffer's quads
 * into textured triangles on the image behind mGraphics; here a RecordingImage keeps those calls
 * instead of drawing them. PakPyro reads a pack entry and a disk file through the same calls.
 * PyroEffects picks its effect by index from the list of the FakePyroHost, which has to exist
 * first, and each Update moves it on until its stop time, burning out or a closed switch ends the
 * instance.
 */
#include "framework/formats/PakInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TriangleVertex.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/toolkit/CGraphics_Kite.h"
#include "game/toolkit/CTexture_Kite.h"
#include "game/toolkit/CVertexBuffer_Kite.h"
#include "game/toolkit/PakPyro.h"
#include "game/toolkit/PyroEffects.h"
#include "platform/particles/EmitterInstance.h"
#include "tests/framework/formats/pak/PakTestWriter.h"
#include "tests/support/FakePyroHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

namespace {

using namespace Kite;
using PyroParticles::CGraphics_Kite;
using PyroParticles::PyroGraphics::CBitmap;
using PyroParticles::PyroGraphics::ITexture;
using PyroParticles::PyroGraphics::IVertexBuffer;
using TestSupport::FakePyroHost;
using TestSupport::PyroEffectText;

// A destination that keeps every textured-triangle call.
class RecordingImage : public MemoryImage
{
public:
    struct Call
    {
        // Borrowed from the device's texture: compare it while that texture is alive.
        Image* mTexture;
        std::vector<TriangleVertex> mVertices;
        Color mTint;
        int mDrawMode;
        float mOffsetX;
        float mOffsetY;
        bool mLinearBlend;
    };
    RecordingImage() : MemoryImage(nullptr) { Create(64, 64); }
    void DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3], int count,
                               const Rect&, const Color& tint, int drawMode, float offsetX,
                               float offsetY, bool linearBlend) override
    {
        // The triangles are flattened into a copy of count * 3 vertices, since the caller's array
        // need not outlast the call or may be filled again for the next batch.
        mCalls.push_back({texture,
                          {&triangles[0][0], &triangles[0][0] + count * 3},
                          tint,
                          drawMode,
                          offsetX,
                          offsetY,
                          linearBlend});
    }
    std::vector<Call> mCalls;
};

// The device hands objects back through raw out pointers, and the caller owns them. The bitmap is
// freed on return, which works because the texture keeps its own copy of the pixels.
std::unique_ptr<ITexture> WhiteTexture(CGraphics_Kite& device)
{
    static const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    CBitmap* bitmap = nullptr;
    device.CreateBitmap(&bitmap, white, 2, 2, 0);
    std::unique_ptr<CBitmap> owned(bitmap);
    ITexture* texture = nullptr;
    device.CreateTexture(&texture, bitmap);
    return std::unique_ptr<ITexture>(texture);
}

// Writes the 28 bytes the device expects of a vertex: position at 0, two unused floats at 8 and
// 12, colour at 16, texture coordinates at 20.
void PutVertex(uint8_t* at, float x, float y, uint32_t colour, float u, float v)
{
    // NaN is equal to nothing and spreads through arithmetic, so a device that used these two
    // fields would upset the comparisons.
    const float unread = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(at + 0, &x, 4);
    std::memcpy(at + 4, &y, 4);
    std::memcpy(at + 8, &unread, 4);
    std::memcpy(at + 12, &unread, 4);
    std::memcpy(at + 16, &colour, 4);
    std::memcpy(at + 20, &u, 4);
    std::memcpy(at + 24, &v, 4);
}

TEST(PyroDevice, DrawsQuadsInBatchesOfHundredAsTwoTrianglesEach)
{
    CGraphics_Kite device;
    IVertexBuffer* raw = nullptr;
    // The stride of 32 is four bytes more than a vertex needs, so a device that stepped by 28
    // would read wrong data from the second vertex on.
    device.CreateVertexBuffer(&raw, 1000, 32, 0, 0);
    ASSERT_NE(raw, nullptr);
    std::unique_ptr<IVertexBuffer> buffer(raw);
    auto* bytes = static_cast<uint8_t*>(buffer->GetData());
    // Each vertex carries its own index in every field, so a mixed-up corner can be traced. Vertex
    // 6 is at (6, 6.5) with colour FF000006 and u = 0.006.
    for (int i = 0; i < 1000; ++i)
        PutVertex(bytes + i * 32, i, i + 0.5f, 0xFF000000u | i, i / 1000.0f, 1 - i / 1000.0f);
    std::unique_ptr<ITexture> texture = WhiteTexture(device);
    device.SetTexture(0, texture.get());

    RecordingImage destination;
    Graphics g(&destination);
    // The translation must arrive as the call's offset and leave the vertices as they are in the
    // buffer.
    g.Translate(3, 4);
    g.SetLinearBlend(true);
    device.mGraphics = &g;
    device.DrawQuads(buffer.get(), 0, 250);

    ASSERT_EQ(destination.mCalls.size(), 3u);
    // 250 quads split into 100 + 100 + 50, at two triangles each.
    const size_t triangles[3] = {200, 200, 100};
    for (size_t c = 0; c < 3; ++c) {
        const RecordingImage::Call& call = destination.mCalls[c];
        ASSERT_EQ(call.mVertices.size(), triangles[c] * 3);
        EXPECT_EQ(call.mTexture,
                  static_cast<PyroParticles::CTexture_Kite*>(texture.get())->mImage.get());
        EXPECT_EQ(call.mTint.ToARGB(), 0xFFFFFFFFu); // not colourising: opaque white
        EXPECT_EQ(call.mDrawMode, 0);
        EXPECT_EQ(call.mOffsetX, 3);
        EXPECT_EQ(call.mOffsetY, 4);
        EXPECT_TRUE(call.mLinearBlend);
        // Quad q's corners A B C D become (A, B, C) and (D, A, C).
        for (size_t t = 0; t < call.mVertices.size(); ++t) {
            // Six vertices make one quad. For c = 1 and t = 7 this is quad 100 + 1 = 101;
            // corner[1] is 1, so the vertex expected is 101 * 4 + 1 = 405.
            const int quad = static_cast<int>(c * 100 + t / 6);
            const int corner[6] = {0, 1, 2, 3, 0, 2};
            const int i = quad * 4 + corner[t % 6];
            const TriangleVertex& v = call.mVertices[t];
            ASSERT_EQ(v.mX, static_cast<float>(i)) << t;
            ASSERT_EQ(v.mY, i + 0.5f);
            ASSERT_EQ(v.mColor, 0xFF000000u | i);
            ASSERT_EQ(v.mU, i / 1000.0f);
            ASSERT_EQ(v.mV, 1 - i / 1000.0f);
        }
    }
}

TEST(PyroDevice, RenderStateFourOneIsAdditiveAndTheDrawModeIsRestored)
{
    CGraphics_Kite device;
    IVertexBuffer* raw = nullptr;
    device.CreateVertexBuffer(&raw, 4, 28, 0, 0);
    std::unique_ptr<IVertexBuffer> buffer(raw);
    std::unique_ptr<ITexture> texture = WhiteTexture(device);
    device.SetTexture(0, texture.get());
    RecordingImage destination;
    Graphics g(&destination);
    // 7 is neither of the two modes the device draws with, so a mode left behind by DrawQuads
    // would be noticed.
    g.SetDrawMode(7);
    g.SetColorizeImages(true);
    g.SetColor(Color(10, 20, 30, 40));
    device.mGraphics = &g;

    const struct
    {
        // The order matters, as the state carries over: (3, 1) comes while additive is off and
        // must not switch it on, and (4, 2) comes while it is on and must switch it off.
        int mState, mValue, mMode;
    } cases[] = {{4, 1, 1}, {4, 0, 0}, {3, 1, 0}, {4, 1, 1}, {4, 2, 0}};
    for (const auto& c : cases) {
        device.SetRenderState(c.mState, c.mValue);
        EXPECT_EQ(device.mAdditive, c.mMode);
        destination.mCalls.clear();
        device.DrawQuads(buffer.get(), 0, 1);
        ASSERT_EQ(destination.mCalls.size(), 1u);
        EXPECT_EQ(destination.mCalls[0].mDrawMode, c.mMode);
        // Colourising is on here, so the graphics colour becomes the tint, in contrast to the
        // opaque white of the test above.
        EXPECT_EQ(destination.mCalls[0].mTint.ToARGB(), Color(10, 20, 30, 40).ToARGB());
        EXPECT_EQ(g.GetDrawMode(), 7);
    }
    // More quads than the buffer holds, or none: nothing is drawn.
    destination.mCalls.clear();
    // Two quads need 8 vertices and the buffer holds 4. The whole call is dropped; the one quad
    // that would fit is not drawn either.
    device.DrawQuads(buffer.get(), 0, 2);
    device.DrawQuads(buffer.get(), 0, 0);
    device.DrawQuads(buffer.get(), 0, -1);
    EXPECT_TRUE(destination.mCalls.empty());
}

TEST(PyroDevice, CreateTextureCopiesRowsAndBadSizesAreRefused)
{
    CGraphics_Kite device;
    // Width and height differ and each pixel is unique, so swapped sides or shifted rows would
    // show.
    const uint32_t pixels[6] = {0xFF000001, 0xFF000002, 0xFF000003,
                                0x80000004, 0x80000005, 0x80000006};
    CBitmap* bitmap = nullptr;
    device.CreateBitmap(&bitmap, pixels, 3, 2, 9);
    ASSERT_NE(bitmap, nullptr);
    std::unique_ptr<CBitmap> ownedBitmap(bitmap);
    EXPECT_EQ(bitmap->mFormat, 9);
    ITexture* texture = nullptr;
    device.CreateTexture(&texture, bitmap);
    ASSERT_NE(texture, nullptr);
    std::unique_ptr<ITexture> owned(texture);
    MemoryImage& image = *static_cast<PyroParticles::CTexture_Kite*>(texture)->mImage;
    ASSERT_EQ(image.mWidth, 3);
    ASSERT_EQ(image.mHeight, 2);
    EXPECT_TRUE(std::equal(pixels, pixels + 6, image.GetBits()));

    const struct
    {
        const uint32_t* mData;
        int mWidth, mHeight;
    } refused[] = {{pixels, 0, 2},         {pixels, 3, 0},       {pixels, -1, 2},
                   {pixels, 65536, 65536}, {pixels, 1 << 30, 2}, {nullptr, 3, 2}};
    for (const auto& r : refused) {
        // Starting from a non-null pointer shows that a refusal sets the out pointer to null.
        CBitmap* out = reinterpret_cast<CBitmap*>(&device); // any non-null value
        EXPECT_EQ(device.CreateBitmap(&out, r.mData, r.mWidth, r.mHeight, 0), 0);
        EXPECT_EQ(out, nullptr) << r.mWidth << " x " << r.mHeight;
        // Built directly and not through CreateBitmap, so CreateTexture has to check the size and
        // the data for itself.
        CBitmap forged(r.mData, r.mWidth, r.mHeight, 0);
        // A mere non-null start value; the texture stays with its owner.
        ITexture* none = texture;
        EXPECT_EQ(device.CreateTexture(&none, &forged), 0);
        EXPECT_EQ(none, nullptr);
    }
    IVertexBuffer* small = nullptr;
    // 27 bytes are one short of a vertex; 28, used in the test above, is the smallest stride that
    // works.
    device.CreateVertexBuffer(&small, 4, 27, 0, 0);
    EXPECT_EQ(small, nullptr);
    // 2^30 * 28 is seven times 2^32, so the byte count would come out as 0 in 32 bits.
    device.CreateVertexBuffer(&small, 1 << 30, 28, 0, 0);
    EXPECT_EQ(small, nullptr);
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Expects the content "0123456789". The steps build on one another, since each read or seek starts
// from the position the last one left.
void ExpectReads(PakPyro& reader)
{
    ASSERT_TRUE(reader.IsOpen());
    char buffer[16] = {};
    EXPECT_EQ(reader.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(reader.Seek(6, SEEK_SET), 0);
    EXPECT_EQ(reader.Tell(), 6);
    EXPECT_EQ(reader.Read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "67");
    EXPECT_EQ(reader.Seek(-3, SEEK_END), 0);
    // Asking for more than is left gives the rest: from position 7, three bytes. The position is
    // then 10, so going back by 5 gives 5.
    EXPECT_EQ(reader.Read(buffer, 16), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(reader.Seek(-5, SEEK_CUR), 0);
    EXPECT_EQ(reader.Tell(), 5);
    EXPECT_EQ(reader.Read(buffer, 16), 5);
    // At the end a read returns 0 and not an error value.
    EXPECT_EQ(reader.Read(buffer, 16), 0);
}

TEST(PakPyro, ReadsSeeksAndTellsFromThePackAndFromTheDisk)
{
    // The shared pack interface is given a pointer to these bytes, and static keeps them alive
    // beyond this test. The entry is stored with a backslash and opened with a forward slash, so
    // both must name the same entry.
    static const std::string pack = PakTest::Pack({{"Pyro\\PakPyroTest.pyro", "0123456789"}});
    ASSERT_TRUE(GetPakInterface()->AddPakFromMemory(
        reinterpret_cast<const unsigned char*>(pack.data()), static_cast<int>(pack.size()),
        "pyro_adapter_test.pak"));
    PakPyro packed("Pyro/PakPyroTest.pyro");
    ExpectReads(packed);
    EXPECT_EQ(packed.Write("x", 1), 0); // a pack entry cannot be written

    TestSupport::TempFolder folder;
    WriteFile(folder.File("loose.pyro"), "0123456789");
    PakPyro loose(folder.File("loose.pyro"));
    ExpectReads(loose);

    PakPyro missing(folder.File("missing.pyro"));
    char buffer[4];
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Read(buffer, 4), 0);
    EXPECT_EQ(missing.Write(buffer, 4), 0);
    // Seek returns 0 here too, the same as on success, so its result does not reveal a closed
    // reader; ask IsOpen.
    EXPECT_EQ(missing.Seek(2, SEEK_SET), 0);
    EXPECT_EQ(missing.Tell(), 0);
}

// The update at which an effect of stop time `stop` loses its instance, the time advancing in
// float steps of 0.01 after the check.
int StopUpdate(float stop)
{
    float time = 0;
    for (int update = 1;; ++update) {
        // The check comes before the step, so exact steps would reach 1.5 after 150 of them and
        // stop at update 151. The float sum is still just below 1.5 there, which gives 152.
        if (time >= stop)
            return update;
        time += 0.01f;
    }
}

class Effects : public ::testing::Test
{
protected:
    // Index 0 emits 100 particles a second, and index 1 emits none. The list has two entries, so 2
    // is the first index outside it.
    Effects()
    {
        mHost.AddEffect(PyroEffectText(100, 0.5));
        mHost.AddEffect(PyroEffectText(0, 0.5));
    }
    FakePyroHost mHost;
};

TEST_F(Effects, StopTimeEndsTheInstanceAtItsUpdate)
{
    const int last = StopUpdate(1.5f);
    EXPECT_EQ(last, 152);
    PyroEffects effect(0, 100, 120, 1.5f, 0);
    ASSERT_TRUE(effect.IsActive());
    EXPECT_EQ(effect.mX, 100);
    // Updates 1 to 151 must leave the effect running; the one after the loop is number 152.
    for (int update = 1; update < last; ++update) {
        effect.Update();
        ASSERT_TRUE(effect.IsActive()) << update;
    }
    effect.Update();
    EXPECT_FALSE(effect.IsActive());
    EXPECT_EQ(effect.mInstance, nullptr);
}

TEST_F(Effects, LifeTimeRestartsTheTimeAndKeepsEmitting)
{
    PyroEffects effect(0, 0, 0, 0, 2.0f);
    float time = 0;
    int restarts = 0;
    long births = 0;
    for (int update = 1; update <= 1000; ++update) {
        // The model of one update: advance below the life time, restart on reaching it.
        const bool restart = time >= 2.0f;
        // The restarting update sets the time to 0 without adding a step. The model repeats the
        // same float operations in the same order, which is why the times can be compared for
        // exact equality.
        time = restart ? 0 : time + 0.01f;
        restarts += restart;
        effect.Update();
        ASSERT_EQ(effect.mTime, time) << update;
        ASSERT_TRUE(effect.IsActive());
        births = effect.mInstance->GetBirthCount();
    }
    // A round takes 200 steps and the restarting update, about 201 updates. Four fit into 1000;
    // the fifth would end near 1005.
    EXPECT_EQ(restarts, 4);
    // About 1000 births are due in ten seconds. The count comes from the current instance, so a
    // restart that replaced the instance would leave far fewer.
    EXPECT_GT(births, 900);
}

TEST_F(Effects, AnEmitterWithoutParticlesBurnsOutAtTheSecondUpdate)
{
    PyroEffects effect(1, 0, 0, 0, 0);
    ASSERT_TRUE(effect.IsActive());
    // Having no particles does not end the effect at its first update, so whoever polls IsActive
    // sees an empty effect as active once.
    effect.Update();
    EXPECT_TRUE(effect.IsActive());
    effect.Update();
    EXPECT_FALSE(effect.IsActive());
}

TEST_F(Effects, AnIndexOutsideTheListOrEffectsOffGiveAnInactiveEffect)
{
    for (const int index : {-1, 2, 100}) {
        PyroEffects effect(index, 50, 60, 0, 0);
        EXPECT_FALSE(effect.IsActive());
        EXPECT_EQ(effect.mX, 0);
    }
    // One switch is turned off at a time and set back at the end of the pass, so each is shown to
    // be enough by itself.
    for (bool* gate : {&mHost.mEffectsOn, &mHost.mThreeDOn}) {
        *gate = false;
        PyroEffects effect(0, 50, 60, 0, 0);
        EXPECT_FALSE(effect.IsActive());
        EXPECT_EQ(effect.mInstance, nullptr);
        EXPECT_EQ(effect.mX, 0); // the position is untouched
        EXPECT_EQ(effect.mY, 0);
        *gate = true;
    }
}

TEST_F(Effects, SwitchingEffectsOrThreeDOffEndsARunningEffectAtTheNextUpdate)
{
    for (bool* gate : {&mHost.mEffectsOn, &mHost.mThreeDOn}) {
        PyroEffects effect(0, 50, 60, 0, 0);
        effect.Update();
        ASSERT_TRUE(effect.IsActive());
        *gate = false;
        RecordingImage destination;
        Graphics g(&destination);
        // The instance still exists at this point: Draw has to look at the switches itself, and
        // the following Update is what drops the instance.
        effect.Draw(&g);
        EXPECT_TRUE(destination.mCalls.empty());
        effect.Update();
        EXPECT_EQ(effect.mInstance, nullptr);
        EXPECT_FALSE(effect.IsActive());
        *gate = true;
    }
}

TEST_F(Effects, DrawColourisesWithTheGraphicsColour)
{
    PyroEffects effect(0, 30, 30, 0, 0);
    effect.Update();
    RecordingImage destination;
    Graphics g(&destination);
    g.SetColor(Color(200, 100, 50, 255));
    effect.Draw(&g);
    // One update leaves far fewer than 100 quads, so a single batch holds them.
    ASSERT_EQ(destination.mCalls.size(), 1u);
    EXPECT_EQ(destination.mCalls[0].mTint.ToARGB(), Color(200, 100, 50, 255).ToARGB());
    EXPECT_EQ(destination.mCalls[0].mDrawMode, 1);
    // Draw switches colourising on for its own use and puts back the state it found, here off.
    EXPECT_FALSE(g.GetColorizeImages());
    // The device must not keep a pointer to the caller's graphics after Draw, because g is a local
    // that soon goes away.
    EXPECT_EQ(mHost.mDevice.mGraphics, nullptr);
}

} // namespace
