// The serving game's play: the hand, the trash, serving a stacked cake and its pay, the lives,
// the power-up awards, the cuckoo, the end of the game and the answers to its dialogs.
#include "game/minigames/RoruzEVeda.h"

#include "framework/app/Random.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/SORDialog.h"
#include "game/dialogs/UText.h"
#include "game/minigames/ServingGameCustomers.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PixelCollision.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kFirstTimeDialogId = 2302;
constexpr int kTemplateDialogId = 2001;
constexpr int kMainMenu = 0;
constexpr int kOutlineThickness = 12;
constexpr uint32_t kServedFadeMs = 100;
constexpr int kLifeSlots[] = {700, 732, 764};
const char* const kCuckooFile = "Resources/Other/cuckoo.xml";

int Trunc(float value)
{
    return static_cast<int>(value);
}

// Null without a manager or without a current player; callers must check.
Player* CurrentPlayer()
{
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->GetCurrentPlayer() : nullptr;
}

// A cake's opaque box on the screen; false when nothing of it is opaque.
bool OpaqueBox(Zozu& cake, Rect& box)
{
    const Dulcetta3HelperLib::OpaqueBounds bounds = cake.GetOpaqueBounds();
    if (bounds.mLeft < 0 || bounds.mTop < 0 || bounds.mRight < 0 || bounds.mBottom < 0)
        return false;
    // The bounds name the first and last opaque pixel, hence the + 1: left 10 and right 19 make a
    // box 10 wide.
    box = Rect(Trunc(cake.mX) + bounds.mLeft, Trunc(cake.mY) + bounds.mTop,
               bounds.mRight - bounds.mLeft + 1, bounds.mBottom - bounds.mTop + 1);
    return true;
}

// Two boxes meet when the span around both is no longer than their sizes added, on each axis.
// Widths of 10 at x = 0 and x = 10 span 20 and touch; at x = 0 and x = 11 they span 21 and do not.
bool Touch(const Rect& a, const Rect& b)
{
    const int left = std::min(a.mX, b.mX);
    const int top = std::min(a.mY, b.mY);
    const int right = std::max(a.mX + a.mWidth, b.mX + b.mWidth);
    const int bottom = std::max(a.mY + a.mHeight, b.mY + b.mHeight);
    return right - left <= a.mWidth + b.mWidth && bottom - top <= a.mHeight + b.mHeight;
}

} // namespace

bool RoruzEVeda::IsFading(const Zozu* cake)
{
    return cake != nullptr && cake->mFadingOut;
}

// ---- The hand ----

void RoruzEVeda::PickUpZozu(int x, int y)
{
    // The hand holds one cake at a time, and nothing can be taken while another is flying back or
    // the belt stands still.
    if (!mBeltRunning || mCarriedZozu != nullptr || mReturnFlight != nullptr)
        return;
    for (int i = 0; i < GetEntryCount(); ++i) {
        Zozu* cake = GetEntries()[i];
        // A served cake fading away is no longer the player's.
        if (!IsOnShow(cake) || IsFading(cake) || !cake->HitTestPixel(x, y, 0, -1))
            continue;
        cake->mDraggable = true;
        cake->StartDrag(x, y);
        cake->CreateOutlineImage(255, 255, 255, 255, kOutlineThickness);
        cake->mOutlineAlways = true;
        // AdvanceBelt no longer reaches the cake once its slot is null, so it has to leave the
        // belt's list here.
        mBeltDrawList.Remove(cake);
        // The slot stays on the belt as a gap; nothing ever flies back into it.
        EraseEntry(i);
        // The null keeps the index of each slot behind it, on which the cakes' places and
        // mStackedEntries depend. If the cake taken was a stacked one, its index now finds null
        // and ServeStackedCakes drops it.
        InsertEntry(i, nullptr);
        mCarriedZozu = cake;
        mPickedIndex = -1;
        SoundCommand("PLAY,SOUND_ZOZU_PICKUP,ITER");
        return;
    }
}

