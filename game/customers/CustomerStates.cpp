// The customer's state machine: its queue of animation states, its patience and its leaving.
#include "game/app/SoundCommand.h"
#include "game/customers/AnimationWatcher.h"
#include "game/customers/AttachedClub.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/IDLETimer.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Treat.h"
#include "game/customers/UniqueCustomerData.h"

#include <algorithm>
#include <deque>

namespace Kite {

namespace {

// One update of the customer clocks, in seconds.
constexpr float kTick = 0.01f;
// Walking out plays at this frame time.
constexpr int kWalkOutFrameMs = 41;

const Rect kDesignViewport(0, 0, 800, 600);

// Whether a state is shown once over the base, so that it goes back to the base when its
// animation has ended. A walk-out never does: it ends only through its own end (step 7 of the
// update), even when its picture is a single frame, which has ended as soon as it is shown.
bool ShownOnceOverTheBase(const std::deque<int>& queue)
{
    return queue.size() > 1 && queue.back() != AWAY1 && queue.back() != AWAY2;
}

} // namespace

void Customer::SetState(int state, bool keep)
{
    previousState = GetState();
    if (state == IDLE) {
        idleTimer->active = true;
        idleTimer->elapsed = 0.0f;
        return;
    }
    SetAnimationState(state, keep);
}

int Customer::GetState()
{
    if (std::find(stateQueue.begin(), stateQueue.end(), MENU) != stateQueue.end())
        return MENU;
    return stateQueue.empty() ? NONE : stateQueue.back();
}

int Customer::GetPreviousState()
{
    return previousState;
}

void Customer::RestorePreviousState()
{
    SetState(previousState, false);
}

bool Customer::SetAnimationState(int state, bool keep)
{
    int s = state;
    if (s == IDLE && GetTotalOrderItemCount() == 0 && !miniGameMode && leader == nullptr) {
        s = GONE;
    } else if (s == AWAY1 && leader == nullptr && StartNextMultiOrder()) {
        stateQueue.clear();
        s = IDLE_NEXT;
        menuPending = true;
        menuRequested = false;
        if (partner != nullptr) {
            partner->menuPending = true;
            partner->menuRequested = false;
            partner->stateQueue.clear();
        }
    }
    if (partner != nullptr)
        partner->SetState(s, keep);
    CustomerFloorServices& floor = GetCustomerFloorServices();
    if (s == GONE) {
        stateQueue.assign(1, GONE);
        StopAttachedEffect();
        floor.ResetTVWatchers();
        if (miniGameMode)
            floor.QueueRemoval(this);
        return false;
    }
    if (s == DRINKING && templ.IsExecutioner()) {
        s = HAPPY;
        keep = true;
    }
    if (GetState() == GONE)
        return false;

    // The queue: a base state shown in a loop and at most one state shown once over it.
    if (s == IDLE || s == IDLE_NEXT || s == IDLE_FREED) {
        stateQueue.assign(1, IDLE);
    } else {
        if (stateQueue.size() > 2)
            return false;
        if (s == HAPPY &&
            std::find(stateQueue.begin(), stateQueue.end(), HAPPY) != stateQueue.end())
            return false;
        if (keep) {
            if (stateQueue.size() == 2)
                stateQueue.back() = s;
            else
                stateQueue.push_back(s);
        } else if (s == HAPPY) {
            SoundCommand("PLAY,SOUND_HAPPY,ITER");
            if (stateQueue.size() == 2)
                stateQueue.back() = HAPPY;
            else if (stateQueue.size() == 1)
                stateQueue.push_back(HAPPY);
            else
                stateQueue = {GONE, HAPPY};
        }
        if (stateQueue.size() == 2)
            stateQueue.back() = s;
        else
            stateQueue.push_back(s);
        if (s == UPSET && !keep)
            stateQueue.assign(1, UPSET);
    }

    PlayStateAnimation(s, true);
    while (stateQueue.size() > 2)
        stateQueue.pop_back();

    if (s == AWAY1) {
        stateQueue = {GONE, AWAY1};
        SetLoop(true);
    } else if (s == HAPPY) {
        if (leader == nullptr)
            SoundCommand("PLAY,SOUND_HAPPY,ITER");
        SetLoop(false);
    } else {
        SetLoop(true);
    }
    if (stateQueue.size() > 1 && !(s == UPSET && gannibal))
        SetLoop(false);

    const bool walkingOut = s == AWAY1 || s == AWAY2;
    if (walkingOut && leader == nullptr)
        SoundCommand("PLAY,SOUND_POOF,ITER");
    if (s == UPSET && leader == nullptr && !angrySoundPlayed) {
        SoundCommand("PLAY,SOUND_ANGRY,ITER");
        angrySoundPlayed = true;
    }
    if (s == HAPPY)
        angrySoundPlayed = false;
    if (s == DRINKING)
        SoundCommand("PLAY,SOUND_DRINKING,ITER");
    if (s == EATING)
        SoundCommand("PLAY,SOUND_COOKIE_EATING,ITER");

    // A walk-out plays once at 41 ms a frame unless its animation's timing record says
    // otherwise: the record's rate is applied last.
    if (walkingOut) {
        mFrameTimeMs = kWalkOutFrameMs;
        SetLoop(false);
    }
    StopAndRewind();
    Play(false);
    ApplyFrameRate(s);

    floor.ArrangeCustomers();
    ImageObjectCell::Update(kDesignViewport);
    return true;
}

void Customer::SetLoop(bool loop)
{
    if (GetState() == HAPPY)
        loop = false;
    mLoopRangeActive = loop;
    if (loop) {
        mLoopStart = 0;
        mLoopEnd = std::max(GetFrameCount() - 1, 0);
    }
    animationWatcher->active = true;
}

void Customer::ChangeHearts(int delta)
{
    const int state = GetState();
    if (state == GONE || state == AWAY1 || state == AWAY2)
        return;
    const int wanted =
        GetOrderItemCount() + (partner != nullptr ? partner->GetOrderItemCount() : 0);
    if (wanted == 0)
        return;
    hearts = std::min(hearts + delta, 5);
    if (delta < 0) {
        heartLost = true;
        SetState(UPSET, true);
    } else if (delta > 0) {
        SetState(HAPPY, true);
    }
}

int Customer::OnTVChannel(int channel, int bonus)
{
    if (GetState() == GONE || channel != templ.tvPreference)
        return 0;
    const int gain = templ.tvReaction;
    SetState(HAPPY, true);
    hearts = std::min(hearts + gain, 5);
    AddHeartTime();
    return gain == 0 ? 0 : std::min(gain + bonus, 5);
}

void Customer::UpdateCustomer()
{
    CustomerFloorServices& floor = GetCustomerFloorServices();
    // 1. The deferred switch to IDLE.
    if (idleTimer->active) {
        if (idleTimer->duration <= idleTimer->elapsed) {
            SetAnimationState(IDLE, false);
            idleTimer->active = false;
        } else {
            idleTimer->elapsed += kTick;
        }
    }
    // 2. The first wrap of a watched animation.
    AnimationWatcher& watcher = *animationWatcher;
    if (watcher.active) {
        watcher.frame = GetCurrentFrame();
        if (watcher.frame == 0 && watcher.previousFrame != 0 && !watcher.fired) {
            watcher.fired = true;
            OnAnimationWrapped();
        }
        watcher.previousFrame = watcher.frame;
    }
    // 3. Upset no longer, or done eating.
    const int s = GetState();
    if (s == UPSET && hearts >= 2) {
        stateQueue.clear();
        SetState(IDLE, false);
    } else if (s == EATCUSTOMER && IsFinished()) {
        SetState(IDLE, false);
    }
    // 4. The overlay, and the special behaviour's timers and take-over.
    UpdateOverlay();
    uniqueData->Update();
    // 5. A follower shares its leader's patience.
    if (leader != nullptr)
        hearts = leader->hearts;
    // 6. Reading the menu.
    if (s == MENU) {
        menuTimer -= kTick;
        if (menuTimer <= 0.0f) {
            StopAttachedEffect();
            SetState(IDLE, false);
        }
    }
    // 7. A walk-out has ended.
    if (IsFinished() && s == AWAY2) {
        floor.QueueRemoval(this);
        floor.LoseRoruzEVedaLife(this);
        return;
    }
    if (IsFinished() && s == AWAY1) {
        if (miniGameMode) {
            StopAttachedEffect();
            floor.QueueRemoval(this);
        } else if (leader == nullptr) {
            SetState(GONE, false);
        }
        return;
    }
    if (GetTotalOrderItemCount() > 0) {
        // 8.1 The state shown once has ended: back to the base.
        if (IsFinished() && ShownOnceOverTheBase(stateQueue)) {
            if (s == MENU)
                StopAttachedEffect();
            stateQueue.pop_back();
            int next = stateQueue.back();
            if (next == UPSET && hearts > 1)
                next = IDLE;
            SetState(next, stateQueue.size() != 1);
        }
        // 8.2 to 8.4 Patience runs.
        if (!floor.IsPatienceHeld() && s != GONE) {
            hasWaited = true;
            patienceLeft -= kTick;
            heartTimer -= kTick;
        }
        if (heartTimer <= 0.0f) {
            hearts -= 1;
            heartLost = true;
            heartTimer += templ.heartRate;
        }
        if (leader != nullptr)
            hearts = leader->hearts;
        // 8.5 The last heart.
        if (hearts == 1 && s != UPSET && s != EATCUSTOMER && leader == nullptr) {
            SetState(UPSET, false);
            watcher.Rearm(mLoopRangeActive);
        }
        // 8.6 No heart left.
        if (hearts <= 0 && leader == nullptr && s != AWAY2)
            LeaveAngry();
    } else if (IsFinished() && (s == HAPPY || s == DRINKING)) {
        LeaveServed();
    }
    // 10. The state shown once ended and nothing replaced it.
    if (IsFinished() && ShownOnceOverTheBase(stateQueue)) {
        if (stateQueue.back() == HAPPY) {
            StopAndRewind();
            SetLoop(false);
        }
        stateQueue.pop_back();
        if (stateQueue.size() > 1)
            stateQueue.pop_back();
        SetState(stateQueue.back(), false);
        if (partner == nullptr && leader == nullptr && orderServed && wantedCakes.empty() &&
            wantedDrink == nullptr) {
            stateQueue.clear();
            SetState(GONE, false);
        }
    }
    // 11.
    if (partner != nullptr)
        partner->UpdateCustomer();
    if (club != nullptr && s != AWAY1 && s != AWAY2 && s != GONE) {
        const std::shared_ptr<AttachedClub> running = club;
        running->Update();
    }
    CheckBite();
}

// What an angry customer costs is what it (and its partner) had already been handed and will
// never pay for; what it still wanted was never given and costs nothing.
void Customer::LeaveAngry()
{
    const int received = orderValue + (partner != nullptr ? partner->orderValue : 0);
    PostRequest(kMessageActionMoneyLost, received);
    ShowFlyingAmount(-received);
    SetState(AWAY2, false);
    SoundCommand("PLAY,SOUND_ANGRY_AWAY,ITER");
}

void Customer::LeaveServed()
{
    if (leaveWhenServed) {
        if (leader == nullptr)
            SetState(AWAY1, true);
        return;
    }
    if (miniGameMode) {
        StopAttachedEffect();
        GetCustomerFloorServices().QueueRemoval(this);
    } else if (leader == nullptr) {
        SetState(AWAY1, true);
    }
}

void Customer::OnAnimationWrapped()
{
    if (!gannibal || leader != nullptr || GetState() != UPSET || hearts != 1)
        return;
    if (GetCustomerFloorServices().FindNeighbour(this) == nullptr)
        animationWatcher->Rearm(mLoopRangeActive);
    else
        SetState(EATCUSTOMER, true);
}

void Customer::CheckBite()
{
    if (!gannibal || hearts > 1 || GetState() != EATCUSTOMER || GetCurrentFrame() != 30)
        return;
    if (Customer* victim = GetCustomerFloorServices().FindNeighbour(this))
        victim->SetState(AWAY2, false);
    SoundCommand("PLAY,SOUND_DINO_EATING,ITER");
    SetHearts(5);
}

} // namespace Kite
