// The copying game's scoring over (model, player's cake): the shape, the places of the stamps
// and decorations, the likeness of the pictures, the money and the time bonus; and the result
// dialog's rating picture and buttons at the boundaries.
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"

#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"

#include <gtest/gtest.h>

namespace {

using CopyZozuTests::CopyZozuTest;

// The element types as the cake description stores them. Layers and frosting count for the shape,
// stamps and decorations for the placement.
constexpr int kLayer = 0;
constexpr int kFrosting = 1;
constexpr int kStamp = 2;
constexpr int kDecoration = 3;

struct Part
{
    int type;
    int id;
    int ox;
    int oy;
};

// Builds a description with the same 330 by 360 size as the canvas that Build makes. The order of
// the parts is kept and matters: layers in another order lower the shape score.
Kite::ZozuElements Cake(std::initializer_list<Part> parts)
{
    Kite::ZozuElements cake;
    cake.width = 330;
    cake.height = 360;
    for (const Part& part : parts)
        cake.Add(part.type, part.id, part.ox, part.oy, 1.0f);
    return cake;
}

// The fields stand in the order in which Score fills them and the expected rows list them; a
// change of order has to be made in all three places.
struct Scores
{
    int shape;
    int placement;
    int look;
    int total;
    int bonus;
    int money;
};

class CopyZozuScoreTest : public CopyZozuTest
{
protected:
    // Puts both cakes on the loaded screen and runs the real scoring, so Load must have succeeded
    // first. Each cake is set twice, as a description and as a built picture, because the places
    // are compared from the one and the likeness from the other.
    Scores Score(const Kite::ZozuElements& model, const Kite::ZozuElements& player, int secondsLeft)
    {
        mScreen->mModelElements = model;
        mScreen->mModel = Build(model);
        PlayerBuilds(player);
        // The counter holds 16 bits, so secondsLeft has to stay within 0 to 65535.
        mScreen->mLevelHud.mSecondsLeft = static_cast<uint16_t>(secondsLeft);
        mScreen->ComputeScore();
        return {mScreen->mShapeScore, mScreen->mPlacementScore, mScreen->mLookScore,
                mScreen->mTotalScore, mScreen->mTimeBonus,      mScreen->mMoney};
    }
};

void ExpectScores(const Scores& got, const Scores& want, const char* what)
{
    EXPECT_EQ(got.shape, want.shape) << what;
    EXPECT_EQ(got.placement, want.placement) << what;
    EXPECT_EQ(got.look, want.look) << what;
    EXPECT_EQ(got.total, want.total) << what;
    EXPECT_EQ(got.bonus, want.bonus) << what;
    EXPECT_EQ(got.money, want.money) << what;
}

TEST_F(CopyZozuScoreTest, TheScoreTable)
{
    ASSERT_NE(Load(), nullptr);
    const Kite::ZozuElements model = Cake({{kLayer, 0, 0, 0},
                                           {kLayer, 1, 0, 0},
                                           {kFrosting, 0, 0, 0},
                                           {kStamp, 0, 120, 250},
                                           {kDecoration, 1, 180, 190}});
    // A perfect copy earns 60 for the score and 5 for each second left: 40 * 5 = 200, together
    // 260.
    ExpectScores(Score(model, model, 40), {100, 100, 100, 100, 200, 260}, "an exact copy");

    const Kite::ZozuElements swapped = Cake({{kLayer, 1, 0, 0},
                                             {kLayer, 0, 0, 0},
                                             {kFrosting, 0, 0, 0},
                                             {kStamp, 0, 120, 250},
                                             {kDecoration, 1, 180, 190}});
    const Scores wrongOrder = Score(model, swapped, 40);
    // Shape parts are compared place by place: the two layers are exchanged and one of three
    // places agrees, 100 / 3 cut down to 33. The stamp and the decoration have not moved, so the
    // placement stays full, but the 40 seconds bring no bonus.
    EXPECT_EQ(wrongOrder.shape, 33) << "only the frosting's place agrees";
    EXPECT_EQ(wrongOrder.placement, 100);
    EXPECT_EQ(wrongOrder.bonus, 0);

    const Kite::ZozuElements plain =
        Cake({{kLayer, 0, 0, 0}, {kLayer, 1, 0, 0}, {kFrosting, 0, 0, 0}});
    // Even an identical cake does not reach 100 here: with no stamp or decoration to match, the
    // placement is 0 and the total 60. That falls in the band from 50 to 79, worth 20, and the
    // seconds left add nothing.
    ExpectScores(Score(plain, plain, 40), {100, 0, 75, 60, 0, 20}, "a model without placed parts");

    const Kite::ZozuElements one = Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 110, 190}});
    // The piece is moved by 14 on both axes, 28 in sum, and still counts in full, while 20 along
    // one axis below counts half. The two offsets are therefore not simply added up.
    EXPECT_EQ(Score(one, Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 124, 204}}), 0).placement, 100)
        << "14 px off counts";
    EXPECT_EQ(Score(one, Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 130, 190}}), 0).placement, 50)
        << "20 px off counts half";
    EXPECT_EQ(Score(one, Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 150, 190}}), 0).placement, 0)
        << "40 px off counts nothing";
    // The place is exact and only the id differs, so nearness does not help a wrong piece.
    EXPECT_EQ(Score(one, Cake({{kLayer, 0, 0, 0}, {kDecoration, 2, 110, 190}}), 0).placement, 0)
        << "another decoration";

    const Kite::ZozuElements two =
        Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 110, 190}, {kDecoration, 1, 250, 190}});
    // The player's second piece is 2 px from the model piece already matched and 138 px from the
    // free one. One of two model pieces is found, which gives 50.
    EXPECT_EQ(
        Score(two,
              Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 110, 190}, {kDecoration, 1, 112, 190}}), 0)
            .placement,
        50)
        << "two player pieces cannot both match one model piece";
    // The share is taken over the model's pieces: one of one is found, and the stray piece at 20,
    // 20 does not lower it.
    EXPECT_EQ(Score(one,
                    Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 110, 190}, {kDecoration, 1, 20, 20}}),
                    0)
                  .placement,
              100)
        << "a piece that matches nothing costs nothing";
}