void RoruzEVeda::DropZozu(int x, int y)
{
    (void)x;
    (void)y;
    if (mCarriedZozu == nullptr || mReturnFlight != nullptr)
        return;
    mCarriedZozu->mOutlineAlways = false;
    Rect carried;
    if (!OpaqueBox(*mCarriedZozu, carried))
        return;
    int target = -1;
    // The target is found from the carried cake's opaque box, not from the mouse position. Later
    // matches overwrite earlier ones, so of several touched cakes the rearmost on the belt is
    // taken.
    for (int i = 0; i < GetEntryCount(); ++i) {
        Zozu* cake = GetEntries()[i];
        Rect box;
        if (IsOnShow(cake) && !IsFading(cake) && OpaqueBox(*cake, box) && Touch(carried, box))
            target = i;
    }
    if (target < 0)
        return;
    Zozu* onto = GetEntries()[target];
    // When the two cannot be stacked, the cake simply stays in the hand.
    if (!CanStackCakes(mCarriedZozu, onto) || !mCarriedZozu->StackOnto(*onto, false))
        return;
    // The belt cake now stands for both, so the carried object is deleted. The slot's index is
    // noted below for ServeStackedCakes.
    delete mCarriedZozu;
    mCarriedZozu = nullptr;
    SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
    mStackedEntries.push_back(target);
}

bool RoruzEVeda::ThrowIntoTrash()
{
    if (mCarriedZozu == nullptr || mTrash == nullptr ||
        !Dulcetta3HelperLib::CheckPixelCollision(mCarriedZozu, mTrash.get()))
        return false;
    SoundCommand("PLAY,SOUND_TRASH");
    // The lid opens and closes again, as for a treat thrown away in the shop.
    mTrash->elapsed = 0;
    mTrash->working = true;
    delete mCarriedZozu;
    mCarriedZozu = nullptr;
    return true;
}

void RoruzEVeda::MouseButtonDown(int x, int y, int button, int clickCount)
{
    // The trash is tried first, so that the press that throws a cake away is not also handled as a
    // press on the belt.
    if (!ThrowIntoTrash())
        ZozuConveyor::MouseButtonDown(x, y, button, clickCount);
    // This runs on each press, so a stacked cake that nobody wanted earlier is offered again and
    // may suit a customer who has come since.
    ServeStackedCakes();
}

