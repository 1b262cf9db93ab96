// The skinned dialog's life: showing, attaching, the snapshot the zoom draws, the zoom in and
// out, removal, the keyboard, the button results and the fireworks along the frame.
#include "game/dialogs/DU3Dialog.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DLine.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DialogOwner.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/DU3Slider.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"
#include "game/toolkit/PyroEffects.h"
#include "game/toolkit/PyroHost.h"

#include <algorithm>

namespace Kite {
namespace {

constexpr float kStep = 0.01f;
// Factor on the width and height of the one overshoot picture of each zoom: 400 pixels become 410.
constexpr float kOvershoot = 1.025f;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
// How long an emitter takes along one edge, in milliseconds, and its step in pixels.
constexpr int kFireworksEdgeMs = 2400;
constexpr int kFireworksStep = 8;

// The font a control drawn by hand gets when it has none.
Font* MakeControlFont()
{
    return new SysFont(gApplication, "Arial Unicode MS", 10, 0);
}

} // namespace

// The token's deleter does nothing, because the token only tells handles whether the dialog still
// lives; dropping it must not delete the dialog.
DU3Dialog::DU3Dialog(int id, DialogOwner* owner, bool modal)
    : StretchDialog(id, modal, "", "", ""), mOwner(owner), mLifeToken(this, [](DU3Dialog*) {})
{
}

DU3Dialog::~DU3Dialog()
{
    // Handles read empty from here on. No call reaches the owner: it may be gone already.
    mLifeToken.reset();
    // Done here as well as in Remove, so that a dialog deleted without Remove leaves no dangling
    // entry in the screen manager.
    if (gScreenManager != nullptr)
        gScreenManager->RemoveDialog(this);
    mFireworks.clear();
    DetachControls();
    delete mSnapshot;
    mSnapshot = nullptr;
}

// --- Showing and removing ---

void DU3Dialog::Show()
{
    if (gApplication != nullptr)
        gApplication->AddDialog(mId, this);
    if (gScreenManager != nullptr)
        gScreenManager->AddDialog(this);
    // Focus can be taken here only if a widget manager is set by now; otherwise
    // OnAttachedToManager takes it.
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
}

// Only the registry's own entry is closed: a dialog that another one of the same id replaced
// is already on its way to deletion, and closing by id would close its successor.
void DU3Dialog::Remove()
{
    if (gScreenManager != nullptr)
        gScreenManager->RemoveDialog(this);
    if (gApplication != nullptr && gApplication->GetDialog(mId) == this)
        gApplication->CloseDialog(mId);
    else if (mWidgetManager != nullptr)
        mWidgetManager->RemoveWidget(this);
}

void DU3Dialog::Close()
{
    // With both flags cleared, the next Draw asks for a new snapshot of the dialog as it looks
    // now, and Update holds the zoom clock until that picture arrives. Nothing is removed here:
    // Update calls Remove once the zoom-out time has run.
    mSnapshotReady = false;
    mSnapshotRequested = false;
    // A close during the zoom-in turns it round at once: the controls are not attached and
    // the fireworks never start.
    mZoomingIn = false;
    mZoomingOut = true;
    StopFireworks();
    MarkDirty();
}

void DU3Dialog::OnAttachedToManager(WidgetManager* manager)
{
    StretchDialog::OnAttachedToManager(manager);
    // A Draw that still waits for the opening snapshot takes the controls off again; Update puts
    // them back when the zoom-in ends.
    AttachControls();
    // A blank picture until the owner's snapshot arrives; it does not count as the snapshot.
    auto* blank = new MemoryImage(gApplication);
    blank->Create(SnapshotWidth(), SnapshotHeight());
    // The dialog owns its snapshot, so a picture left from an earlier attachment is freed before
    // the pointer is replaced.
    delete mSnapshot;
    mSnapshot = blank;
    if (manager != nullptr)
        manager->SetFocus(this);
}

void DU3Dialog::OnDetachedFromManager(WidgetManager* manager)
{
    StretchDialog::OnDetachedFromManager(manager);
    DetachControls();
    ManagedScreen* screen =
        gScreenManager != nullptr ? gScreenManager->GetCurrentScreen() : nullptr;
    // The controls are detached by now in any case; without a current screen there is just nobody
    // to give the focus to.
    if (screen == nullptr)
        return;
    if (manager != nullptr)
        manager->SetFocus(screen);
    // The dialog may have sat in another manager than the application's own; then the screen gets
    // the focus in both.
    if (gApplication != nullptr && gApplication->GetWidgetManager() != nullptr &&
        gApplication->GetWidgetManager() != manager)
        gApplication->GetWidgetManager()->SetFocus(screen);
}

void DU3Dialog::SetOwner(DialogOwner* owner)
{
    mOwner = owner;
}

DialogOwner* DU3Dialog::GetOwner()
{
    return mOwner;
}

// The owner is compared, never followed: it may be gone already.
bool DU3Dialog::BelongsTo(const ManagedScreen* screen)
{
    // A null screen, or one that is no DialogOwner, gives null here. The check below then answers
    // false, so a dialog without an owner belongs to no screen, not even to a null one. The screen
    // itself must be alive, as the cast reads its type.
    const auto* owner = dynamic_cast<const DialogOwner*>(screen);
    return owner != nullptr && owner == mOwner;
}

// --- Zoom settings ---

void DU3Dialog::SetZoomInTime(float seconds)
{
    // A negative time leaves the old one in place. Zero is allowed and means no zoom: Update ends
    // it at once and Draw never divides by it.
    if (seconds >= 0)
        mZoomInTime = seconds;
}

void DU3Dialog::SetZoomOutTime(float seconds)
{
    if (seconds >= 0)
        mZoomOutTime = seconds;
}

void DU3Dialog::SetStartScale(float percent)
{
    // Per cent of the full size at which the zoom begins: 50 lets a dialog 400 wide grow from 200.
    // Values outside 0 to 100 are ignored.
    if (percent >= 0 && percent <= 100)
        mStartScale = percent;
}

float DU3Dialog::GetZoomInTime()
{
    return mZoomInTime;
}

float DU3Dialog::GetZoomOutTime()
{
    return mZoomOutTime;
}

float DU3Dialog::GetStartScale()
{
    return mStartScale;
}

// --- Update and drawing ---

void DU3Dialog::Update()
{
    StretchDialog::Update();
    // A dialog at rest is not drawn again: only while its snapshot is awaited, while it zooms
    // and while its fireworks burn, and once more after, to take the last of them away. Its
    // controls mark themselves when they change.
    const bool moving = IsMoving();
    if (moving || mWasMoving)
        MarkDirty();
    mWasMoving = moving;
    // The clock stands still until the snapshot is there, so a slow render delays the zoom instead
    // of eating into it.
    if (mSnapshotReady && (mZoomingIn || mZoomingOut)) {
        mAnimating = true;
        mElapsed += kStep;
    }
    if (mZoomingIn && mElapsed >= mZoomInTime) {
        // Back to zero, so that a later zoom-out starts from the full size.
        mElapsed = 0;
        mZoomingIn = false;
        // The live controls return only now; during the zoom they are seen as part of the picture.
        AttachControls();
        mAnimating = false;
        StartFireworks();
    }
    if (mZoomingOut && mElapsed >= mZoomOutTime) {
        mElapsed = 0;
        mZoomingOut = false;
        mAnimating = false;
        Remove();
    }
    UpdateFireworks();
}

void DU3Dialog::Draw(Graphics* g)
{
    if (mSnapshotReady && mSnapshotRequested) {
        if (mZoomingIn && mZoomInTime != 0) {
            // True for the last step before the end: with a time of 0.2 that is at about 0.19,
            // where the next step would reach it. The picture is then drawn slightly enlarged
            // before the dialog settles.
            const bool last = mElapsed < mZoomInTime && mZoomInTime <= mElapsed + kStep;
            DrawZoom(g, mElapsed / mZoomInTime, last);
        } else if (mZoomingOut && mZoomOutTime != 0) {
            // The fraction runs backwards, from 1 to 0: 0.05 into a zoom-out of 0.2 it is 0.75.
            // The overshoot comes at the start here, before the clock has moved.
            DrawZoom(g, (mZoomOutTime - mElapsed) / mZoomOutTime, mElapsed <= 0);
        } else {
            DrawContent(g);
            DrawFireworks(g);
        }
        return;
    }
    // The snapshot is still awaited. A closing dialog keeps drawing its content so that it does
    // not vanish in the meantime; an opening one shows nothing and takes its controls off, or they
    // would appear before the zoom.
    if (mZoomingOut)
        DrawContent(g);
    else
        DetachControls();
    if (!mSnapshotRequested) {
        // Set before the call so that each opening or closing asks once, however many frames pass
        // until the picture arrives.
        mSnapshotRequested = true;
        RequestSnapshot();
    }
}

void DU3Dialog::DrawContent(Graphics* g)
{
    // The order is the stacking: the frame lies at the bottom, then lines, images and, on top,
    // texts.
    StretchDialog::Draw(g);
    DrawLines(g);
    DrawImages(g);
    DrawTexts(g);
}

// Draws the snapshot centred, with t from 0 to 1 setting both size and opacity. For a width of
// 400, a start scale of 50 and t = 0.5, minWidth is 200, the width 200 * 0.5 + 200 = 300, the left
// edge 50 and the alpha 127.
void DU3Dialog::DrawZoom(Graphics* g, float t, bool overshoot)
{
    if (mSnapshot == nullptr)
        return;
    const int minWidth = static_cast<int>(static_cast<float>(mWidth) * mStartScale / 100.0f);
    const int minHeight = static_cast<int>(static_cast<float>(mHeight) * mStartScale / 100.0f);
    int width = static_cast<int>(static_cast<float>(mWidth - minWidth) * t) + minWidth;
    int height = static_cast<int>(static_cast<float>(mHeight - minHeight) * t) + minHeight;
    if (overshoot) {
        width = static_cast<int>(static_cast<float>(width) * kOvershoot);
        height = static_cast<int>(static_cast<float>(height) * kOvershoot);
    }
    // Colorizing makes the alpha of the colour below act on the image. Both switches are turned
    // off again so that later drawing through g is not affected.
    g->SetColorizeImages(true);
    g->SetFastStretch(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(255.0f * t)));
    g->DrawImage(mSnapshot, (mWidth - width) / 2, (mHeight - height) / 2, width, height);
    g->SetColorizeImages(false);
    g->SetFastStretch(false);
}

