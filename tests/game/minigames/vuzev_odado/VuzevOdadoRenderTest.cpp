// The boxing game drawn headless: the first batch of a seeded game on its way along the belt.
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

} // namespace
} // namespace VuzevOdadoTests
