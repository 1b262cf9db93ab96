/*
 * Plays the animation that belongs to the value a machine is working on. Start places and rewinds
 * it and makes it current, Update advances it against the owner's remaining work time, and Draw
 * shows only the current one while it plays. The owner must be working by the next Update after
 * Start, or that Update stops everything again.
 */
#include "game/shopfloor/EqAnimation.h"

#include "game/shopfloor/Equipment.h"

namespace Kite {

namespace {

const Rect kDesign(0, 0, 800, 600);

} // namespace

EqAnimation::EqAnimation(Equipment* owner) : owner(owner) {}

EqAnimation::~EqAnimation() = default;

WorkAnimation* EqAnimation::Find(int value) const
{
    const auto found = animations.find(value);
    return found == animations.end() ? nullptr : found->second.get();
}

void EqAnimation::Draw(Graphics* g)
{
    if (!current || !current->mPlaying)
        return;
    current->mVisible = true;
    current->Draw(g);
}

void EqAnimation::AddAnimation(int value, Image* strip, int loopStart, int loopEnd, int dx, int dy,
                               int frameRate, const char* frameList)
{
    auto animation = std::make_unique<WorkAnimation>();
    animation->AddImage(strip, frameList);
    animation->SetFrameRate(frameRate);
    animation->loopStart = loopStart;
    animation->loopEnd = loopEnd;
    animation->dx = dx;
    animation->dy = dy;
    std::unique_ptr<WorkAnimation>& slot = animations[value];
    // The assignment below destroys the old animation, so a current pointer to it has to move to
    // the new one first.
    if (slot && current == slot.get())
        current = animation.get();
    slot = std::move(animation);
}

void EqAnimation::Update()
{
    if (!stopped && !owner->IsWorking()) {
        StopAll();
        return;
    }
    const float remaining = owner->GetWorkTime() - owner->GetElapsedTime();
    for (auto& [value, animation] : animations) {
        if (!animation->mPlaying)
            continue;
        // The frames after the loop are what must still fit into the remaining time. With 20
        // frames, a loop end of 15 and 100 ms a frame they take 0.5 seconds, so the loop is let go
        // once less than that remains.
        const int after = animation->GetFrameCount() - animation->loopEnd;
        if (static_cast<float>(after * animation->mFrameTimeMs) / 1000.0f > remaining)
            animation->mLoopRangeActive = false;
        animation->Update(kDesign);
    }
}

void EqAnimation::SetOffset(int value, int dx, int dy)
{
    WorkAnimation* animation = Find(value);
    if (!animation)
        return;
    animation->dx = dx;
    animation->dy = dy;
}

void EqAnimation::Start(int value)
{
    WorkAnimation* animation = Find(value);
    if (!animation)
        return;
    stopped = false;
    // The position is worked out only here, so a change by SetOffset shows from the next Start on.
    animation->SetPosition(owner->mX + static_cast<float>(animation->dx),
                           owner->mY + static_cast<float>(animation->dy), true);
    animation->Update(kDesign);
    animation->StopAndRewind();
    // Update switches the loop range off near the end of a run, so each start has to switch it on
    // again.
    animation->mLoopRangeActive = true;
    animation->SetLoopRange(animation->loopStart, animation->loopEnd);
    animation->Play(false);
    current = animation;
}

void EqAnimation::Stop(int value)
{
    stopped = true;
    WorkAnimation* animation = Find(value);
    if (!animation)
        return;
    animation->Stop();
    current = nullptr;
}

void EqAnimation::StopAll()
{
    stopped = true;
    for (auto& [value, animation] : animations)
        animation->Stop();
    // Draw goes by this pointer, so nothing is shown until the next Start.
    current = nullptr;
}

} // namespace Kite