void DU3Dialog::RequestSnapshot()
{
    if (mOwner != nullptr) {
        // The picture comes later through SetSnapshot; until then mSnapshotReady stays false and
        // the zoom waits.
        mOwner->QueueImageRender(this);
        return;
    }
    // Nobody would render it: without its own snapshot the dialog never appears and a modal
    // one blocks all input.
    SetSnapshot(RenderSnapshot());
}

Image* DU3Dialog::GetSnapshot()
{
    return mSnapshot;
}

// Takes ownership: the picture must come from new, as it is deleted on replacement or with the
// dialog. Passing the current one again keeps it. Null also counts as an answer: the clock runs on
// and DrawZoom draws nothing.
void DU3Dialog::SetSnapshot(Image* snapshot)
{
    if (snapshot != mSnapshot)
        delete mSnapshot;
    mSnapshot = snapshot;
    mSnapshotReady = true;
}

// The caller owns the returned image until it hands it to SetSnapshot. The controls are detached
// afterwards, as DrawForSnapshot does that.
Image* DU3Dialog::RenderSnapshot()
{
    auto* image = new MemoryImage(gApplication);
    image->Create(SnapshotWidth(), SnapshotHeight());
    Graphics g(image);
    DrawForSnapshot(&g);
    return image;
}

void DU3Dialog::DrawForSnapshot(Graphics* g)
{
    DrawContent(g);
    // The controls are painted into the picture by hand, and the live ones then taken off, so that
    // the zoom moves them as one image with the frame.
    DrawControls(g);
    DetachControls();
}

