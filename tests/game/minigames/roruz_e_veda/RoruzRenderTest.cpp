// The serving game drawn headless: a seeded game three seconds after its start, on a floor
// without customers: the belt on its way through the shop, the clock, the lives, the trash and
// the cash and goal.
#include "tests/game/minigames/roruz_e_veda/RoruzFixture.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/TextManager.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace RoruzTests {
namespace {

class RoruzRenderTest : public RoruzTest
{
protected:
    void BeforeLoad() override { Kite::TextManager::Instance()->LoadText(nullptr); }
};

TEST_F(RoruzRenderTest, TheBeltOnItsWayThroughTheShop)
{
    mGame->Update();
    ASSERT_TRUE(mGame->mStartDialog);
    mGame->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    mApp.ProcessDeferredDeletes();
    Kite::SRand(5);
    for (int update = 0; update < 300; ++update) {
        mGame->UpdateSmooth(1.0f);
        mGame->Update();
    }
    ASSERT_TRUE(mGame->mBeltRunning);
    ASSERT_EQ(mGame->GetLives(), 3);
    std::unique_ptr<Kite::MemoryImage> screen = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics graphics(screen.get());
    mGame->Draw(&graphics);
    TestSupport::ExpectMatchesGolden(*screen, "minigames/roruz_belt.png");
}

} // namespace
} // namespace RoruzTests