TEST_F(CopyZozuScoreTest, ALongRoundBooksTheMoneyItShows)
{
    ASSERT_NE(Load(), nullptr);
    const Kite::ZozuElements model = Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 180, 190}});
    // 20000 seconds left would give a bonus of 100000: more than the counters hold.
    const Scores scores = Score(model, model, 20000);
    EXPECT_EQ(scores.money, 65535);
    // The sum of 60 and 100000 is capped at 65535, and the bonus is cut to the remainder, 65475,
    // so that the score's money and the bonus still add up to the amount shown.
    EXPECT_EQ(scores.bonus, 65535 - 60);
    // Booking and dialog must agree with the capped values: text 4 is the whole money and text 3
    // the bonus.
    mScreen->FinishGame();
    EXPECT_EQ(mScreen->mLevelHud.mMoneyEarned, 65535);
    Kite::DU3Dialog* dialog = mScreen->mWinDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText(4)->mText, "$ 65535");
    EXPECT_EQ(dialog->GetText(3)->mText, "$ 65475");
}

TEST_F(CopyZozuScoreTest, NoPlayerCakeOrNoModelScoresNothing)
{
    ASSERT_NE(Load(), nullptr);
    const Kite::ZozuElements model = Cake({{kLayer, 0, 0, 0}, {kDecoration, 1, 110, 190}});
    mScreen->mModelElements = model;
    mScreen->mModel = Build(model);
    delete mScreen->mPlayerZozu;
    // The screen holds this cake by a plain pointer, so it is cleared after the delete.
    // PlayerBuilds below deletes it again, which is harmless on null.
    mScreen->mPlayerZozu = nullptr;
    mScreen->mLevelHud.mSecondsLeft = 20;
    EXPECT_EQ(mScreen->ComputeScore(), 0);
    EXPECT_EQ(mScreen->mShapeScore + mScreen->mPlacementScore + mScreen->mLookScore, 0);
    EXPECT_EQ(mScreen->mMoney, 0);
    EXPECT_EQ(mScreen->mTimeBonus, 0);
    EXPECT_EQ(mScreen->mPowerUpAward, 0);

    PlayerBuilds(model);
    // Now the other side is absent: the player's cake is there but the model's picture is not. Its
    // description remains, and that alone is not enough for a score.
    mScreen->mModel.reset();
    EXPECT_EQ(mScreen->ComputeScore(), 0);
}