void DU3Dialog::DrawImages(Graphics* g)
{
    for (const auto& element : mImages) {
        Image* image = element->mImage;
        if (!element->mVisible || image == nullptr)
            continue;
        // An element size of 0 means the image's own size, for each direction separately.
        const int width = element->mWidth != 0 ? element->mWidth : image->mWidth;
        const int height = element->mHeight != 0 ? element->mHeight : image->mHeight;
        int x = element->mX;
        int y = element->mY;
        if (element->mCentered) {
            x -= image->mWidth / 2;
            y -= image->mHeight / 2;
        }
        g->DrawImage(image, x, y, width, height);
    }
}

void DU3Dialog::DrawTexts(Graphics* g)
{
    for (const auto& text : mTexts) {
        Font* font = text->mFont != nullptr ? text->mFont : FONT_DEFAULT;
        if (font == nullptr)
            continue;
        g->SetFont(font);
        // Both sizes must be set for wrapping; otherwise the text is a single line, and mCenter
        // has no effect on it.
        const bool wrapped = text->mWidth != 0 && text->mHeight != 0;
        const int justification = text->mCenter ? 0 : -1;
        const auto draw = [&](int offset, const Color& color) {
            g->SetColor(color);
            if (wrapped)
                DrawWordWrappedInRect(
                    g, Rect(text->mX + offset, text->mY + offset, text->mWidth, text->mHeight),
                    text->mText, font->GetLineSpacing(), justification);
            else
                g->DrawString(text->mText, text->mX + offset,
                              text->mY + font->GetHeight() + offset);
        };
        // The shadow goes first, one pixel right and down, so that the text covers it.
        if (text->mShadow)
            draw(1, text->mShadowColor);
        draw(0, text->mColor);
    }
}

