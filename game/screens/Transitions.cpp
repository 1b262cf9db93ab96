/*
 * Keeps a copy of the old screen's pixels and tells the owner when the transition is over. The
 * copy comes from the constructor's source or from TakeSnapshot. Update does its work once, while
 * mActive is set, and Draw paints nothing.
 */
#include "game/screens/Transitions.h"

#include "framework/app/DebugPrint.h"
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/DisplayInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/SoundCommand.h"
#include "game/screens/TransitionCallback.h"

namespace Kite {

namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;

// A memory copy of `source`'s pixels; null when it has none.
std::unique_ptr<MemoryImage> CopyPixels(Image* source)
{
    // The cast also turns a null source into null, so TakeSnapshot can pass on a missing screen
    // image unchecked.
    auto* memory = dynamic_cast<MemoryImage*>(source);
    if (memory == nullptr || memory->GetWidth() <= 0 || memory->GetHeight() <= 0)
        return nullptr;
    const uint32_t* bits = memory->GetBits();
    if (bits == nullptr)
        return nullptr;
    auto copy = std::make_unique<MemoryImage>();
    copy->SetBits(bits, memory->GetWidth(), memory->GetHeight(), true);
    return copy;
}

} // namespace

Transitions::Transitions()
{
    Resize(0, 0, kDesignWidth, kDesignHeight);
    mHasTransparencies = true;
}

Transitions::Transitions(TransitionCallback* callback, int type, int nextScreen,
                         Image* snapshotSource)
    : Transitions()
{
    mCallback = callback;
    mType = type;
    mNextScreen = nextScreen;
    if (snapshotSource != nullptr)
        mSnapshot = CopyPixels(snapshotSource);
}

Transitions::~Transitions() = default;

void Transitions::TakeSnapshot()
{
    if (mSnapshot || gApplication == nullptr)
        return;
    if (DisplayInterface* display = gApplication->GetDisplayInterface())
        mSnapshot = CopyPixels(display->GetScreenImage());
}

void Transitions::Update()
{
    Widget::Update();
    if (!mActive)
        return;
    if (!mSoundDone) {
        mSoundDone = true;
        SoundCommand("PLAY,TRANSITION");
    }
    // The effects themselves come later; the transition ends at once.
    mActive = false;
    DebugPrint("Transition of type %d finished\n", mType);
    // No member is used after this call, so what the owner does to the transition in its callback
    // cannot disturb the rest of Update.
    if (mCallback != nullptr)
        mCallback->TransitionFinished(mNextScreen);
}

void Transitions::Draw(Graphics* g)
{
    (void)g;
}

} // namespace Kite
