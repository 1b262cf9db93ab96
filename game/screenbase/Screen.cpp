/*
 * Gives the screens their shared life cycle, pointer handling, transitions and dialog snapshots.
 * Attachment sets up the fader and the mouse effect, and detachment takes them out but keeps them
 * for a later attachment; the destructor frees them. Each update lets the screen manager act
 * first, then applies the queued draw-list changes, and ends by destroying the screen this one
 * replaced. Snapshots wait in a queue until a draw supplies a Graphics to render them with.
 */
#include "game/screenbase/Screen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameResources.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/screenbase/Fader.h"
#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/MouseMoveEffect.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Kite {

namespace {

constexpr int kHandCursor = 1;
constexpr int kPressedHandCursor = 12;

} // namespace

Screen::Screen()
{
    // The font is set before the copy, so both styles start with it; after that they are separate
    // values.
    mPlainMoneyStyle.mFont = FONT_ECLATLCG20;
    mMoneyStyle = mPlainMoneyStyle;
}

Screen::~Screen()
{
    delete mTransition;
    mTransition = nullptr;
    RetireTransition(mFadeOut);
    mFadeOut = nullptr;
    // Comes before the list is cleared, because queued objects that are still in the list are
    // removed and deleted through it.
    DeletePendingObjects();
    mDrawList.Clear();
    delete mFader;
    mFader = nullptr;
    if (gApplication != nullptr && gApplication->IsShuttingDown())
        RemoveHighScoreDialogs();
    // The effect leaves the child list before it is deleted, so the container keeps no pointer to
    // it.
    if (mMouseEffect != nullptr && HasWidget(mMouseEffect))
        RemoveWidget(mMouseEffect);
    delete mMouseEffect;
    mMouseEffect = nullptr;
}

void Screen::OnAttachedToManager(WidgetManager* manager)
{
    WidgetDU3::OnAttachedToManager(manager);
    LoadSharedTemplates();
    if (manager == nullptr)
        return;
    if (mFader == nullptr) {
        mFader = new Fader(this);
        mFader->Resize(0, 0, 800, 600);
    }
    if (mFader->mWidgetManager == nullptr)
        manager->AddWidget(mFader);
    // Like the fader, the effect made at the first attachment comes back with a later one.
    if (mMouseEffect == nullptr) {
        mMouseEffect = new MouseMoveEffect();
        AddWidget(mMouseEffect);
        mMouseEffect->Resize(0, 0, 1, 1);
    } else if (!HasWidget(mMouseEffect)) {
        AddWidget(mMouseEffect);
    }
}

void Screen::OnDetachedFromManager(WidgetManager* manager)
{
    RetireTransition(mTransition);
    mTransition = nullptr;
    RetireTransition(mFadeOut);
    mFadeOut = nullptr;
    if (mFader != nullptr && mFader->mWidgetManager == manager && manager != nullptr)
        manager->RemoveWidget(mFader);
    DetachSharedDialogs(manager);
    if (mMouseEffect != nullptr)
        RemoveWidget(mMouseEffect);
    WidgetDU3::OnDetachedFromManager(manager);
}

void Screen::Resize(int x, int y, int width, int height)
{
    WidgetDU3::Resize(x, y, width, height);
}

void Screen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
}

void Screen::Update()
{
    if (gScreenManager != nullptr)
        gScreenManager->Update();
    // With this order an object queued for both adding and removal in one update ends up outside
    // the list, and deletion comes last, when neither queue still has to use the object.
    ApplyPendingAdds();
    ApplyPendingRemovals();
    DeletePendingObjects();
    WidgetDU3::Update();
    if (!mPreviousScreenDone) {
        // Both members are settled before the call, so the hand-over is made once even if
        // destroying the old screen leads back here.
        Screen* previous = mPreviousScreen;
        mPreviousScreen = nullptr;
        mPreviousScreenDone = true;
        if (gScreenManager != nullptr)
            gScreenManager->DestroyScreen(previous);
    }
}