void DU3Dialog::DrawLines(Graphics* g)
{
    for (const auto& line : mLines) {
        g->SetColor(line->mColor);
        g->DrawLine(line->mX0, line->mY0, line->mX1, line->mY1);
    }
}

void DU3Dialog::DrawControls(Graphics* g)
{
    const auto drawAt = [g](Widget* widget) {
        if (!widget->mVisible)
            return;
        // Each control draws on its own copy, so its shift, clip and colours do not carry over to
        // the next. The shift comes before the clip because the clip rectangle is given in the
        // control's own coordinates.
        Graphics local(*g);
        local.Translate(static_cast<float>(widget->mX), static_cast<float>(widget->mY));
        local.IntersectClip(0, 0, widget->mWidth, widget->mHeight);
        widget->Draw(&local);
    };
    for (const auto& button : mButtons) {
        if (button->mFont == nullptr)
            button->mFont = MakeControlFont();
        drawAt(button.get());
    }
    for (const auto& edit : mEdits) {
        if (edit->mFont == nullptr)
            edit->mFont = MakeControlFont();
        drawAt(edit.get());
    }
    for (const auto& checkbox : mCheckboxes)
        drawAt(checkbox.get());
    for (const auto& slider : mSliders)
        drawAt(slider.get());
}

Rect* DU3Dialog::GetExtent()
{
    return &mExtent;
}

int DU3Dialog::SnapshotWidth() const
{
    // Bounds the memory of the picture and turns a negative width into 0.
    return std::clamp(mWidth, 0, kMaxSnapshotSide);
}

int DU3Dialog::SnapshotHeight() const
{
    return std::clamp(mHeight, 0, kMaxSnapshotSide);
}

// --- Input ---

void DU3Dialog::KeyDown(int keyCode)
{
    switch (keyCode) {
    case kKeyEnter:
        PressFocusedButton();
        break;
    case kKeyLeft:
    case kKeyUp:
        FocusPreviousButton();
        break;
    case kKeyRight:
    case kKeyDown:
        FocusNextButton();
        break;
    case kKeyTab: {
        if (mWidgetManager == nullptr)
            break;
        // Tab follows the widget's own tab links, not the button order of the arrow keys; a null
        // link leaves the focus where it is.
        Widget* next = mWidgetManager->IsKeyDown(VK_SHIFT) ? mTabPrev : mTabNext;
        if (next != nullptr)
            mWidgetManager->SetFocus(next);
        break;
    }
    default:
        break;
    }
}

void DU3Dialog::MouseButtonDown(int x, int y, int button, int clickCount)
{
    // While the dialog zooms out, or when dragging is turned off, the press does not reach the
    // base class.
    if (!mZoomingOut && !mNoDrag)
        StretchDialog::MouseButtonDown(x, y, button, clickCount);
}

void DU3Dialog::OnButtonReleased(int id)
{
    // The owner gets the dialog's id first, then the button's. Without an owner the press has no
    // effect, and the dialog does not close itself here.
    if (mOwner != nullptr)
        mOwner->OnDialogButton(mId, id);
}

// --- Keyboard focus over the buttons ---

void DU3Dialog::OnButtonHover(DU3Button* button)
{
    // The mouse moves the keyboard focus along, so arrows and Enter go on from the hovered button.
    // A button not in the list leaves the index at -1, meaning none.
    mFocusIndex = -1;
    for (size_t i = 0; i < mButtons.size(); ++i) {
        if (mButtons[i].get() == button) {
            mFocusIndex = static_cast<int>(i);
            continue;
        }
        mButtons[i]->mIsDown = false;
        mButtons[i]->mIsOver = false;
    }
}

void DU3Dialog::FocusNextButton()
{
    const int count = GetButtonCount();
    if (count == 0) {
        mFocusIndex = -1;
        return;
    }
    // Wraps at the end: of three buttons, 2 is followed by 0. With no focus, -1 + 1 also gives the
    // first.
    SetFocusedButton(mFocusIndex + 1 >= count ? 0 : mFocusIndex + 1);
}