TEST_F(CopyZozuScoreTest, ThePicturesCompareByTheirPixels)
{
    ASSERT_NE(Load(), nullptr);
    // Pictures of unequal size are not compared pixel by pixel; they count as 0 at once, as does a
    // null picture.
    Kite::ZozuCreate small(10, 10);
    Kite::ZozuCreate large(10, 20);
    EXPECT_EQ(Kite::CopyZozu::ComparePictures(&small, &large), 0) << "different sizes";
    EXPECT_EQ(Kite::CopyZozu::ComparePictures(&small, nullptr), 0);
    Kite::ZozuCreate other(10, 10);
    EXPECT_EQ(Kite::CopyZozu::ComparePictures(&small, &other), 100) << "two transparent canvases";

    const auto cake = Build(Cake({{kLayer, 0, 0, 0}}));
    const auto same = Build(Cake({{kLayer, 0, 0, 0}}));
    // An empty description still gives a canvas of the full size, so the comparison with the cake
    // gets past the size rule. Some pixels agree and some do not, which puts the result strictly
    // between 0 and 100.
    const auto empty = Build(Cake({}));
    EXPECT_EQ(Kite::CopyZozu::ComparePictures(cake.get(), same.get()), 100);
    const int likeness = Kite::CopyZozu::ComparePictures(cake.get(), empty.get());
    EXPECT_GT(likeness, 0);
    EXPECT_LT(likeness, 100);
}

// Each band is tried at both of its edges: from 95 it pays 60, from 80 it pays 40, from 50 it pays
// 20, and below that nothing.
TEST_F(CopyZozuScoreTest, TheRatingDecidesTheMoneyThePictureAndTheButtons)
{
    ASSERT_NE(Load(), nullptr);
    struct Case
    {
        int total;
        int money;
        int image;
        bool allButtons;
    };
    for (const Case& c : {Case{100, 60, 0, true}, Case{95, 60, 0, true}, Case{94, 40, 1, true},
                          Case{80, 40, 1, true}, Case{79, 20, 2, true}, Case{50, 20, 2, true},
                          Case{49, 0, 3, false}, Case{0, 0, 3, false}}) {
        EXPECT_EQ(Kite::CopyZozu::MoneyForScore(c.total), c.money) << c.total;
        // The score and the money are written straight into the screen, since the dialog is filled
        // from these fields and no round has been played.
        mScreen->mTotalScore = static_cast<uint8_t>(c.total);
        mScreen->mMoney = c.money;
        mScreen->ShowWinDialog();
        Kite::DU3Dialog* dialog = mScreen->mWinDialog.Get();
        ASSERT_NE(dialog, nullptr) << c.total;
        ASSERT_EQ(dialog->GetImageCount(), 4);
        // Exactly one of the four rating pictures may show, so the other three are checked as
        // hidden too.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog->GetImage(i)->mVisible, i == c.image) << c.total << " image " << i;
        ASSERT_EQ(dialog->GetButtonCount(), 3);
        // Below 50 the first two buttons are hidden and button 2, which plays again, is the one
        // left.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->GetButton(i)->mVisible, c.allButtons || i == 2)
                << c.total << " button " << i;
        EXPECT_EQ(dialog->GetText(1)->mText, std::to_string(c.total) + " %");
        EXPECT_EQ(dialog->GetText(4)->mText, "$ " + std::to_string(c.money));
        mScreen->CloseWinDialog();
        // The closed dialog is deleted before the next case opens its own.
        mApp.ProcessDeferredDeletes();
    }
}

} // namespace
