// The game screen's update through a shop day: the pauses, the scene's frame step, the goal
// celebrations, the power-ups, the customers, the clock with its cuckoo and the closing sign,
// and the wait for an empty floor before the day is decided.
#include "game/shopfloor/GameScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/Treat.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/Phone.h"
#include "game/toolkit/PyroEffects.h"

#include <memory>
#include <string>

namespace Kite {

namespace {

// The frame step always runs in the design space.
const Rect kFrameRect(0, 0, 800, 600);
constexpr int kGoalHoldMs = 500;
constexpr int kSuperGoalHoldMs = 1200;
constexpr int kFireworksEffect = 11;
constexpr float kFireworksX = 400.0f;
constexpr float kFireworksY = 300.0f;
constexpr int kFirstSugarRushHintMs = 4000;
constexpr int kSparkleCount = 5;
// Three completed break times or lightning feet earn their trophy.
constexpr int kTimedPowerUpTrophyCount = 3;
constexpr int kSugarRushTrophy = 0;
constexpr int kBreakTimeTrophy = 1;
constexpr int kLightningFeetTrophy = 2;
// The special upgrade whose effect also freezes the customers' patience.
constexpr int kPatienceUpgrade = 2;
// The cuckoo comes out in the last ten seconds, until seven are left.
constexpr int kCuckooFirstSecond = 10;
constexpr int kCuckooLastSecond = 7;
// The closed sign slides in from the right, overshoots and settles at x 694.
const char* const kClosedSignId = "ID_IMAGE_CLOSED";
constexpr int kSignRestX = 694;
constexpr int kSignOvershootX = 691;
constexpr int kSignBounceX = 696;
constexpr int kSignSlideMs = 60;
constexpr int kSignSlideStep = 10;
constexpr int kSignSettleMs = 80;
constexpr int kSignSettleStep = 8;
// About a second after the floor clears, the day is decided.
constexpr float kEndOfDayWait = 1.0f;
constexpr float kUpdateSeconds = 0.01f;

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

void SavePlayers()
{
    if (gPlayerManager != nullptr)
        gPlayerManager->Save();
}

// The machines that work with the sugar rush's sparkle.
bool SparklesInRush(int kind)
{
    return kind == kEquipmentOven || kind == kEquipmentFroster || kind == kEquipmentDecorator ||
           kind == kEquipmentDrinkMachine || kind == kEquipmentMicrowave;
}

// The machines whose leftovers cost money at closing time; the fridge keeps its cakes.
bool ChargedAtClosing(int kind)
{
    return kind == kEquipmentOven || kind == kEquipmentFroster || kind == kEquipmentDecorator ||
           kind == kEquipmentDisplayCase || kind == kEquipmentDrinkMachine;
}

bool PhoneHasOpenOrder()
{
    if (gEquipmentManager == nullptr)
        return false;
    auto* phone = dynamic_cast<Phone*>(gEquipmentManager->GetEquipmentByType(kEquipmentPhone));
    return phone != nullptr && phone->HasOpenOrder();
}

// A completed timed power-up: its count grows, and the third one earns its trophy.
void CountTimedPowerUp(GameScreen& screen, int Player::*count, int trophy)
{
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    ++(player->*count);
    if (player->*count == kTimedPowerUpTrophyCount)
        screen.AwardTrophy("PowerUpComplete", trophy);
    SavePlayers();
}

// A loss shown where the item stood: the flying text of a minus amount, red.
void ChargeItem(GameScreen& screen, Treat& item, int layer)
{
    const int price = item.GetPrice();
    if (price <= 0)
        return;
    screen.mLevelHud.SubtractMoney(static_cast<uint16_t>(price));
    screen.SpawnFlyingMoney(static_cast<float>(static_cast<int>(item.mX)),
                            static_cast<float>(static_cast<int>(item.mY)),
                            FormatString("-%d", price), layer, true);
}

// The draw-list layer of an object, the bottom band for one the list does not hold.
int LayerOf(const Dulcetta3HelperLib::LayeredDrawList& drawList,
            const Dulcetta3HelperLib::ImageObject* object)
{
    const int layer = drawList.GetLayer(object);
    return layer < 0 ? 0 : layer;
}

// The sign slides in once, from the right: past its place, back a little and to rest. The
// draw list's update moves a sign it holds; only one it does not hold is stepped here, so that
// each point of the slide lasts its time.
void SlideClosedSign(GameScreen& screen)
{
    const auto named = screen.mNamedObjects.find(kClosedSignId);
    if (named == screen.mNamedObjects.end() || named->second == nullptr)
        return;
    Dulcetta3HelperLib::ImageObject& sign = *named->second;
    if (!sign.mPath.empty()) {
        if (!screen.mDrawList.Contains(&sign))
            sign.UpdateMovement();
        return;
    }
    if (static_cast<int>(sign.mX) <= kSignRestX)
        return;
    const int y = static_cast<int>(sign.mY);
    sign.MoveTo(kSignOvershootX, y, 0, 0, kSignSlideMs, kSignSlideStep);
    sign.MoveTo(kSignBounceX, y, 0, 0, kSignSettleMs, kSignSettleStep);
    sign.MoveTo(kSignRestX, y, 0, 0, kSignSettleMs, kSignSettleStep);
    SoundCommand("PLAY,SOUND_BAKERY_CLOSED,ITER");
}

} // namespace

void GameScreen::Update()
{
    UpdateHint();
    UpdateTutorialArrow();
    mGoalLogo.UpdateEffect(mViewRect);
    mSuperGoalLogo.UpdateEffect(mViewRect);
    if (mFireworks != nullptr) {
        if (mFireworks->IsActive())
            mFireworks->Update();
        else
            mFireworks.reset();
    }
    UpdateUpgradeInfo();
    if (IsDayPaused())
        return;
    if (ShowNextTrophyPopup()) {
        MarkDirty();
        return;
    }
    if (mAreaTrophiesAwarded)
        mTrophyPopupsFinished = true;
    UpdateSpecialUpgrade();
    MarkDirty();
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (!active || !mScreenActive)
        return;
    UpdateScene(kFrameRect);
    // The screen manager's update inside the frame step may have retired this very screen.
    if (mRetired)
        return;
    UpdateGoals();
    TurnSpecialUpHighlights();
    UpdatePowerUps();
    if (mTransition != nullptr || mFadeOut != nullptr) {
        MarkDirty();
        return;
    }
    if (!mStartDialogShown) {
        if (!mTutorial)
            ShowStartDialog();
        mStartDialogShown = true;
    }
    if (mMicrowave != nullptr) {
        if (auto* microwave = dynamic_cast<Microwave*>(mMicrowave))
            microwave->ScheduleStart();
        mMicrowave = nullptr;
    }
    if (gCustomerManager != nullptr && (mDayBegun || gCustomerManager->mPaused))
        gCustomerManager->Update();
    if (!mBubbleEffects.empty())
        ForgetDeletedBubbleEffects();
    UpdateClosingTime();
    MarkDirty();
    RemoveFinishedFlyingMoney();
}

bool GameScreen::IsDayPaused()
{
    for (const DialogHandle* dialog :
         {&mConfirmDialog, &mSharedDialogs[QUIT_DIALOG], &mSharedDialogs[SAVE_AND_EXIT_DIALOG],
          &mSharedDialogs[SAVE_SLOTS_DIALOG], &mWinDialog, &mLoseDialog, &mStartDialog,
          &mMenuDialog, &mOptionsDialog, &mInfoDialog, &mCustomerToolDialog}) {
        if (*dialog)
            return true;
    }
    return mUpgradeInfoPending;
}

void GameScreen::UpdateGoals()
{
    const bool goal = mLevelHud.mGoalReached && !mGoalShown;
    const bool superGoal = mLevelHud.mSuperGoalReached && !mSuperGoalShown;
    if (superGoal) {
        // The super goal's celebration stands for both.
        SoundCommand("PLAY,SOUND_SUPER_GOAL");
        mSuperGoalLogo.Start(kSuperGoalHoldMs);
        mGoalShown = true;
        mSuperGoalShown = true;
        mFireworks =
            std::make_unique<PyroEffects>(kFireworksEffect, kFireworksX, kFireworksY, 0.0f, 0.0f);
        SoundCommand("PLAY,SOUND_SUPER_GOAL_FIREWORKS,ITER");
    } else if (goal) {
        mGoalLogo.Start(kGoalHoldMs);
        mGoalShown = true;
        SoundCommand("PLAY,SOUND_GOAL");
    }
}

void GameScreen::UpdatePowerUps()
{
    // The sugar rush: its growing chains, its start and its end.
    mSugarRush.Step(mViewRect);
    if (mSugarRush.mGrow) {
        mSugarRush.mGrow = false;
        if (mSugarRush.mLevel >= 1 && mSugarRush.mLevel <= 4)
            SoundCommand(FormatString("PLAY,SOUND_SHUGAR_RUSH_GROW_%d", mSugarRush.mLevel));
        Player* player = CurrentPlayer();
        if (player != nullptr && player->firstSugarRush) {
            player->firstSugarRush = false;
            SavePlayers();
            const char* textId = mSceneFolder == "RF" ? "ID_TEXT__POWERUP_FIRST_SHUGARRUSH_RF"
                                                      : "ID_TEXT__POWERUP_FIRST_SHUGARRUSH";
            ShowHint(mSugarRushHintPoint.mX, mSugarRushHintPoint.mY,
                     TextManager::Instance()->GetText(textId), kFirstSugarRushHintMs, false);
            ShowTutorialArrow(mSugarRushArrowPoint.mX, mSugarRushArrowPoint.mY,
                              mSugarRushArrowDirection);
        }
    }
    if (mSugarRush.mStarted) {
        mSugarRush.mStarted = false;
        SoundCommand("PLAY,SOUND_SHUGAR_RUSH");
        if (gEquipmentManager != nullptr)
            gEquipmentManager->sugarRush = true;
        SetSugarRushOnMachines(true);
    }
    if (mSugarRush.mEnded) {
        mSugarRush.mEnded = false;
        mSugarRush.mFadingOut = true;
        SoundCommand("STOP,SOUND_SHUGAR_RUSH");
        SoundCommand("PLAY,SOUND_SHUGAR_RUSH_END");
        if (gEquipmentManager != nullptr)
            gEquipmentManager->sugarRush = false;
        SetSugarRushOnMachines(false);
        if (Player* player = CurrentPlayer()) {
            ++player->usingSR;
            if (player->usingSR == 1)
                AwardTrophy("PowerUpComplete", kSugarRushTrophy);
            SavePlayers();
        }
    }
    if (gEquipmentManager != nullptr && gEquipmentManager->sugarRush &&
        mSugarRush.mState != SugarRash::STATE_RUSH) {
        gEquipmentManager->sugarRush = false;
        SetSugarRushOnMachines(false);
    }

    // Break time freezes the customers' patience. The patience upgrade freezes it too: the
    // end of the one leaves the flag to the other while that still runs.
    mBreakTime.Step(mViewRect);
    if (mBreakTime.mStarted) {
        mBreakTime.mStarted = false;
        SoundCommand("PLAY,SOUND_BREAK_TIME,ITER");
        if (gCustomerManager != nullptr)
            gCustomerManager->mPatienceFrozen = true;
    }
    if (mBreakTime.mEnded) {
        mBreakTime.mEnded = false;
        SoundCommand("STOP,SOUND_BREAK_TIME,ITER");
        if (gCustomerManager != nullptr && mSpecialUpState != kPatienceUpgrade)
            gCustomerManager->mPatienceFrozen = false;
        CountTimedPowerUp(*this, &Player::usingST, kBreakTimeTrophy);
    }
    if (gCustomerManager != nullptr && gCustomerManager->mPatienceFrozen &&
        mSpecialUpState == kSpecialUpIdle && !mBreakTime.mActive)
        gCustomerManager->mPatienceFrozen = false;

    // Lightning feet makes the heroine walk faster.
    mLightningFeet.Step(mViewRect);
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr)
        return;
    if (mLightningFeet.mStarted) {
        mLightningFeet.mStarted = false;
        SoundCommand("PLAY,SOUND_LIGHTNING,ITER");
        heroine->SetLightningFeet(true);
    }
    if (mLightningFeet.mEnded) {
        mLightningFeet.mEnded = false;
        SoundCommand("STOP,SOUND_LIGHTNING");
        heroine->SetLightningFeet(false);
        CountTimedPowerUp(*this, &Player::usingLF, kLightningFeetTrophy);
    }
    if (heroine->lightningFeet && !mLightningFeet.mActive)
        heroine->SetLightningFeet(false);
}