void DU3Dialog::FocusPreviousButton()
{
    const int count = GetButtonCount();
    if (count == 0) {
        mFocusIndex = -1;
        return;
    }
    // No focus counts as standing on the first button, so going back from it wraps to the last:
    // with three buttons, -1 becomes 0 and then 2.
    const int index = mFocusIndex < 0 ? 0 : mFocusIndex;
    SetFocusedButton(index - 1 < 0 ? count - 1 : index - 1);
}

void DU3Dialog::SetFocusedButton(int index)
{
    if (index < 0 || index >= GetButtonCount())
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (i == index)
            continue;
        DU3Button* other = mButtons[static_cast<size_t>(i)].get();
        // The other buttons are left before the new one is entered, so that two never look hovered
        // at once.
        other->MouseLeave();
        other->mIsOver = false;
    }
    DU3Button* focused = mButtons[static_cast<size_t>(index)].get();
    focused->mIsOver = true;
    // The button acts as if the mouse had entered it. If it reports that to this dialog,
    // OnButtonHover arrives at the same index as the line below.
    focused->MouseEnter();
    mFocusIndex = index;
    MarkDirty();
}

void DU3Dialog::PressFocusedButton()
{
    // The upper bound is checked too, since the index may be older than the present button list.
    if (mFocusIndex < 0 || mFocusIndex >= GetButtonCount())
        return;
    OnButtonReleased(mButtons[static_cast<size_t>(mFocusIndex)]->mId);
}

// --- Fireworks ---

void DU3Dialog::SetPyroIndex(int index)
{
    mPyroIndex = index;
}

void DU3Dialog::StartFireworks()
{
    // An index outside the loaded effects means no fireworks. A zero side is refused because the
    // edge length is a divisor below.
    if (mPyroIndex < 0 || mPyroIndex >= GetPyroHost().EffectCount() || mWidth == 0 || mHeight == 0)
        return;
    mFireworks.clear();
    struct Corner
    {
        int mX, mY, mToX, mToY, mEdge;
    };
    // Four emitters start together, one at each corner, and each runs clockwise along one edge to
    // the next corner. The last value is the length of that edge.
    const Corner corners[4] = {{0, 0, mWidth, 0, mWidth},
                               {mWidth, 0, mWidth, mHeight, mHeight},
                               {mWidth, mHeight, 0, mHeight, mWidth},
                               {0, mHeight, 0, 0, mHeight}};
    for (const Corner& corner : corners) {
        auto emitter = std::make_shared<PyroEffects>(mPyroIndex, static_cast<float>(corner.mX),
                                                     static_cast<float>(corner.mY), 0.0f, 0.0f);
        const int edge = corner.mEdge < 0 ? -corner.mEdge : corner.mEdge;
        // The edge time is shared out over its pixels, so that long and short edges take about as
        // long: 2400 / 400 gives 6 ms a pixel, 2400 / 300 gives 8.
        emitter->MoveTo(corner.mToX, corner.mToY, 0, 0, kFireworksEdgeMs / edge, kFireworksStep);
        mFireworks.push_back(std::move(emitter));
    }
    SoundCommand("PLAY,PYRO");
}

void DU3Dialog::StopFireworks()
{
    // The emitters are only told to stop and stay in the list, where UpdateFireworks goes on
    // updating them.
    for (const auto& emitter : mFireworks)
        emitter->mStopEmitting = true;
}

void DU3Dialog::DrawFireworks(Graphics* g)
{
    for (const auto& emitter : mFireworks)
        emitter->Draw(g);
}

bool DU3Dialog::IsMoving() const
{
    // Waiting for the snapshot counts as moving, because it is a Draw that requests it: without
    // the redraw the request might never go out.
    if (!mSnapshotReady || mZoomingIn || mZoomingOut)
        return true;
    return std::any_of(
        mFireworks.begin(), mFireworks.end(),
        [](const std::shared_ptr<PyroEffects>& emitter) { return emitter->IsActive(); });
}

void DU3Dialog::UpdateFireworks()
{
    for (const auto& emitter : mFireworks) {
        emitter->Update();
        // Checked after the update that may have brought the emitter to its corner. It stays in
        // the list, and IsMoving keeps the dialog redrawn for as long as it reports itself active.
        if (emitter->mArrived)
            emitter->mStopEmitting = true;
    }
}

} // namespace Kite
