// The boxing game's belt: the batches the oven releases, the oven's door and light, and the
// depth and drop of a piece along the winding belt.
#include "game/minigames/VuzevOdado.h"

#include "framework/app/Random.h"
#include "game/customers/Zozu.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>

namespace Kite {

namespace {

// SetOvenOpen takes the door's state from its current animation: 0 stands for open or opening, 1
// for closed or closing.
constexpr int kOpenAnimation = 0;
constexpr int kCloseAnimation = 1;
constexpr int kDoorFrameMs = 100;

// Cuts the list down to `length` entries, each removal at a random index.
template <typename T> void CutTo(std::vector<T>& list, int length)
{
    // A negative length counts as 0 and empties the list. The body runs only while the list is
    // longer than that, so the modulo never sees a size of 0.
    while (static_cast<int>(list.size()) > std::max(length, 0))
        list.erase(list.begin() + Rand() % static_cast<int>(list.size()));
}

} // namespace

void VuzevOdado::PrepareBelt()
{
    DeleteBeltCakes();
    // The belt is cleared even after the game is over, since Update waits for an entry count of 0
    // before it calls FinishGame.
    if (mGameOver)
        return;
    mBeltPhase = 0.0f;
    mPickedIndex = -1;
    mTargetX = mTargetY = mTargetWidth = mTargetHeight = -1;

    BatchPlanInput input;
    input.mSetsPerBatch = mSetsPerBatch;
    std::vector<std::pair<int, int>> matching;
    for (size_t i = 0; i < mHoleCapacities.size() && i < mHoleCombinations.size(); ++i) {
        const int wanted = mHoleCapacities[i] - mBoxedCounts[i];
        if (wanted <= 0)
            continue;
        ++input.mOpenHoles;
        input.mNeeded += wanted;
        matching.push_back(mCombinations[mHoleCombinations[i]]);
    }
    input.mSpecialsLeft = mSpecialCakesLeft;
    input.mSuperGoal = mSuperGoal;
    input.mNetMoney = mResultMoney;
    input.mCombinations = static_cast<int>(mCombinations.size());
    const BatchCounts counts = PlanBatchCounts(input);
    mSpecialCakesLeft = counts.mSpecialsLeft;

    std::vector<int> specials = mSpecialCakeIds;
    CutTo(specials, counts.mSpecials);
    // With fewer special cakes than sets asked for, ids repeat from the start of the list: one id
    // and two sets give that id twice. An empty list leaves no special sets.
    for (size_t j = 0;
         static_cast<int>(specials.size()) < counts.mSpecials && !mSpecialCakeIds.empty(); ++j)
        specials.push_back(mSpecialCakeIds[j % mSpecialCakeIds.size()]);
    CutTo(matching, counts.mMatching);
    std::vector<int> randomIndexes;
    // Indexes are cut down rather than drawn, so no index comes up twice; a random set may still
    // repeat a matching one.
    for (int i = 0; i < static_cast<int>(mCombinations.size()); ++i)
        randomIndexes.push_back(i);
    CutTo(randomIndexes, counts.mRandom);
    std::vector<std::pair<int, int>> random;
    for (int index : randomIndexes)
        random.push_back(mCombinations[index]);
    std::vector<std::pair<int, int>> special;
    // The -1 is never used as a frosting, because AddPieces skips AddFrosting for these sets.
    for (int id : specials)
        special.emplace_back(id, -1);

    AddPieces(random, true);
    AddPieces(matching, true);
    AddPieces(special, false);
    SetOvenOpen(true);
}

void VuzevOdado::AddPieces(const std::vector<std::pair<int, int>>& sets, bool frosted)
{
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto& [cake, frosting] : sets) {
            auto* piece = new Zozu(cake, 0, 0);
            if (frosted)
                piece->AddFrosting(frosting);
            piece->mHalfSize = true;
            // The index runs from 0 to count - 1, so a later piece goes in front of an existing
            // one and the first piece inserted stays last.
            const int count = GetEntryCount();
            InsertEntry(count > 0 ? Rand() % count : 0, piece);
        }
    }
}

void VuzevOdado::SetOvenOpen(bool open)
{
    if (mOvenDoor == nullptr)
        return;
    if (mOvenLight != nullptr) {
        if (open && !mOvenLight->mPlaying) {
            mOvenLight->mFrame = 0;
            mOvenLight->Play(false);
        } else if (!open && mOvenLight->mPlaying)
            mOvenLight->Stop();
    }
    const int from = open ? kCloseAnimation : kOpenAnimation;
    const int to = open ? kOpenAnimation : kCloseAnimation;
    // A call for the state the door is already in ends here, so Update can ask for closing on
    // frame after frame without restarting the animation.
    if (mOvenDoor->mCurrentAnimation != from)
        return;
    // Both values are read before SetAnimation and StopAndRewind change them; they decide whether
    // a half-moved door turns back from where it stands.
    const bool wasPlaying = mOvenDoor->mPlaying;
    const int frame = mOvenDoor->mFrame;
    mOvenDoor->SetAnimation(to);
    mOvenDoor->StopAndRewind();
    mOvenDoor->mFrameTimeMs = kDoorFrameMs;
    mOvenDoor->mRewindAtEnd = false;
    if (!wasPlaying) {
        mOvenDoor->Play(false);
        return;
    }
    // The same picture in the other direction: frame f of one is frame 3 - f of the other.
    if (frame >= 0 && frame <= 2 && mOvenDoor->GetFrameCount() > 3 - frame)
        mOvenDoor->mFrame = 3 - frame;
    mOvenDoor->Play(true);
}

int VuzevOdado::GetBeltLayer(int x, int y)
{
    if (x >= 101 && x <= 179 && y >= 291 && y <= 329)
        return 2;
    if (x > 620 && y > 538)
        return 1;
    return 4;
}

int VuzevOdado::GetBeltDropOffset(int y)
{
    struct Step
    {
        int mFromY;
        int mShift;
    };
    static const Step kChute[] = {{574, 73}, {569, 62}, {564, 52}, {559, 34},
                                  {554, 24}, {549, 18}, {546, 14}, {543, 8}};
    // The rows fall in y and the first match wins: y = 560 passes 574, 569 and 564 and returns 34
    // from the row at 559. In rising order, every y from 543 on would return 8.
    for (const Step& step : kChute)
        if (y >= step.mFromY)
            return step.mShift;
    return 0;
}

} // namespace Kite
