// The boxing game drawn headless: the first batch of a seeded game on its way along the belt,
// and a frame drawn over the one before.
#include "tests/game/minigames/vuzev_odado/VuzevOdadoFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/TextManager.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace VuzevOdadoTests {
namespace {

// The top of the strip under the belt, the cash written on it.
constexpr int kStripTop = 560;

class Render : public VuzevOdadoTest
{
};

TEST_F(Render, TheFirstBatchOnTheBelt)
{
    Kite::TextManager::Instance()->LoadText(nullptr);
    StartGame();
    mGame->Update();
    AnswerStartDialog();
    Kite::SRand(5);
    Drive(1.0f, 400);
    ASSERT_GT(mGame->GetEntryCount(), 0);
    std::unique_ptr<Kite::MemoryImage> screen = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics graphics(screen.get());
    mGame->Draw(&graphics);
    TestSupport::ExpectMatchesGolden(*screen, "minigames/vuzev_odado_batch.png");
}

// Each frame paints the strip under the belt where the cash is written: drawn over the frame
// before it, when the money was less, the strip shows nothing of that amount, as it shows
// drawn on an empty screen.
TEST_F(Render, TheCashStripShowsNothingOfTheFrameBefore)
{
    Kite::TextManager::Instance()->LoadText(nullptr);
    StartGame();
    mGame->Update();
    AnswerStartDialog();
    std::unique_ptr<Kite::MemoryImage> screen = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics graphics(screen.get());
    ASSERT_GT(Box(FullCake(1, 0)), 0);
    mGame->Draw(&graphics);
    ASSERT_GT(Box(FullCake(1, 0)), 0);
    mGame->Draw(&graphics);

    std::unique_ptr<Kite::MemoryImage> empty = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics emptyGraphics(empty.get());
    mGame->Draw(&emptyGraphics);
    int differing = 0;
    for (int y = kStripTop; y < 600; ++y) {
        for (int x = 0; x < 800; ++x)
            differing +=
                ImageObjectTest::PixelAt(*screen, x, y) != ImageObjectTest::PixelAt(*empty, x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels of the frame before still show in the cash strip";
}

} // namespace
} // namespace VuzevOdadoTests