void Screen::SetPreviousScreen(Screen* previous)
{
    // Accepting itself would make the screen destroy itself at the end of its next update.
    if (previous == this)
        return;
    mPreviousScreen = previous;
    mPreviousScreenDone = false;
}

void Screen::MouseMove(int x, int y)
{
    if (mMouseEffect != nullptr)
        mMouseEffect->MouseMove(x, y);
}

void Screen::PressHandCursor()
{
    // Only the plain hand changes; an arrow or dragging cursor stays. If one press arrives through
    // both MouseButtonDown and MouseDown, the second call finds kind 12 and does nothing.
    if (gApplication != nullptr && gApplication->mCursorKind == kHandCursor) {
        gApplication->mCursorKind = kPressedHandCursor;
        gApplication->UpdateCursor();
    }
}

void Screen::ReleaseHandCursor()
{
    // A cursor that was changed to another kind during the press is left alone.
    if (gApplication != nullptr && gApplication->mCursorKind == kPressedHandCursor) {
        gApplication->mCursorKind = kHandCursor;
        gApplication->UpdateCursor();
    }
}

void Screen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    PressHandCursor();
}

void Screen::MouseDown(int x, int y, int clickCode)
{
    PressHandCursor();
    WidgetDU3::MouseDown(x, y, clickCode);
}

void Screen::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    ReleaseHandCursor();
}

void Screen::MouseUp(int x, int y, int clickCode)
{
    ReleaseHandCursor();
    WidgetDU3::MouseUp(x, y, clickCode);
}

void Screen::MouseUpAt(int x, int y)
{
    (void)x;
    (void)y;
    ReleaseHandCursor();
}

// The effect is a child of the screen; the widget manager moves only its own widgets.
void Screen::BringMouseEffectToFront()
{
    if (mMouseEffect != nullptr && mWidgetManager != nullptr)
        mWidgetManager->BringToFront(mMouseEffect);
}

void Screen::TransitionFinished(int nextScreen, Transitions* finished)
{
    if (nextScreen != kScreenKeep && gScreenManager != nullptr)
        gScreenManager->RequestScreen(nextScreen);
    // Only the current transition is retired here. A finished fade-out does not match, so it stays
    // in mFadeOut until the screen is detached or destroyed.
    if (finished != nullptr && finished == mTransition) {
        mTransition = nullptr;
        RetireTransition(finished);
    }
}

void Screen::RetireTransition(Transitions* transition)
{
    if (transition == nullptr)
        return;
    // The manager must let go of the transition before it is deleted. Deletion is deferred where
    // possible, so a transition that reports its own end is not freed while its code is still
    // running. Callers clear their own pointer.
    if (transition->mWidgetManager != nullptr)
        transition->mWidgetManager->RemoveWidget(transition);
    if (gApplication != nullptr)
        gApplication->AddDeferredDelete(transition);
    else
        delete transition;
}

void Screen::QueueImageRender(DU3Dialog* dialog)
{
    if (dialog == nullptr)
        return;
    mSnapshotQueue.emplace_back(dialog);
    // The queue is rendered when the screen draws next, which a still screen would not do.
    MarkDirty();
}

