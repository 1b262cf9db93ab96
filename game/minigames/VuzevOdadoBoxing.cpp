// The boxing game's play: stacking, boxing a finished cake and its flight, the money and the
// special cakes, the lives, the frame step, the end of a game and the answers of its dialogs.
#include "game/minigames/VuzevOdado.h"

#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/StartPlayDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PixelCollision.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>

namespace Kite {

namespace {

// The corner includes x = 526 and x = 579 but begins below y = 500, so a click at y = 500 still
// goes to the belt.
constexpr int kMenuCornerLeft = 526;
constexpr int kMenuCornerRight = 579;
constexpr int kMenuCornerTop = 500;
constexpr int kMoneyPerCake = 1;
constexpr int kMoneyPerWanted = 5;

Player* CurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer();
}

Image* FirstFrame(Dulcetta3HelperLib::ImageObject* object)
{
    // The cast yields null for a null object as well as for one of another type, so callers need
    // only the one null test on the picture.
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

void SetDialogText(DU3Dialog& dialog, int index, const std::string& text)
{
    // A dialog template with fewer texts, or with a null one at this index, is left as it is.
    if (index < dialog.GetTextCount() && dialog.GetText(index) != nullptr)
        dialog.GetText(index)->mText = text;
}

bool IsStandalone()
{
    return LevelManager::Instance()->mGameMode == kGameModeStandaloneMiniGame;
}

} // namespace

// ---- Stacking and boxing ----

bool VuzevOdado::CanStackCakes(Zozu* carried, Zozu* target)
{
    if (carried == nullptr || target == nullptr)
        return false;
    const auto carriedKinds = carried->GetElementKinds();
    const auto targetKinds = target->GetElementKinds();
    const auto carriedNames = carried->GetElementNames();
    const auto targetNames = target->GetElementNames();
    if (carriedKinds.empty() || targetKinds.empty())
        return false;
    // If either side has a single element, only the bottom layers are compared; otherwise the
    // layer and the element above it must both match. Elements from the third on are not looked
    // at, so a taller stack is judged by its lowest two.
    const size_t n = carriedKinds.size() == 1 || targetKinds.size() == 1 ? 1 : 2;
    if (carriedKinds.size() < n || targetKinds.size() < n || carriedNames.size() < n ||
        targetNames.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (carriedKinds[i] != targetKinds[i] || carriedNames[i] != targetNames[i])
            return false;
    // Equal elements are not enough: the bottom one must be a cake layer on both sides.
    return carriedKinds[0] == kZozuLayer && targetKinds[0] == kZozuLayer;
}

void VuzevOdado::MouseButtonDown(int x, int y, int button, int clickCount)
{
    if (mGameOver) {
        if (mCarriedZozu != nullptr)
            ZozuConveyor::MouseButtonDown(x, y, button, clickCount);
        return;
    }
    if (x >= kMenuCornerLeft && x <= kMenuCornerRight && y > kMenuCornerTop)
        return;
    ZozuConveyor::MouseButtonDown(x, y, button, clickCount);
}

bool VuzevOdado::IsCarryingFullZozu()
{
    // A cake on its return flight does not count as carried. After the game is over the answer is
    // false as well, so DropZozu then leaves even a full cake to the conveyor's drop.
    return mCarriedZozu != nullptr && mReturnFlight == nullptr && !mGameOver &&
           mCarriedZozu->CountLayers() == 3;
}

bool VuzevOdado::IsCarriedZozuOverBoxHole()
{
    Dulcetta3HelperLib::ImageObject* hole = NamedObject("ID_IMAGE_BOX_HOLE");
    return mCarriedZozu != nullptr && mReturnFlight == nullptr && hole != nullptr &&
           Dulcetta3HelperLib::CheckPixelCollision(hole, mCarriedZozu);
}

void VuzevOdado::DropZozu(int x, int y)
{
    if (!IsCarriedZozuOverBoxHole() || !IsCarryingFullZozu()) {
        ZozuConveyor::DropZozu(x, y);
        return;
    }
    const auto& entries = GetEntries();
    const auto held = std::find(entries.begin(), entries.end(), mCarriedZozu);
    // The index is taken before EraseEntry, which invalidates the iterator. Putting a null at the
    // same index keeps the places of the other entries. The cake itself lives on, as mCarriedZozu
    // still points to it.
    if (held != entries.end()) {
        // The entry stays on the belt as a hole.
        const int index = static_cast<int>(held - entries.begin());
        Zozu* cake = EraseEntry(index);
        InsertEntry(index, nullptr);
        (void)cake;
    }
    // The flight takes the cake over before the carried pointer is cleared; StepBoxing deletes it
    // when the flight ends.
    mBoxFlights.emplace_back(mCarriedZozu, 0.0f);
    mCarriedZozu = nullptr;
    mReturnFlight.reset();
    mPickedIndex = -1;
    mTargetX = mTargetY = mTargetWidth = mTargetHeight = -1;
    // The reference already shows the null inserted above, so boxing the last piece leaves nothing
    // but nulls. The belt then stops and the start timer gets the restart interval, at least 10
    // ms.
    if (std::none_of(entries.begin(), entries.end(), [](Zozu* cake) { return cake != nullptr; })) {
        mBeltPhase = 0.0f;
        mBeltRunning = false;
        mStartTimer.SetPeriod(static_cast<uint32_t>(std::max(mRestartIntervalMs, 10)));
    }
}

// ---- Scoring and the flights ----

bool VuzevOdado::GiveLifeBack()
{
    Image* picture = FirstFrame(NamedObject("ID_IMAGE_ICON_LIVE"));
    // An empty icon list means the game is lost, so no life comes back then, and there are never
    // more than three.
    if (picture == nullptr || mLifeIcons.empty() || mLifeIcons.size() >= 3)
        return false;
    // The leftmost place no icon holds.
    int x = kFirstLifeX;
    // With icons at 732 and 764, place 0 at x = 700 is free and the loop stops there. The size
    // test above ensures that one of the three places is free.
    for (int place = 0; place < 3; ++place) {
        x = kFirstLifeX + kLifeSpacing * place;
        const bool taken = std::any_of(mLifeIcons.begin(), mLifeIcons.end(),
                                       [x](auto* icon) { return static_cast<int>(icon->mX) == x; });
        if (!taken)
            break;
    }
    auto* icon = new Dulcetta3HelperLib::ImageObjectSingle();
    icon->AddImage(picture);
    icon->SetPosition(x, kLifeY, true);
    mBeltDrawList.Add(icon, kOverlayLayer);
    // LoseLife takes icons from the front, so a life given back is the last of the present ones to
    // go.
    mLifeIcons.push_back(icon);
    return true;
}

void VuzevOdado::AwardPowerUpPoint(int& money)
{
    // Kind 1 is break time and 2 is lightning feet. With both at level 4 or more the kind stays 0,
    // nothing is queued and the cake keeps its ordinary price of 1.
    mAwardedPowerUpKind = 0;
    const bool breakTimeFull = mBreakTime.mLevel >= 4;
    const bool feetFull = mLightningFeet.mLevel >= 4;
    if (!breakTimeFull)
        mAwardedPowerUpKind = feetFull ? 1 : static_cast<uint8_t>(Rand() % 2 + 1);
    else if (!feetFull)
        mAwardedPowerUpKind = 2;
    if (mAwardedPowerUpKind == 1 || mAwardedPowerUpKind == 2) {
        mPowerUpAnimationQueue.push_back(mAwardedPowerUpKind);
        money = kMoneyPerWanted;
    }
}

int VuzevOdado::ScoreBoxedCake(Zozu* cake)
{
    int money = kMoneyPerCake;
    // A layer on top means a cake without frosting. It is never compared with the hole models, so
    // it cannot fill a place.
    if (cake->GetTopElementKind() == kZozuLayer) {
        if (IsSpecialCake(cake->GetTopElementId())) {
            if (IsStandalone())
                GiveLifeBack();
            else
                AwardPowerUpPoint(money);
        }
        return money;
    }
    for (size_t i = 0; i < mHoleModels.size() && i < mBoxedCounts.size(); ++i) {
        // Full holes are passed over, so when two holes want the same cake the second gets it once
        // the first is full. The break below lets one cake fill only one place.
        if (mBoxedCounts[i] >= mHoleCapacities[i] || !mHoleModels[i]->EqualsIfPresent(cake))
            continue;
        ++mBoxedCounts[i];
        money = kMoneyPerWanted;
        mHoleModels[i]->mAnchor = Dulcetta3HelperLib::ScaleManager::ANCHOR_CENTER;
        mHoleModels[i]->StartPulse(1.5f, 75, 3);
        break;
    }
    return money;
}

void VuzevOdado::StepBoxing()
{
    if (mGameOver)
        return;
    // The loop header has no increment: erase already returns the next flight, and the continue
    // after it skips the ++flight at the bottom.
    for (auto flight = mBoxFlights.begin(); flight != mBoxFlights.end();) {
        auto* cake = dynamic_cast<Zozu*>(flight->mObject);
        // A cake is scored on its first step and moves only from the next call on, so its money is
        // counted before it lands.
        if (flight->mState == 0) {
            flight->mState = 1;
            const int money = cake != nullptr ? ScoreBoxedCake(cake) : kMoneyPerCake;
            if (NamedObject("ID_IMAGE_BOX_HOLE") != nullptr)
                SpawnFlyingMoney(745.0f, 480.0f, FormatString("$%d", money), kOverlayLayer, true);
            mLevelHud.AddMoney(static_cast<uint16_t>(money));
            // The net money is read after AddMoney so that it includes this cake. PrepareBelt
            // passes the value, never below 0, to the next batch plan.
            mResultMoney = std::max(mLevelHud.GetNetMoney(), 0);
            mResultEarned = mLevelHud.mMoneyEarned;
        } else {
            // Removing before adding leaves the cake in the list once, at the flight layer,
            // whatever layer it had before.
            mBeltDrawList.Remove(flight->mObject);
            mBeltDrawList.Add(flight->mObject, kFlightLayer);
            // Each timer tick adds 0.05, so a flight takes about 20 ticks.
            if (flight->mProgress < 1.0f && flight->mStepTimer.Tick()) {
                flight->mProgress += 0.05f;
                flight->UpdatePosition();
                if (flight->mProgress >= 1.0f) {
                    SoundCommand("PLAY,SOUND_BOXIT");
                    // The draw list must let go of the cake before the delete, or it would keep a
                    // dangling pointer.
                    mBeltDrawList.Remove(flight->mObject);
                    delete flight->mObject;
                    flight = mBoxFlights.erase(flight);
                    continue;
                }
            }
        }
        ++flight;
    }
    if (AllHolesFull())
        EndTheGame();
}

bool VuzevOdado::AllHolesFull() const
{
    // Without this test a game with no holes would count as won on the first StepBoxing.
    if (mBoxedCounts.empty())
        return false;
    for (size_t i = 0; i < mBoxedCounts.size(); ++i)
        if (mBoxedCounts[i] < mHoleCapacities[i])
            return false;
    return true;
}

void VuzevOdado::EndTheGame()
{
    // This only marks the end and speeds up the belt. Update calls FinishGame later, when the belt
    // is empty and no money is flying.
    mGameOver = true;
    mBeltSpeed = kGameOverSpeed;
}

// ---- Lives ----

void VuzevOdado::OnZozuReachesEnd()
{
    LoseLife();
}

void VuzevOdado::LoseLife()
{
    // Pieces can still reach the end after the last life is gone; they cost nothing more.
    if (mLifeIcons.empty())
        return;
    Dulcetta3HelperLib::ImageObjectSingle* icon = mLifeIcons.front();
    mLifeIcons.pop_front();
    mBeltDrawList.Remove(icon);
    delete icon;
    SoundCommand("PLAY,SOUND_MG_LIVE,ITER");
    if (mLifeIcons.empty())
        EndTheGame();
}

// ---- The frame step ----

bool VuzevOdado::AnyDialogOpen()
{
    // The first-time and quit dialogs are not in this list because Update tests them before
    // anything else.
    for (const DialogHandle* dialog :
         {&mWinDialog, &mStartDialog, &mLoseDialog, &mMenuDialog, &mOptionsDialog, &mInfoDialog})
        if (*dialog)
            return true;
    return mSharedDialogs[SAVE_SLOTS_DIALOG] || mSharedDialogs[SAVE_AND_EXIT_DIALOG];
}

void VuzevOdado::Update()
{
    if (mFirstTimeDialog || mSharedDialogs[QUIT_DIALOG])
        return;
    // Pop-ups come before the deferred win, so the win dialog opens only on a frame that has no
    // trophy left to show.
    if (ShowNextTrophyPopup()) {
        MarkDirty();
        return;
    }
    if (mDeferredWin) {
        mDeferredWin = false;
        ShowWinDialog();
    }
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (AnyDialogOpen() || !active || !mScreenActive)
        return;
    if (mTransition != nullptr || mFadeOut != nullptr) {
        MarkDirty();
        return;
    }
    if (!mStartDialogShown) {
        ShowStartDialog();
        mStartDialogShown = true;
    }
    UpdateScene(mViewport);
    // UpdateScene can retire the screen, and then nothing below may run.
    if (mRetired)
        return;
    mBeltDrawList.UpdateAll(mViewport);
    RemoveFinishedPuff();
    StepPowerUpAnimation();
    mBreakTime.Step(mViewport);
    mLightningFeet.Step(mViewport);
    ZozuConveyor::Update();
    if (mRoomForNextCake)
        SetOvenOpen(false);
    StepBoxing();
    StartNextPowerUpAnimation(false);
    // The box lights up for 20 of every 50 updates, counts 0 to 19, while a full cake is carried.
    if (auto* highlight = NamedObject("ID_IMAGE_BOX_HL"))
        highlight->mVisible =
            mCarriedZozu != nullptr && IsCarryingFullZozu() && mUpdateCount % 50 < 20;
    // Finished money is removed only at the end of the frame, so the game finishes on a later
    // frame than the one that clears the last of it. mFinished keeps this to a single call.
    if (mGameOver && !mFinished && GetEntryCount() == 0 && mFlyingMoney.empty())
        FinishGame();
    MarkDirty();
    RemoveFinishedFlyingMoney();
}

void VuzevOdado::StepPowerUpAnimation()
{
    if (mPowerUpAnimation == nullptr || !mPowerUpAnimation->TakeFinished())
        return;
    // The animation leaves the draw list before reset frees it.
    if (mDrawList.Contains(mPowerUpAnimation.get()))
        mDrawList.Remove(mPowerUpAnimation.get());
    mPowerUpAnimation.reset();
    mBreakTime.Compose(mBreakTime.mPartsShown);
    mLightningFeet.Compose(mLightningFeet.mPartsShown);
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    const char* name = nullptr;
    const char* picture = nullptr;
    // The flag is cleared and saved before the dialog is built, so each kind of help comes up once
    // per player.
    if (mAwardedPowerUpKind == 1 && player->firstBreakTime) {
        player->firstBreakTime = false;
        name = "BREAKTIME";
        picture = "ID_IMAGE_PUP_ICON_TIME";
    } else if (mAwardedPowerUpKind == 2 && player->firstLightningFeet) {
        player->firstLightningFeet = false;
        name = "LIGHTFEET";
        picture = "ID_IMAGE_PUP_ICON_FEET";
    }
    if (name == nullptr)
        return;
    PlayerManager::Instance()->Save();
    ShowInfoDialog(false);
    DU3Dialog* dialog = mInfoDialog.Get();
    if (dialog == nullptr)
        return;
    if (Image* image = FirstFrame(NamedObject(picture)))
        dialog->SetImage(0, image);
    TextManager* texts = TextManager::Instance();
    SetDialogText(*dialog, 0, texts->GetText(std::string("ID_TEXT__POWERUP_NAME_") + name));
    SetDialogText(*dialog, 1, texts->GetText(std::string("ID_TEXT__POWERUP_NAME_DESC_") + name));
    dialog->Show();
}

// ---- The end of a game ----

void VuzevOdado::FinishGame()
{
    // The holes decide, not the lives: pieces that run off the belt after a win may take the
    // remaining icons, and the game still counts as won.
    if (AllHolesFull()) {
        LevelManager* levels = LevelManager::Instance();
        if (IsStandalone() && levels->IsLastSubLevel()) {
            AwardTrophy("MiniGameSucceed", 2);
            PlayerManager* players = PlayerManager::Instance();
            if (Player* player = CurrentPlayer()) {
                // The points are set from the value at load, not added to, so 300 at load and 42
                // earned give 342 however often this runs.
                player->points = mPlayerPointsAtLoad + mResultEarned;
                players->SubmitLocalScore();
            }
            players->Save();
            const int rank = players->IsHighScore();
            // Rank 0 earns the trophy and also opens the high scores, as does every other rank
            // except -1.
            if (rank == 0)
                AwardTrophy("HighScore", 3);
            if (rank != -1)
                players->SetShowHighScores(true);
        }
        // This test follows the awards above, which may have queued a pop-up. Update then opens
        // the win dialog once the pop-ups are done.
        if (!mTrophyQueue.empty() || mTrophyPopup != nullptr)
            mDeferredWin = true;
        else
            ShowWinDialog();
    } else {
        ShowLoseDialog();
    }
    SoundCommand("STOP,SOUND_CONVEYOR");
    mFinished = true;
}

void VuzevOdado::ShowStartDialog()
{
    if (mStartDialog || mStartTemplate == nullptr)
        return;
    auto* dialog = new StartPlayDialog(this);
    dialog->BuildFromTemplate(*mStartTemplate);
    mStartDialog = DialogHandle(dialog);
    LevelManager* levels = LevelManager::Instance();
    const SubLevel* day = levels->mCurrentSubLevel;
    const int number = day != nullptr ? levels->GetCurrentSubLevelNumber() : -1;
    // Stand-alone numbers are shifted down by 17, so 18 shows as 1; otherwise the number goes up
    // by one, so 0 shows as 1.
    const int shown = IsStandalone() ? number - 17 : number + 1;
    SetDialogText(*dialog, 1, std::to_string(shown));
    SetDialogText(*dialog, 2, std::to_string(shown));
    dialog->Show();
}

void VuzevOdado::OnDialogButton(int dialogId, int buttonId)
{
    switch (dialogId) {
    case kFirstTimeDialogId:
        CloseDialog(mFirstTimeDialog);
        break;
    case WIN_DIALOG_ID:
        AnswerWinDialog(buttonId, &Player::vuzevOdadoWon, kScreenVuzevOdado, mLevelWon);
        // The win dialog is fully answered here, while the other ids, the first-time dialog
        // included, go on to AnswerRoundDialog.
        return;
    default:
        break;
    }
    AnswerRoundDialog(dialogId, buttonId, kScreenVuzevOdado);
}

} // namespace Kite
