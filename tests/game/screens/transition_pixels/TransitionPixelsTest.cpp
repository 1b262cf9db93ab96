// What the effects that eat the old picture do to its pixels, and what a frame composed over
// the new picture shows.
#include "tests/game/screens/transitions/TransitionFixture.h"

#include "framework/graphics/Graphics.h"
#include "game/app/CircleFlow.h"

#include <set>

namespace TransitionTests {
namespace {

using TransitionPixels = TransitionFixture;

uint32_t Alpha(uint32_t pixel)
{
    return pixel >> 24;
}

// Within the rounding of one blend.
bool Near(uint32_t a, uint32_t b)
{
    // Compares blue, green and red, each within 2. The alpha is left out, so callers that care
    // about it check it themselves.
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

// Squared distance of a pixel from the centre (400, 300) of an 800 by 600 picture. Squares keep
// the comparison with a radius in whole numbers: index 0 gives 160000 + 90000 = 250000, the square
// of 500.
int64_t DistanceSquared(int index)
{
    const int64_t dx = index % 800 - 400;
    const int64_t dy = index / 800 - 300;
    return dx * dx + dy * dy;
}

std::unique_ptr<Kite::MemoryImage> SquareShape(int side, uint32_t argb)
{
    auto shape = std::make_unique<Kite::MemoryImage>();
    shape->Create(side, side);
    std::fill(shape->GetBits(), shape->GetBits() + side * side, argb);
    // The pixels were written straight through the pointer, so the image has to be told that they
    // changed.
    shape->MarkBitsModified();
    return shape;
}

// The transition drawn over an opaque picture of the new screen.
std::unique_ptr<Kite::MemoryImage> Compose(Kite::Transitions& transition, uint32_t background)
{
    // A fresh frame for each call, filled before the drawing: where the background colour shows
    // afterwards, the transition let it through.
    auto frame = std::make_unique<Kite::MemoryImage>();
    frame->Create(800, 600);
    std::fill(frame->GetBits(), frame->GetBits() + 800 * 600, background);
    frame->MarkBitsModified();
    Kite::Graphics g(frame.get());
    transition.Draw(&g);
    return frame;
}

TEST_F(TransitionPixels, TheSnapshotIsTheLastFrameOpaqueAndKeptAside)
{
    mFrame.GetBits()[10] = 0x00123456u; // a transparent pixel becomes opaque
    mFrame.MarkBitsModified();
    Kite::Transitions transition(nullptr, 4, 18, nullptr);
    Kite::MemoryImage* snapshot = transition.GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->mWidth, 800);
    EXPECT_EQ(snapshot->mHeight, 600);
    EXPECT_EQ(snapshot->GetBits()[10], 0xFF123456u);
    EXPECT_EQ(snapshot->GetBits()[0], 0xFF2040C0u);
    EXPECT_EQ(snapshot->GetBits()[799], 0xFFC08020u);
    // The source frame is painted black after the snapshot was taken. The snapshot keeping its
    // blue shows that it holds pixels of its own.
    std::fill(mFrame.GetBits(), mFrame.GetBits() + 800 * 600, 0xFF000000u);
    mFrame.MarkBitsModified();
    EXPECT_EQ(snapshot->GetBits()[0], 0xFF2040C0u);
}

TEST_F(TransitionPixels, TheOutwardCircleClearsRingByRing)
{
    Kite::Transitions transition(nullptr, 16, 18, nullptr);
    ASSERT_NE(transition.GetCircleFlow(), nullptr);
    // A copy taken before the first update, so the expected radii do not depend on the flow object
    // while the transition runs.
    const std::vector<int> radii = transition.GetCircleFlow()->mRadii;
    for (int j = 1; j <= 120; ++j) {
        transition.Update();
        // Three updates, near the start, the middle and the end, are enough; checking all 120
        // would compare far more pixels.
        if (j != 1 && j != 37 && j != 100)
            continue;
        // Update j clears up to the radius at j - 1: the first update uses the first entry.
        const int64_t r = radii[j - 1];
        const uint32_t* bits = transition.GetSnapshot()->GetBits();
        for (int i = 0; i < 800 * 600; i += 7) {
            const int64_t d = DistanceSquared(i);
            // Pixels exactly on the circle, where d equals r * r, are left open: either side of
            // the edge is accepted.
            if (d < r * r) {
                ASSERT_EQ(Alpha(bits[i]), 0u) << j << " " << i;
            } else if (d > r * r) {
                ASSERT_EQ(bits[i], mFrame.GetBits()[i] | 0xFF000000u) << j << " " << i;
            }
            // Clearing takes away the alpha alone and the colour bits stay, which is why the tests
            // recognise a cleared pixel by alpha 0.
            ASSERT_EQ(bits[i] & 0xFFFFFFu, mFrame.GetBits()[i] & 0xFFFFFFu);
        }
    }
    EXPECT_FALSE(transition.IsActive());
    const uint32_t* bits = transition.GetSnapshot()->GetBits();
    // After the last update no pixel may be skipped: the corners, 500 from the centre, are the
    // last a growing circle reaches.
    for (int i = 0; i < 800 * 600; ++i)
        ASSERT_EQ(Alpha(bits[i]), 0u) << i;
}

TEST_F(TransitionPixels, TheInwardCircleLeavesTheCentreDisc)
{
    RecordingCallback callback;
    Kite::Transitions transition(&callback, 17, 18, nullptr);
    RunUntilFinished(transition, callback, 1000);
    const uint32_t* bits = transition.GetSnapshot()->GetBits();
    for (int i = 0; i < 800 * 600; ++i) {
        // The disc that stays has a radius of 10, its edge excluded: pixel (409, 300) has 81 and
        // is kept, pixel (410, 300) has 100 and is cleared.
        const bool kept = DistanceSquared(i) < 100;
        ASSERT_EQ(Alpha(bits[i]), kept ? 255u : 0u) << i;
    }
}

TEST_F(TransitionPixels, ATallSnapshotCutsItsRingCount)
{
    Kite::MemoryImage tall;
    tall.Create(8, 1310);
    std::fill(tall.GetBits(), tall.GetBits() + 8 * 1310, 0xFFFFFFFFu);
    tall.MarkBitsModified();
    RecordingCallback callback;
    // The picture is passed in here in place of the null used elsewhere. Its corners lie about 655
    // from its centre, farther than the 500 of a full screen, yet the effect has to finish.
    Kite::Transitions transition(&callback, 16, 18, &tall);
    RunUntilFinished(transition, callback, 1000);
    EXPECT_EQ(callback.mFinished, std::vector<int>{12});
}

int CountCleared(Kite::Transitions& transition)
{
    const uint32_t* bits = transition.GetSnapshot()->GetBits();
    // Counts fully transparent pixels; one that is merely faded does not count.
    return static_cast<int>(
        std::count_if(bits, bits + 800 * 600, [](uint32_t pixel) { return Alpha(pixel) == 0; }));
}

TEST_F(TransitionPixels, TheDissolveClearsSixThousandAPixelsAnUpdateInOneOrderPerSeed)
{
    // The seed is set right before the transition is built, as the order of the pixels depends on
    // it.
    Kite::SRand(11);
    Kite::Transitions first(nullptr, 19, 18, nullptr);
    for (int k = 1; k <= 81; ++k) {
        first.Update();
        if (k % 9 == 0 || k >= 79) {
            // 800 * 600 is 480000 pixels, so update 79 leaves 6000, update 80 clears the last ones
            // and update 81 must change nothing.
            ASSERT_EQ(CountCleared(first), std::min(6000 * k, 480000)) << k;
        }
    }
    Kite::SRand(11);
    Kite::Transitions same(nullptr, 19, 18, nullptr);
    Kite::SRand(12);
    Kite::Transitions other(nullptr, 19, 18, nullptr);
    // Both are updated after the seed was set to 12. The first still has to match a run with seed
    // 11, so its order must already be settled when it is built.
    same.Update();
    other.Update();
    Kite::Transitions* pair[] = {&same, &other};
    std::vector<std::vector<int>> cleared(2);
    for (int t = 0; t < 2; ++t) {
        const uint32_t* bits = pair[t]->GetSnapshot()->GetBits();
        for (int i = 0; i < 800 * 600; ++i)
            if (Alpha(bits[i]) == 0)
                cleared[t].push_back(i);
    }
    Kite::SRand(11);
    Kite::Transitions again(nullptr, 19, 18, nullptr);
    again.Update();
    std::vector<int> repeat;
    const uint32_t* bits = again.GetSnapshot()->GetBits();
    for (int i = 0; i < 800 * 600; ++i)
        if (Alpha(bits[i]) == 0)
            repeat.push_back(i);
    // The indices were gathered in rising order, so the two lists can be compared directly, and
    // front and back are the lowest and highest cleared pixel.
    EXPECT_EQ(cleared[0], repeat);
    EXPECT_NE(cleared[0], cleared[1]);
    // Spread over the whole picture, not a wipe from the top.
    EXPECT_GT(cleared[0].back(), 400000);
    // Index 80000 begins row 100 and 400000 begins row 500: one update has to reach both the top
    // and the bottom of the picture.
    EXPECT_LT(cleared[0].front(), 80000);
}

TEST_F(TransitionPixels, TheFrameShowsTheNewPictureWhereTheSnapshotIsCleared)
{
    Kite::Transitions transition(nullptr, 19, 18, nullptr);
    // Forty updates clear 240000 pixels, half of the picture, so both branches of the comparison
    // below are used.
    for (int k = 0; k < 40; ++k)
        transition.Update();
    auto frame = Compose(transition, 0xFF00FF00u);
    const uint32_t* snapshot = transition.GetSnapshot()->GetBits();
    const uint32_t* shown = frame->GetBits();
    for (int i = 0; i < 800 * 600; i += 3) {
        // A cleared pixel must show the background's colour exactly; one that was kept may differ
        // by the rounding of a blend.
        if (Alpha(snapshot[i]) == 0)
            ASSERT_EQ(shown[i] & 0xFFFFFFu, 0x00FF00u) << i;
        else
            ASSERT_TRUE(Near(shown[i], snapshot[i])) << i;
    }
}

TEST_F(TransitionPixels, TheSquareShapePunchesAHoleShowingTheNewPicture)
{
    // Declared before the transition, which gets a bare pointer to it, so the shape is destroyed
    // last.
    auto shape = SquareShape(16, 0xFFFFFFFFu);
    Kite::Transitions transition(nullptr, 12, 18, nullptr);
    transition.SetShapeImages(shape.get(), nullptr);
    for (int n = 1; n <= 100; ++n) // 20 steps: a square of 100 around the centre
        transition.Update();
    auto frame = Compose(transition, 0xFF00FF00u);
    const uint32_t* shown = frame->GetBits();
    // The square of 100 covers about columns 350 to 450 and rows 250 to 350. The first two points,
    // (400, 300) and (360, 260), lie inside; the last two, both in column 200, lie outside.
    EXPECT_EQ(shown[300 * 800 + 400] & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(shown[260 * 800 + 360] & 0xFFFFFFu, 0x00FF00u);
    EXPECT_NE(shown[200 * 800 + 200] & 0xFFFFFFu, 0x00FF00u);
    EXPECT_NE(shown[300 * 800 + 200] & 0xFFFFFFu, 0x00FF00u);
}

TEST_F(TransitionPixels, AnOpaqueShapeHalvesTheAlphaOfWhatItCovers)
{
    auto shape = SquareShape(8, 0xFF000000u);
    Kite::Transitions transition(nullptr, 13, 18, nullptr);
    transition.SetShapeImages(shape.get(), nullptr);
    for (int n = 1; n <= 15; ++n) // three steps: squares of 5, 10 and 15
        transition.Update();
    const uint32_t* bits = transition.GetSnapshot()->GetBits();
    // Each covering halves the alpha and drops the remainder: 255, 127, 63, 31. The square of 5
    // starts near 398, that of 10 at 395 and that of 15 at 393, which decides the pixels picked
    // here.
    EXPECT_EQ(Alpha(bits[300 * 800 + 400]), 31u);  // covered by all three
    EXPECT_EQ(Alpha(bits[296 * 800 + 396]), 63u);  // by the squares of 10 and 15
    EXPECT_EQ(Alpha(bits[293 * 800 + 393]), 127u); // by the square of 15 alone
    EXPECT_EQ(Alpha(bits[250 * 800 + 350]), 255u); // by none
}

// A screen that paints one colour and changes nothing by itself.
class StillScreen : public Kite::Widget
{
public:
    void Draw(Kite::Graphics* g) override
    {
        g->SetColor(Kite::Color(200, 160, 80));
        // Fills the whole widget with an opaque colour, so a redraw replaces what an earlier frame
        // left there.
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

// The black veil that lifts from a still screen, drawn by the widget manager frame by frame:
// each frame is the screen under one veil at the current alpha, never veils piled up.
TEST_F(TransitionPixels, TheLiftingVeilIsOneBlendEachFrame)
{
    StillScreen screen;
    screen.Resize(0, 0, 800, 600);
    Manager().AddWidget(&screen);
    RecordingCallback callback;
    Kite::Transitions veil(&callback, 7, 18, nullptr);
    // Added after the screen, so that the veil is drawn on top of it.
    Manager().AddWidget(&veil);
    int frames = 0;
    // The bound of 60 ends the loop should the callback never come; the normal end is the callback
    // itself.
    for (int n = 1; n <= 60 && callback.mFinished.empty(); ++n) {
        Manager().UpdateFrame();
        Manager().DrawScreen();
        ++frames;
        // Read between this frame's drawing and the next update, so it is the alpha the frame was
        // drawn with.
        const int alpha = veil.mFillAlpha;
        // One blend with black: at alpha 128 a channel of 200 becomes 200 * 127 / 255 = 99. A
        // second veil over the first would give about 49, far outside the tolerance.
        const auto expected = [alpha](int channel) { return channel * (255 - alpha) / 255; };
        const uint32_t want = 0xFF000000u | uint32_t(expected(200)) << 16 |
                              uint32_t(expected(160)) << 8 | uint32_t(expected(80));
        const uint32_t* bits = mFrame.GetBits();
        int wrong = 0;
        // A stride of 97 does not divide the row length, so the samples move across the columns
        // from row to row.
        for (int i = 0; i < 800 * 600; i += 97)
            wrong += Near(bits[i], want) ? 0 : 1;
        ASSERT_EQ(wrong, 0) << "update " << n << ", alpha " << alpha << ": pixel 0 is " << std::hex
                            << bits[0] << ", not " << want;
    }
    EXPECT_EQ(callback.mFinished, std::vector<int>{48});
    EXPECT_EQ(frames, 48);
    // Both widgets live on this function's stack, so they leave the manager before they are
    // destroyed.
    Manager().RemoveWidget(&veil);
    Manager().RemoveWidget(&screen);
}

} // namespace
} // namespace TransitionTests