namespace {

// The pixels of the rectangle (0, 0, width, height) of what `g` draws into, as a new display
// image. The pixels are copied as they are: drawing the screen into the new image would send
// them through the blender, which darkens opaque colours by a step. The 3D screen's surface
// cannot be locked: its drawn frame is read back instead.
MemoryImage* CopyScreenRect(Graphics* g, int width, int height)
{
    if (gApplication == nullptr)
        return nullptr;
    DisplayInterface* display = gApplication->GetDisplayInterface();
    auto* destination = dynamic_cast<MemoryImage*>(g->mDestImage);
    // Without a display, or with a target that is neither a memory image nor the 3D screen, there
    // are no pixels to read directly, so the application makes the copy.
    if (display == nullptr || (destination == nullptr && !IsThreeDScreen(g->mDestImage)))
        return gApplication->CopyImageRect(g->mDestImage, Rect(0, 0, width, height));
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::vector<uint32_t> pixels;
    if (IsThreeDScreen(g->mDestImage)) {
        // A failed read leaves a size of 0 x 0, so the copy loops below do not run and the new
        // image stays as Create made it.
        if (!display->ReadDrawSurface(sourceWidth, sourceHeight, pixels))
            sourceWidth = sourceHeight = 0;
    } else {
        // The display lock is held only while the pixels are copied into the vector; the new image
        // is filled from that private copy.
        std::lock_guard<std::recursive_mutex> lock(display->DisplayLock());
        const uint32_t* bits = destination->GetBits();
        sourceWidth = destination->mWidth;
        sourceHeight = destination->mHeight;
        pixels.assign(bits, bits + static_cast<size_t>(sourceWidth) * sourceHeight);
    }
    std::unique_ptr<MemoryImage> copy = display->NewImage();
    copy->Create(width, height);
    uint32_t* bits = copy->GetBits();
    // The limits keep a dialog larger than the surface from reading past it. The two row lengths
    // differ: for a 400 wide copy of an 800 wide surface, row 2 starts at 800 in the copy and at
    // 1600 in the source.
    for (int y = 0; y < std::min(height, sourceHeight); ++y) {
        for (int x = 0; x < std::min(width, sourceWidth); ++x)
            bits[y * width + x] = pixels[static_cast<size_t>(y) * sourceWidth + x];
    }
    copy->MarkBitsModified();
    return copy.release();
}

// The screen carries no alpha, but a memory screen may: an invisible snapshot would zoom as
// nothing.
void MakeOpaque(MemoryImage* image)
{
    if (image == nullptr || image->mWidth <= 0 || image->mHeight <= 0)
        return;
    uint32_t* bits = image->GetBits();
    const size_t count = static_cast<size_t>(image->mWidth) * static_cast<size_t>(image->mHeight);
    // Only the alpha byte changes: 0x00102030 becomes 0xFF102030.
    for (size_t i = 0; i < count; ++i)
        bits[i] |= 0xFF000000u;
    image->MarkBitsModified();
    // The alpha flags are worked out again because the loop has changed every pixel's alpha.
    image->RecomputeAlphaFlags();
}

} // namespace

void Screen::RenderQueuedImages(Graphics* g)
{
    while (!mSnapshotQueue.empty()) {
        // The handle reads as null once its dialog is gone. The entry is popped before drawing, so
        // a dialog queued again meanwhile gets a fresh entry.
        DU3Dialog* dialog = mSnapshotQueue.front().Get();
        mSnapshotQueue.pop_front();
        if (dialog == nullptr)
            continue;
        // The copy is taken from (0, 0), so any shift left by the caller or by the previous dialog
        // has to go first.
        g->mTransX = 0;
        g->mTransY = 0;
        dialog->DrawForSnapshot(g);
        const int width = dialog->SnapshotWidth();
        const int height = dialog->SnapshotHeight();
        MemoryImage* snapshot = CopyScreenRect(g, width, height);
        MakeOpaque(snapshot);
        // Without an application the snapshot is null; MakeOpaque accepts that, and the null is
        // passed on to the dialog.
        dialog->SetSnapshot(snapshot);
        // Black hides the dialog's picture, so a smaller dialog's remains do not show in the next
        // snapshot or in the frame drawn afterwards.
        g->SetColor(Color(0, 0, 0, 255));
        g->FillRect(0, 0, width, height);
    }
    // Reset even when the queue was empty, so the calling Draw continues from the origin either
    // way.
    g->mTransX = 0;
    g->mTransY = 0;
}

void Screen::PlaySoundOnce(const std::string& id)
{
    // For example, SOUND_ZOZU_PLACE is sent as "PLAY,SOUND_ZOZU_PLACE,ITER"; an empty id would
    // leave a command that names no sound.
    if (!id.empty())
        SoundCommand("PLAY," + id + ",ITER");
}

void Screen::StopAllSounds()
{
    SoundCommand("STOPSFXALL");
    SoundCommand("FADEOUTALL");
}

} // namespace Kite