void GameScreen::SetSugarRushOnMachines(bool on)
{
    if (gEquipmentManager == nullptr)
        return;
    for (Equipment* machine : gEquipmentManager->machines) {
        if (machine == nullptr)
            continue;
        if (!on) {
            machine->sparkleCount = 0;
            machine->sparkleTicks = 0;
        } else if (SparklesInRush(machine->GetType())) {
            machine->sparkleCount = kSparkleCount;
            machine->sparkleTicks = 0;
        }
    }
}

void GameScreen::UpdateClosingTime()
{
    const int secondsLeft = mLevelHud.mSecondsLeft;
    // The clock follows the day's counters.
    if (mClock != nullptr && secondsLeft > 0 && secondsLeft != mClock->mStepsLeft / 10) {
        mClock->mStepsLeft = secondsLeft * 10;
        mClock->mHandAngle = mClock->mStepAngle * static_cast<float>(mClock->mStepsLeft);
    }
    if (secondsLeft != 0) {
        if (mClock != nullptr && !mClock->mStarted)
            mClock->Start(mLevelHud.mTotalSeconds);
        if (mClock != nullptr && mCuckoo == nullptr && secondsLeft >= kCuckooLastSecond &&
            secondsLeft <= kCuckooFirstSecond) {
            auto cuckoo = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
            cuckoo->Clear();
            cuckoo->LoadFromXml(kCuckooFile);
            cuckoo->SetPosition(static_cast<int>(mClock->mX), static_cast<int>(mClock->mY), true);
            mDrawList.Add(cuckoo.get(), static_cast<uint16_t>(LayerOf(mDrawList, mClock.get())));
            mCuckoo = std::move(cuckoo);
        }
        return;
    }
    if (mFadeOut != nullptr)
        return;
    if (mCuckoo != nullptr) {
        mDrawList.Remove(mCuckoo.get());
        mCuckoo.reset();
    }
    if (mTutorial)
        return;
    SlideClosedSign(*this);
    if (gCustomerManager != nullptr)
        gCustomerManager->mArrivalsHeld = true;
    // Leftovers are charged last: nothing is charged while customers still wait.
    const bool floorClear = gCustomerManager == nullptr || gCustomerManager->mFloor.empty();
    if (!floorClear || !mFlyingMoney.empty() || PhoneHasOpenOrder() || ChargeLeftovers())
        return;
    if (!(mEndOfDayWait > kEndOfDayWait)) {
        mEndOfDayWait += kUpdateSeconds;
        return;
    }
    if (mLevelHud.GetNetMoney() < mLevelHud.mGoal)
        ShowLoseDialog();
    else
        DecideWonDay();
}

bool GameScreen::ChargeLeftovers()
{
    bool found = false;
    if (gEquipmentManager != nullptr) {
        for (Equipment* machine : gEquipmentManager->machines) {
            if (machine == nullptr || !ChargedAtClosing(machine->GetType()))
                continue;
            const int layer = LayerOf(mDrawList, machine);
            for (int place = 0; place < machine->GetTreatPlaceCount(); ++place) {
                // Taken out, the item is ours: it goes once its price is shown.
                const std::unique_ptr<Treat> item(machine->GetTreat(place));
                if (item == nullptr)
                    continue;
                found = true;
                ChargeItem(*this, *item, layer);
            }
        }
    }
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr)
        return found;
    const std::unique_ptr<Treat> held = heroine->TakeHeldTreat();
    if (held == nullptr)
        return found;
    ChargeItem(*this, *held, LayerOf(mDrawList, heroine));
    return true;
}

} // namespace Kite
