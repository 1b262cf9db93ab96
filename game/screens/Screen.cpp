/*
 * Carries what the game's screens share: the fader's place beside the screen, the end of a
 * transition, the dialog snapshots and one-shot sounds. QueueImageRender only notes a dialog;
 * RenderQueuedImages later draws it into the screen's own surface, copies the pixels out and hands
 * them to the dialog. A finished transition is dropped first, and only then is the next screen
 * requested from the screen manager.
 */
#include "game/screens/Screen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/DisplayInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/screens/Fader.h"
#include "game/screens/Transitions.h"
#include "game/toolkit/DU3Dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Kite {

Screen::Screen() = default;

Screen::~Screen()
{
    delete mTransition;
    delete mFader;
}

void Screen::OnAttachedToManager(WidgetManager* manager)
{
    WidgetDU3::OnAttachedToManager(manager);
    if (manager == nullptr)
        return;
    if (mFader == nullptr) {
        mFader = new Fader(this);
        mFader->Resize(0, 0, 800, 600);
    }
    // A fader that already sits in a manager is not added a second time.
    if (mFader->mWidgetManager == nullptr)
        manager->AddWidget(mFader);
}

void Screen::OnDetachedFromManager(WidgetManager* manager)
{
    // The fader leaves only the manager it really belongs to, and before the base class detaches
    // the screen.
    if (mFader != nullptr && mFader->mWidgetManager == manager && manager != nullptr)
        manager->RemoveWidget(mFader);
    WidgetDU3::OnDetachedFromManager(manager);
}

void Screen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
}

void Screen::RequestQuit()
{
    if (gGameApp != nullptr)
        gGameApp->QuitNow();
}

void Screen::Update()
{
    if (gScreenManager != nullptr)
        gScreenManager->Update();
    WidgetDU3::Update();
}

void Screen::TransitionFinished(int nextScreen, Transitions* finished)
{
    (void)finished;
    if (Transitions* transition = mTransition) {
        // The member is cleared before the removal and deletion, so nothing called from them can
        // reach the transition through the screen.
        mTransition = nullptr;
        if (transition->mWidgetManager != nullptr)
            transition->mWidgetManager->RemoveWidget(transition);
        // The transition may still be running the call that led here, so its deletion is put off;
        // it is deleted directly only when no application exists.
        if (gApplication != nullptr)
            gApplication->AddDeferredDelete(transition);
        else
            delete transition;
    }
    if (nextScreen != kScreenKeep && gScreenManager != nullptr)
        gScreenManager->RequestScreen(nextScreen);
}

void Screen::QueueImageRender(DU3Dialog* dialog)
{
    if (dialog != nullptr)
        mSnapshotQueue.emplace_back(dialog);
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
    // A target that is neither a memory image nor the 3D screen, or a missing display, leaves the
    // copying to the application.
    if (display == nullptr || (destination == nullptr && !IsThreeDScreen(g->mDestImage)))
        return gApplication->CopyImageRect(g->mDestImage, Rect(0, 0, width, height));
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::vector<uint32_t> pixels;
    if (IsThreeDScreen(g->mDestImage)) {
        // A failed read sets the size to zero, so the copy loops below do not run and the pixel
        // list is not touched.
        if (!display->ReadDrawSurface(sourceWidth, sourceHeight, pixels))
            sourceWidth = sourceHeight = 0;
    } else {
        // The lock is held only while the bits are copied into the local list; the new image is
        // built after it is released.
        std::lock_guard<std::recursive_mutex> lock(display->DisplayLock());
        const uint32_t* bits = destination->GetBits();
        sourceWidth = destination->mWidth;
        sourceHeight = destination->mHeight;
        pixels.assign(bits, bits + static_cast<size_t>(sourceWidth) * sourceHeight);
    }
    std::unique_ptr<MemoryImage> copy = display->NewImage();
    copy->Create(width, height);
    uint32_t* bits = copy->GetBits();
    // Only the overlap of both sizes is copied. Each side uses its own row length: in an 800 wide
    // source, pixel (5, 2) is entry 1605, while in a 300 wide copy it is entry 605.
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
    // Sets the top byte, the alpha, to 255 and keeps the colour: 0x00102030 becomes 0xFF102030.
    for (size_t i = 0; i < count; ++i)
        bits[i] |= 0xFF000000u;
    image->MarkBitsModified();
    image->RecomputeAlphaFlags();
}

} // namespace

void Screen::RenderQueuedImages(Graphics* g)
{
    while (!mSnapshotQueue.empty()) {
        DU3Dialog* dialog = mSnapshotQueue.front().Get();
        // The entry is popped before the dialog draws, so each queued entry is handled once, even
        // if its dialog is gone.
        mSnapshotQueue.pop_front();
        if (dialog == nullptr)
            continue;
        // The snapshot is cut from the corner (0, 0), so the drawing offset has to be zero for
        // each dialog.
        g->mTransX = 0;
        g->mTransY = 0;
        dialog->DrawForSnapshot(g);
        const int width = dialog->SnapshotWidth();
        const int height = dialog->SnapshotHeight();
        MemoryImage* snapshot = CopyScreenRect(g, width, height);
        MakeOpaque(snapshot);
        dialog->SetSnapshot(snapshot);
        g->SetColor(Color(0, 0, 0, 255));
        g->FillRect(0, 0, width, height);
    }
    g->mTransX = 0;
    g->mTransY = 0;
}

void Screen::PlaySoundOnce(const std::string& id)
{
    if (!id.empty())
        SoundCommand("PLAY," + id + ",ITER");
}

} // namespace Kite
