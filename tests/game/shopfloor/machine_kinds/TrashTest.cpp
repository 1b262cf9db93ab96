// The trash: its request, the loss it shows, its lid and its switch.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"

#include "game/customers/TMMessage.h"

namespace {

using namespace MachineKinds;

// Drives one trash at 100, 100 through a thrown cake, the loss it shows and clicks on it, and
// checks what reaches the lid, the screen, the recorded sounds and the heroine's queue. SetUp
// builds a new trash for each test once the base fixture is set up. TakeCommands hands over the
// recorded sounds and empties the record, so a test calls it before the step it wants to check
// alone.
class TrashTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        mTrash = MakeTrash(100, 100);
    }

    std::unique_ptr<Kite::Trash> mTrash;
};

TEST_F(TrashTest, TheLidOpensOverTheFirstHalfAndShutsOverTheSecond)
{
    ASSERT_TRUE(mTrash->PutTreat(Cake(kRound), 0));
    ASSERT_EQ(mTrash->frameCount, 4);
    // The elapsed time set and the lid worked out from it, in order: the fully open index
    // at exactly half the time and the negative ones after the cycle change nothing.
    const std::pair<float, int> steps[] = {
        {0.0f, 0},   {0.125f, 1}, {0.25f, 2},  {0.375f, 3}, {0.5f, 3},
        {0.625f, 3}, {0.75f, 2},  {0.875f, 1}, {1.0f, 0},   {1.5f, 0},
    };
    // The rows depend on their order, because 0.5 and 1.5 expect the lid that the row before them
    // left. One picture takes 0.125, so 0.5 would ask for index 4 of four pictures.
    for (auto [elapsed, lid] : steps) {
        mTrash->elapsed = elapsed;
        mTrash->AdvanceWork(0.0f);
        EXPECT_EQ(mTrash->mCurrentAnimation, lid) << "at " << elapsed;
    }
    EXPECT_TRUE(mTrash->IsWorking()) << "the trash never stops";

    mTrash->elapsed = 0.7f;
    ASSERT_TRUE(mTrash->PutTreat(Cake(kSquare), 0));
    EXPECT_FLOAT_EQ(mTrash->elapsed, 0.0f) << "a second item restarts the cycle";
}

TEST_F(TrashTest, AThrownCakeShowsItsPriceAsALossAtTheTopLeft)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    TakeCommands();
    // The round cake costs 10 and the mint frosting 7, hence the -$17 below.
    ASSERT_TRUE(mTrash->PutTreat(Frosted(kRound, kMint), 0));
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_TRASH,ITER"});
    ASSERT_EQ(screen->mFlyingMoney.size(), 1u);
    EXPECT_EQ(screen->mFlyingMoney[0]->mText, "-$17");
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mX, 100.0f);
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mY, 100.0f);
    ASSERT_EQ(screen->mPendingAdds.size(), 1u);
    EXPECT_EQ(screen->mPendingAdds[0].second, 9);
    EXPECT_EQ(screen->mLevelHud.mMoneyLost, 0) << "the heroine manager books the loss";
    EXPECT_EQ(mTrash->GetTreat(0), nullptr);
}

TEST_F(TrashTest, AClickSendsTheHeroineUnlessTheTrashIsLocked)
{
    mTrash->LockPlaces();
    EXPECT_FALSE(mTrash->OnMouseDown(140, 150, 0));
    EXPECT_FALSE(mTrash->OnMouseMove(140, 150));
    // The test owns this cake, since a refused PutTreat leaves it with its caller.
    std::unique_ptr<Kite::Zozu> cake(Frosted());
    EXPECT_FALSE(mTrash->PutTreat(cake.get(), 0));
    EXPECT_TRUE(Heroine()->actions.empty());
    EXPECT_TRUE(TakeCommands().empty());

    mTrash->UnlockPlaces();
    mTrash->SetNodeIds({3});
    EXPECT_FALSE(mTrash->OnMouseDown(20, 20, 0)) << "beside the trash";
    EXPECT_TRUE(mTrash->OnMouseDown(140, 150, 0));
    // A single action shows that the click beside the trash posted nothing.
    ASSERT_EQ(Heroine()->actions.size(), 1u);
    const Kite::TMMessage& posted = *Heroine()->actions.front();
    EXPECT_EQ(posted.equipment, mTrash.get());
    EXPECT_EQ(posted.action, Kite::kMessageActionHandOver);
    EXPECT_EQ(posted.index, 0);
    EXPECT_EQ(posted.nodeIds, std::vector<int>{3});
    EXPECT_TRUE(mTrash->selected);
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_GALOCHKA,ITER"});
}

} // namespace
