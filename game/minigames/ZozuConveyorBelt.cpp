// The belt of the conveyor: its step along the path, its start and restart, the update that
// ends a return flight and closes the holes, and the puffs where cakes leave the scenery.
#include "game/minigames/ZozuConveyor.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Zozu.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>
#include <cstdint>

namespace Kite {

namespace {

int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

void ZozuConveyor::PrepareBelt()
{
    mAllowedCakeIds.clear();
    mAllowedFrostingIds.clear();
}

int ZozuConveyor::GetBeltLayer(int x, int y)
{
    (void)x;
    (void)y;
    return 0;
}

int ZozuConveyor::GetBeltDropOffset(int y)
{
    (void)y;
    return 0;
}

void ZozuConveyor::SpawnPuff(int x, int y, int layer)
{
    if (mPuffs.size() >= kPuffLimit)
        return;
    auto puff = std::make_shared<Dulcetta3HelperLib::ImageObjectCompound>();
    puff->LoadFromXml(kPuffFile);
    mPuffs.push_back(puff);
    puff->SetPosition(x, y, true);
    puff->Play(false);
    mBeltDrawList.Add(puff.get(), static_cast<uint16_t>(layer));
}

void ZozuConveyor::RemoveFinishedPuff()
{
    const auto finished = std::find_if(mPuffs.begin(), mPuffs.end(),
                                       [](const auto& puff) { return !puff->IsRunning(); });
    if (finished == mPuffs.end())
        return;
    mBeltDrawList.Remove(finished->get());
    mPuffs.erase(finished);
}

void ZozuConveyor::AdvanceBelt(float steps)
{
    const float advance = mBeltSpeed * kAdvancePerUpdate;
    const float newest = mBeltPhase - static_cast<float>(GetEntryCount()) * kSpacing;
    mRoomForNextCake = newest >= kSpacing;
    int moved = 0;
    // Set by the nearest hole behind the entries visited after it in this step.
    float holeShift = 0.0f;
    // From the newest to the oldest; a hook may change the belt, so the count is read anew.
    for (int k = 0; k < GetEntryCount(); ++k) {
        const int count = GetEntryCount();
        const int i = count - 1 - k;
        const float t = newest + static_cast<float>(k) * kSpacing;
        const bool picked = i == mPickedIndex;
        const bool onPath = t >= 0.0f && t <= 1.0f;
        Zozu* cake = mBeltEntries[i];
        if (picked) {
            // A carried cake flies back to the place its entry has now.
            const auto point = mBeltPath.GetPoint(onPath ? t : 1.0f);
            mTargetX = Trunc(point.mX) - mTargetWidth / 2;
            mTargetY = Trunc(point.mY) - mTargetHeight;
        }
        if (cake != nullptr && !picked && onPath) {
            const float entry = t < kEntryZone ? -(kEntryZone - t) * kCatchUpFactor : 0.0f;
            const float ahead = t + advance;
            const float end = ahead >= 1.0f ? -(ahead - 1.0f) * kEndFactor : 0.0f;
            if (i + 2 < count && mBeltEntries[i + 1] == nullptr &&
                mEntryStates[i + 1] < kHoleAgeLimit) {
                ++mEntryStates[i + 1];
                holeShift = -static_cast<float>(mEntryStates[i + 1]) * kHoleStep;
            }
            const float u = std::max(t + holeShift + entry + end, 0.0f);
            const auto point = mBeltPath.GetPoint(u);
            const int drop = GetBeltDropOffset(Trunc(point.mY));
            cake->SetPosition(point.mX - static_cast<float>(cake->GetWidth() / 2),
                              point.mY - static_cast<float>(cake->GetHeight() - drop), true);
            const int32_t oldLayer = mBeltDrawList.GetLayer(cake);
            const int newLayer = GetBeltLayer(Trunc(point.mX), Trunc(point.mY));
            mBeltDrawList.Add(cake, static_cast<uint16_t>(newLayer));
            if (oldLayer == 2 && newLayer == 4)
                SpawnPuff(kPuffX, kPuffY, kPuffLayer);
            ++moved;
        } else {
            if (cake != nullptr && !picked && !onPath) {
                const auto stacked = std::find(mStackedEntries.begin(), mStackedEntries.end(), i);
                if (stacked != mStackedEntries.end())
                    mStackedEntries.erase(stacked);
            }
            if (cake != nullptr)
                mBeltDrawList.Remove(cake);
            if (mCarriedZozu == nullptr && cake != nullptr && picked && t >= 1.0f) {
                delete cake;
                mBeltEntries[i] = nullptr;
                cake = nullptr;
            }
        }
        // Each entry reaches the end once, in the first step whose next one would take it
        // there, however far the frame's step carried it: one call per piece at any refresh
        // rate. A carried cake's entry is only marked.
        if (i < GetEntryCount() && mEndMarks[i] == 0 && t + advance >= 1.0f) {
            mEndMarks[i] = 1;
            if (cake != nullptr && !picked)
                OnZozuReachesEnd();
        }
    }
    if (moved == 0 && mBeltPhase >= 1.0f) {
        // The belt has run empty: it waits for its restart.
        mBeltPhase = 0.0f;
        mBeltRunning = false;
        mStartTimer.SetPeriod(static_cast<uint32_t>(std::max(mRestartIntervalMs, 10)));
    }
    mBeltPhase += advance * steps;
}

bool ZozuConveyor::BeltMayMove() const
{
    if (mFirstTimeDialog || mSharedDialogs[QUIT_DIALOG] || mSharedDialogs[SAVE_SLOTS_DIALOG])
        return false;
    for (const DialogHandle* dialog :
         {&mWinDialog, &mLoseDialog, &mStartDialog, &mMenuDialog, &mInfoDialog, &mOptionsDialog})
        if (*dialog)
            return false;
    const bool active = gApplication == nullptr || gApplication->mActive;
    return active && mScreenActive && mTransition == nullptr && mBeltRunning;
}

void ZozuConveyor::UpdateSmooth(float fraction)
{
    if (BeltMayMove())
        AdvanceBelt(fraction);
}

void ZozuConveyor::Update()
{
    if (mReturnFlight != nullptr && mReturnFlight->TakeEndEvent())
        mPickedIndex = -1;
    if (mReturnFlight != nullptr && mReturnFlight->IsFinished())
        EndReturnFlight();
    if (!mBeltRunning && mStartTimer.Tick()) {
        PrepareBelt();
        AdvanceBelt(1.0f);
        mBeltRunning = true;
    }
    if (mCarriedZozu != nullptr)
        mCarriedZozu->Update(mViewport);
    EraseMarkedHoles();
}

void ZozuConveyor::EndReturnFlight()
{
    mBeltDrawList.Remove(mReturnFlight.get());
    mReturnFlight.reset();
    if (!IsBeltEntry(mCarriedZozu))
        delete mCarriedZozu;
    mCarriedZozu = nullptr;
    mTargetX = -1;
    mTargetY = -1;
    mTargetWidth = -1;
    mTargetHeight = -1;
    mPickedIndex = -1;
    SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
}

void ZozuConveyor::EraseMarkedHoles()
{
    for (int i = 0; i < GetEntryCount();) {
        if (mEntryStates[i] != kEraseMark) {
            ++i;
            continue;
        }
        // Only a hole ages to the mark; a cake found there anyway is not lost.
        if (Zozu* cake = EraseEntry(i); cake != nullptr && cake != mCarriedZozu) {
            mBeltDrawList.Remove(cake);
            delete cake;
        }
        mBeltPhase -= kSpacing;
    }
}

} // namespace Kite
