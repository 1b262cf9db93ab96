// The copying game's screen drawn headless once the stand-alone game's first sample day has
// loaded and its clock has dropped in: the background, the shelves, the model cake, the clock
// and the money line (the stand-alone game shows no power-ups).
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

namespace {

using CopyZozuTests::CopyZozuTest;

TEST_F(CopyZozuTest, TheLoadedScreenDrawsItsShelvesModelClockAndMoneyLine)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeStandaloneMiniGame;
    ASSERT_NE(Load(), nullptr);
    StartTheRound();
    UntilTheClockRuns();
    Kite::MemoryImage picture;
    picture.Create(800, 600);
    Kite::Graphics g(&picture);
    mScreen->Draw(&g);
    TestSupport::ExpectMatchesGolden(picture, "minigames/copy_zozu_start.png");
}

} // namespace