void RoruzEVeda::ServeStackedCakes()
{
    // The index moves on only when an entry is kept. With entries 2 and 5, serving 2 erases it and
    // 5 slides into position 0, which the next pass must look at.
    for (size_t n = 0; n < mStackedEntries.size();) {
        const int index = mStackedEntries[n];
        Zozu* cake = index >= 0 && index < GetEntryCount() ? GetEntries()[index] : nullptr;
        if (cake == nullptr) {
            mStackedEntries.erase(mStackedEntries.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        if (!ServeZozu(cake)) {
            ++n;
            continue;
        }
        // The served cake keeps its slot while it fades. The fading flag keeps PickUpZozu and
        // DropZozu from using it, and erasing its index keeps it from being paid twice.
        cake->SetFadeSpeed(kServedFadeMs);
        cake->mFadingOut = true;
        cake->mFadingIn = false;
        cake->mFadeTimer.mCounter = 0;
        mStackedEntries.erase(mStackedEntries.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

// ---- Serving and lives ----

bool RoruzEVeda::ServeZozu(Zozu* cake)
{
    int hearts = 0;
    Point centre;
    bool heartLost = false;
    // A refusal returns before any money, life or power-up is given, and the cake stays in the
    // list of stacked cakes.
    if (!mCustomers->OfferTreat(cake, &hearts, &centre, &heartLost))
        return false;
    mLevelHud.AddMoney(kServePay);
    if (hearts > 1) {
        const int bonus = heartLost ? 0 : kPatientBonus;
        if (!heartLost) {
            const bool standalone =
                LevelManager::Instance()->mGameMode == kGameModeStandaloneMiniGame;
            if (standalone) {
                // Only one or two lives are topped up: three is full, and a player with none left
                // gets none back. The new icon takes the first free place from the left but goes
                // to the back of the queue, so LoseLife takes the older ones first.
                if (GetLives() >= 1 && GetLives() <= 2)
                    for (const int x : kLifeSlots) {
                        const bool taken =
                            std::any_of(mLifeIcons.begin(), mLifeIcons.end(),
                                        [x](const auto& icon) { return Trunc(icon->mX) == x; });
                        if (!taken) {
                            AddLifeIcon(x);
                            break;
                        }
                    }
            } else {
                mAwardedPowerUp = 0;
                // A power-up has room below level 4. Award 1 is break time and 2 is lightning
                // feet; with room for both, chance decides, and with room for neither the award
                // stays 0 and nothing is queued.
                const bool breakRoom = mBreakTime.mLevel < 4;
                const bool feetRoom = mLightningFeet.mLevel < 4;
                if (breakRoom && feetRoom)
                    mAwardedPowerUp = static_cast<uint8_t>(Rand() % 2 + 1);
                else if (breakRoom)
                    mAwardedPowerUp = 1;
                else if (feetRoom)
                    mAwardedPowerUp = 2;
                if (mAwardedPowerUp != 0)
                    mPowerUpAnimationQueue.push_back(mAwardedPowerUp);
            }
        }
        // Three hearts with none lost pay 5 + 2 + 5 = 12, and the text's 4 + 3 + 5 shows the same
        // sum. With one heart or fewer just the basic 5 is paid, without flying money.
        mLevelHud.AddMoney(static_cast<uint16_t>(hearts - 1 + bonus));
        SpawnFlyingMoney(static_cast<float>(centre.mX), static_cast<float>(centre.mY),
                         FormatString("$%d", 4 + hearts + bonus), kTopLayer, true);
    }
    RefreshMoneyCopies();
    return true;
}

void RoruzEVeda::LoseLife(const Point& at)
{
    SpawnFlyingMoney(static_cast<float>(at.mX), static_cast<float>(at.mY),
                     FormatString("-$%d", kLifeCost), kTopLayer, true);
    mLevelHud.SubtractMoney(kLifeCost);
    RefreshMoneyCopies();
    // The money is taken even when no life is left. Running out of lives does not end the round
    // here; CheckEndOfGame counts lives only for the bonus.
    if (mLifeIcons.empty())
        return;
    // The draw list holds a plain pointer, so the icon must leave it before pop_front destroys the
    // icon.
    mBeltDrawList.Remove(mLifeIcons.front().get());
    mLifeIcons.pop_front();
    SoundCommand("PLAY,SOUND_MG_LIVE,ITER");
}

// These copies do not follow the head-up display by themselves, so this has to be called after
// each change of money.
void RoruzEVeda::RefreshMoneyCopies()
{
    mResultMoney = mLevelHud.GetNetMoney();
    mResultEarned = mLevelHud.mMoneyEarned;
}

// ---- Power-ups ----

void RoruzEVeda::FinishPowerUp()
{
    if (mPowerUpAnimation == nullptr || !mPowerUpAnimation->TakeFinished())
        return;
    // The animation leaves the draw list before it is destroyed, or the list would keep a dead
    // pointer.
    mDrawList.Remove(mPowerUpAnimation.get());
    mPowerUpAnimation.reset();
    mBreakTime.Compose(mBreakTime.mPartsShown);
    mLightningFeet.Compose(mLightningFeet.mPartsShown);
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    // The explanation appears only for a player's first award of that kind. The flag is cleared
    // and saved before the dialog is opened, so a missing dialog does not bring the explanation
    // back.
    const bool breakTime = mAwardedPowerUp == 1 && player->firstBreakTime;
    const bool feet = mAwardedPowerUp == 2 && player->firstLightningFeet;
    if (!breakTime && !feet)
        return;
    (breakTime ? player->firstBreakTime : player->firstLightningFeet) = false;
    PlayerManager::Instance()->Save();
    ShowInfoDialog(false);
    DU3Dialog* info = mInfoDialog.Get();
    if (info == nullptr)
        return;
    const std::string name = breakTime ? "BREAKTIME" : "LIGHTFEET";
    TextManager* texts = TextManager::Instance();
    if (info->GetTextCount() > 0)
        info->GetText(0)->mText = texts->GetText("ID_TEXT__POWERUP_NAME_" + name);
    if (info->GetTextCount() > 1)
        info->GetText(1)->mText = texts->GetText("ID_TEXT__POWERUP_NAME_DESC_" + name);
    const auto icon =
        mNamedObjects.find(breakTime ? "ID_IMAGE_PUP_ICON_TIME" : "ID_IMAGE_PUP_ICON_FEET");
    if (icon != mNamedObjects.end())
        if (auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(icon->second.get()))
            info->SetImage(0, single->GetFrameImage(0, 0));
    info->Show();
}

// ---- The cuckoo and the end of the game ----

void RoruzEVeda::UpdateCuckoo()
{
    // The cuckoo comes once in the window from 10 down to 7 seconds. It stays until CheckEndOfGame
    // removes it at zero, when the test for time left keeps another from being made.
    const int left = mLevelHud.mSecondsLeft;
    if (left <= 0 || mClock == nullptr || mCuckoo != nullptr || left < 7 || left > 10)
        return;
    auto cuckoo = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
    cuckoo->LoadFromXml(kCuckooFile);
    cuckoo->SetPosition(mClock->mX, mClock->mY, true);
    // As a 16-bit layer, -1 becomes 65535.
    cuckoo->Play(false);
    // The clock is in the belt's list: this list answers -1 for it, the automatic layer.
    const auto layer = static_cast<uint16_t>(mDrawList.GetLayer(mClock.get()));
    mCuckoo = std::move(cuckoo);
    mDrawList.Add(mCuckoo.get(), layer);
}

void RoruzEVeda::CheckEndOfGame()
{
    if (mLevelHud.mSecondsLeft > 0 || mFadeOut != nullptr || mLevelWon)
        return;
    if (mClock != nullptr && mCuckoo != nullptr) {
        mDrawList.Remove(mCuckoo.get());
        mCuckoo.reset();
    }
    // Arrivals are stopped before the floor is counted, so that it can empty. The end then waits
    // for the last customer, for AdvanceBelt to stop the belt and for the flying money to finish.
    mCustomers->HoldArrivals();
    if (mCustomers->FloorCount() > 0 || mBeltRunning || !mFlyingMoney.empty())
        return;
    // The goal is tested before the lives are paid out: 95 net against a goal of 100 loses even
    // with two lives left, while exactly 100 wins.
    if (mLevelHud.GetNetMoney() < mLevelHud.mGoal) {
        if (!mLoseDialog)
            ShowLoseDialog();
        return;
    }
    // Set before the bonus is paid, this flag makes later calls return at the top, so the bonus,
    // trophies and score are given once. Three lives add 15.
    mLevelWon = true;
    const int bonus = GetLives() * kLifeCost;
    if (bonus > 0)
        mLevelHud.AddMoney(static_cast<uint16_t>(bonus));
    RefreshMoneyCopies();
    LevelManager* levels = LevelManager::Instance();
    if (levels->mGameMode == kGameModeStandaloneMiniGame && levels->IsLastSubLevel()) {
        AwardTrophy("MiniGameSucceed", 0);
        PlayerManager* players = PlayerManager::Instance();
        // The points are set from the value at loading plus the money earned, not the net money,
        // so amounts lost to leaving customers do not lower them.
        if (Player* player = CurrentPlayer())
            player->points = mPlayerPointsAtLoad + mLevelHud.mMoneyEarned;
        players->SubmitLocalScore();
        players->Save();
        // The rank is asked for after the score is submitted. Rank 0 earns the trophy, and
        // anything but -1 has the high scores shown.
        const int rank = players->IsHighScore();
        if (rank == 0)
            AwardTrophy("HighScore", 1);
        if (rank != -1)
            players->SetShowHighScores(true);
    }
    if (!mTrophyQueue.empty() || mTrophyPopup != nullptr)
        mDeferredWin = true;
    else
        ShowWinDialog();
}

void RoruzEVeda::OnButtonReleased(int buttonId)
{
    // The menu stays shut while a cake is in the hand.
    if (buttonId == 0 && mCarriedZozu == nullptr)
        ShowMenuDialog();
}

// ---- Dialogs ----

void RoruzEVeda::OnDialogButton(int dialogId, int buttonId)
{
    // Cases that break go on to AnswerRoundDialog below, as unknown dialogs do; the template and
    // win dialogs return because they are fully answered here.
    switch (dialogId) {
    case kFirstTimeDialogId:
        if (DU3Dialog* dialog = mFirstTimeDialog.Get())
            dialog->Close();
        mFirstTimeDialog.Reset();
        break;
    case kTemplateDialogId:
        if (buttonId == 0) {
            CloseTemplateDialog(kTemplateDialogId);
            ScreenManager::Instance()->RequestScreen(kMainMenu);
        } else if (buttonId == 1) {
            CloseTemplateDialog(kTemplateDialogId);
        }
        return;
    case SORDialog::kId:
        AnswerSORDialog(buttonId);
        break;
    case WIN_DIALOG_ID:
        // Button 4 saves only when AnswerWinDialog has not already dealt with the press.
        if (!AnswerWinDialog(buttonId, &Player::roruzEVedaWon, kScreenRoruzEVeda, mLevelWon) &&
            buttonId == 4)
            SaveSubLevelSettings();
        return;
    default:
        break;
    }
    AnswerRoundDialog(dialogId, buttonId, kScreenRoruzEVeda);
}

void RoruzEVeda::SaveSubLevelSettings()
{
    LevelManager* levels = LevelManager::Instance();
    // Without a current sub-level, both its number and its layer are passed as -1. Goals and
    // seconds come from the running head-up display, not from the sub-level.
    const bool hasDay = levels->mCurrentSubLevel != nullptr;
    levels->SaveSubLevelFile(
        levels->GetCurrentLevelId(), hasDay ? levels->GetCurrentSubLevelNumber() : -1,
        hasDay ? levels->mCurrentSubLevel->layer : -1, mLevelHud.mGoal, mLevelHud.mSuperGoal,
        mLevelHud.mTotalSeconds, mCustomers->MaxCustomers(), mCustomers->MaxLayers(), false, 1);
}

} // namespace Kite
