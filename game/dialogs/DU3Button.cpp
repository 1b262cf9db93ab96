/*
 * Draws and animates a dialog button: its state pictures or a bevelled box, its label, a wipe that
 * uncovers or hides it, and a particle sparkle. Mouse events pass to the listener and the hover
 * observers, while each update moves the sparkle, the cels of the over picture and the wipe
 * forward. Drawing then reads the state those steps left behind, so changes to it mark the button
 * dirty. The button owns its sparkle and holds at most one at a time, and the sparkle sounds are
 * rationed through counters shared by all buttons.
 */
#include "game/dialogs/DU3Button.h"

#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/fonts/SysFont.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/dialogs/DU3ButtonListener.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/TruncateTextToWidth.h"
#include "game/toolkit/PyroEffects.h"
#include "game/toolkit/PyroHost.h"

#include <string>

namespace Kite {

// Shared by all buttons: 0 means the next sparkle is heard, and 1 to 4 count the sparkles since
// the last sound, that one included.
int gSparkleSoundCounter = 0;
// Starts at 0, which is no sound's number, so the first draw may land on any of the five.
int gLastSparkleSound = 0;

namespace {

constexpr int kCursorPointer = 0;
constexpr int kCursorHand = 1;
constexpr int kCursorPressedHand = 12;
// The particle effect of the wipe's sparkle and how long it emits.
constexpr int kWipeSparkleEffect = 5;
constexpr float kWipeSparkleTime = 3.0f;
// Seconds counted per update for the wipe, its delay and the picture animation.
constexpr float kStep = 0.01f;
constexpr int kSparkleSoundCount = 5;

// A rectangle with a width is enough to count as present, even without a picture.
bool StatePresent(const Image* image, const Rect& rect)
{
    return image != nullptr || rect.mWidth != 0;
}

bool ApplicationActive()
{
    return gApplication == nullptr || gApplication->mActive;
}

void SetCursorKind(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

// One of the five sparkle sounds at random, never the one played last.
void PlaySparkleSound()
{
    // Starting from the last number forces at least one draw; the loop repeats until the number
    // differs.
    int number = gLastSparkleSound;
    while (number == gLastSparkleSound)
        number = Rand() % kSparkleSoundCount + 1;
    gLastSparkleSound = number;
    SoundCommand("PLAY,PYRO" + std::to_string(number) + ",ITER");
}

} // namespace

DU3Button::DU3Button(int id, ButtonListener* listener) : ButtonWidget(id, listener)
{
    mOverAlphaSpeed = 51.0;
}

DU3Button::~DU3Button()
{
    delete mSparkle;
}

void DU3Button::SetSelected(bool on)
{
    if (on) {
        // The down picture takes the normal slot while selected. The test keeps a repeated call
        // from saving the down picture over the normal one.
        if (mButtonImage != mDownImage) {
            mSavedButtonImage = mButtonImage;
            mButtonImage = mDownImage;
        }
        mSavedTextColor = GetColor(0);
        SetColor(0, GetColor(1));
    } else {
        if (mButtonImage == mDownImage) {
            mButtonImage = mSavedButtonImage;
            mSavedButtonImage = nullptr;
        }
        SetColor(0, mSavedTextColor);
    }
    MarkDirty();
}

void DU3Button::StartSparkle(int effect, float x, float y, float time)
{
    // A running sparkle is left alone, which lets AdvanceWipe call this on every step without
    // restarting the effect.
    if (mSparkle != nullptr || effect < 0 || effect >= GetPyroHost().EffectCount())
        return;
    mSparkle = new PyroEffects(effect, x, y, time, 0);
    // Sounds play for the first, fifth and ninth sparkle and so on: the counter goes 1, 2, 3, 4,
    // then 5 wraps to 0, which plays a sound and sets it to 1 again.
    if (gSparkleSoundCounter != 0)
        ++gSparkleSoundCounter;
    if (gSparkleSoundCounter > 4)
        gSparkleSoundCounter = 0;
    if (gSparkleSoundCounter == 0) {
        PlaySparkleSound();
        gSparkleSoundCounter = 1;
    }
}

void DU3Button::RemoveSparkle()
{
    delete mSparkle;
    // The pointer must return to null, since StartSparkle refuses to start while it is set.
    mSparkle = nullptr;
}

void DU3Button::StartWipe(int style)
{
    if (mLocked)
        return;
    // A style out of range becomes idle, so it starts no wipe. Progress and delay restart
    // together, so a wipe begun halfway through another waits its full delay again.
    mWipeStyle = (style < 0 || style > kWipeIdle) ? kWipeIdle : style;
    mWipeProgress = 0;
    mWipeDelayElapsed = 0;
    MarkDirty();
}

void DU3Button::SetWipeMode(int mode)
{
    mWipeMode = (mode < 0 || mode > kWipeNoClip) ? kWipeNoClip : mode;
    MarkDirty();
}

void DU3Button::SetWipeDuration(float seconds)
{
    // Negative durations are ignored. Zero is accepted, and VisibleWipeWidth then returns the full
    // width before it would divide by it.
    if (seconds >= 0)
        mWipeDuration = seconds;
}

float DU3Button::GetWipeDuration()
{
    return mWipeDuration;
}

void DU3Button::SetWipeDelay(float seconds)
{
    mWipeDelay = seconds;
}

void DU3Button::SetDialogHoverObserver(DU3Dialog* dialog)
{
    mDialogHoverObserver = dialog;
}

void DU3Button::SetScreenHoverObserver(DU3ButtonListener* screen)
{
    mScreenHoverObserver = screen;
}

void DU3Button::MouseEnter()
{
    if (mDialogHoverObserver != nullptr)
        mDialogHoverObserver->OnButtonHover(this);
    if (mScreenHoverObserver != nullptr)
        mScreenHoverObserver->OnButtonMouseEnter(this);
    SoundCommand("PLAY,MOUSE_OVER");
    ButtonWidget::MouseEnter();
}

void DU3Button::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    if (mLocked)
        return;
    // The listener must not delete this button during the call, because the button is still used
    // afterwards.
    mButtonListener->OnButtonPressed(mId, clickCount);
    MarkDirty();
    if (clickCount == 1)
        SoundCommand("PLAY,SOUND_BUTTONCLICK");
}

void DU3Button::MouseDown(int x, int y, int clickCode)
{
    // Changes only the hand, so any other cursor stays as it is; MouseUpAt reverses just this
    // change.
    if (gApplication != nullptr && gApplication->mCursorKind == kCursorHand)
        SetCursorKind(kCursorPressedHand);
    ButtonWidget::MouseDown(x, y, clickCode);
}

void DU3Button::MouseUpAt(int x, int y)
{
    (void)x;
    (void)y;
    if (gApplication != nullptr && gApplication->mCursorKind == kCursorPressedHand)
        SetCursorKind(kCursorHand);
}

void DU3Button::ShowHandCursor(bool show)
{
    SetCursorKind(show && !mLocked ? kCursorHand : kCursorPointer);
}

// A state without a picture of its own draws nothing: a button may have pictures for the
// mouse over and pressed only, and none for its normal look.
void DU3Button::DrawButtonImage(Graphics* g, Image* image, const Rect& source, int x, int y)
{
    if (!mTransparent && image != nullptr)
        ButtonWidget::DrawButtonImage(g, image, source, x, y);
}

// --- Update ---

void DU3Button::Update()
{
    // While the application is inactive the wipe, the sparkle and the animations all stand still
    // and later resume where they stopped.
    if (!ApplicationActive())
        return;
    ButtonWidget::Update();
    UpdateSparkle();
    CycleOverCel();
    AdvanceWipe();
    AdvanceAnimationTime();
}

void DU3Button::UpdateSparkle()
{
    if (mSparkle == nullptr)
        return;
    mSparkle->Update();
    // The arrival flag is read and reset at once. A sparkle that has arrived is removed even if it
    // is still active, and the button is marked dirty after the removal too, so the last particles
    // disappear.
    const bool arrived = mSparkle->mArrived;
    mSparkle->mArrived = false;
    if (!mSparkle->IsActive() || arrived)
        RemoveSparkle();
    MarkDirty();
}

void DU3Button::CycleOverCel()
{
    // Moves on one cel every tenth update.
    if (mUpdateCount % 10 != 0 || mOverImage == nullptr)
        return;
    const int rows = mOverImage->mRows;
    const int columns = mOverImage->mColumns;
    if (rows <= 1 && columns <= 1)
        return;
    const int cels = rows * columns;
    // A picture with several rows but no columns would pass the test above and lead to a modulo by
    // zero.
    if (cels <= 0 || columns <= 0)
        return;
    mOverCel = (mOverCel + 1) % cels;
    // Cels run row by row: with 3 columns, cel 4 is column 1 of row 1.
    mOverRect = mOverImage->GetCelRect(mOverCel % columns, mOverCel / columns);
    // The cels run on unseen; the button is drawn again only while its over picture shows.
    if (mIsOver || mIsDown || mOverAlpha > 0)
        MarkDirty();
}

void DU3Button::AdvanceWipe()
{
    if ((mWipeStyle != kWipeFromRight && mWipeStyle != kWipeFromLeft) ||
        !(mWipeProgress < mWipeDuration))
        return;
    // The delay uses up whole updates before the wipe moves: a delay of 0.5 takes about 50 of
    // them, and no sparkle is started by the wipe meanwhile.
    if (mWipeDelayElapsed < mWipeDelay) {
        mWipeDelayElapsed += kStep;
        return;
    }
    const float middle = static_cast<float>(mHeight / 2);
    const float startX = mWipeStyle == kWipeFromLeft ? 0.0f : static_cast<float>(mWidth);
    // Starts at the edge the wipe comes from; from then on Draw moves the sparkle along with the
    // visible edge.
    StartSparkle(kWipeSparkleEffect, startX, middle, kWipeSparkleTime);
    mWipeProgress += kStep;
    MarkDirty();
    if (mWipeProgress >= mWipeDuration) {
        if (mSparkle != nullptr) {
            const float endX = mWipeStyle == kWipeFromRight ? 0.0f : static_cast<float>(mWidth);
            // Draw no longer moves the sparkle once the style is idle, so it is put at the far
            // edge here.
            mSparkle->SetPosition(endX, middle);
        }
        mWipeStyle = kWipeIdle;
        if (mNotifyScreenAfterWipe) {
            // Cleared before the call, so a request made by the screen inside OnButtonsWiped is
            // not lost. A current screen that is no DU3ButtonListener is not told.
            mNotifyScreenAfterWipe = false;
            if (gScreenManager != nullptr) {
                if (auto* screen =
                        dynamic_cast<DU3ButtonListener*>(gScreenManager->GetCurrentScreen()))
                    screen->OnButtonsWiped();
            }
        }
    }
}

void DU3Button::AdvanceAnimationTime()
{
    const bool overAnimates = mIsOver && mOverImage != nullptr && mOverImage->mRows > 1;
    const bool downAnimates = mIsDown && mDownImage != nullptr && mDownImage->mRows > 1;
    if ((!overAnimates && !downAnimates) || mFrameRate == 0)
        return;
    const Image* image = overAnimates ? mOverImage : mDownImage;
    // One pass through the rows in seconds: 6 rows at a rate of 12 take 0.5.
    const float cycle = static_cast<float>(image->mRows) / mFrameRate;
    mAnimationTime += kStep;
    // A negative rate gives a negative cycle, and subtracting that would keep the loop running
    // forever.
    if (cycle > 0) {
        while (mAnimationTime > cycle)
            mAnimationTime -= cycle;
    }
    MarkDirty();
}

// --- Drawing ---

int DU3Button::VisibleWipeWidth()
{
    if (mWipeMode == kWipeNoClip || mWipeDuration <= 0)
        return mWidth;
    // Wiping in grows with the progress and wiping out shrinks: a width of 200, a duration of 0.5
    // and a progress of 0.125 give 50 when wiping in and 150 when wiping out.
    const float remaining = mWipeMode == kWipeIn ? mWipeProgress : mWipeDuration - mWipeProgress;
    return static_cast<int>(remaining * static_cast<float>(mWidth) / mWipeDuration);
}

void DU3Button::DrawAnimatedImage(Graphics* g, Image* image, const Rect& source, int x, int y)
{
    if (image != nullptr && image->mRows > 1 && !mTransparent)
        g->DrawImageCel(image, x, y, static_cast<int>(mAnimationTime * mFrameRate));
    else
        DrawButtonImage(g, image, source, x, y);
}

void DU3Button::DrawLabel(Graphics* g, const std::string& label, int x, int y, const Color& color)
{
    if (mFont != nullptr && !label.empty())
        mFont->DrawString(g, x, y, label, color, g->mClipRect);
}

// The pressed bevel is the raised one turned inside out.
void DU3Button::DrawFramedBox(Graphics* g, bool down)
{
    // A transparent button loses its face but keeps the bevel; mFrameNoDraw drops both.
    if (!mFrameNoDraw && !mTransparent) {
        g->SetColor(GetColor(5));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    if (mFrameNoDraw)
        return;
    g->SetColor(GetColor(down ? 2 : 3));
    g->FillRect(0, 0, mWidth - 1, 1);
    g->FillRect(0, 0, 1, mHeight - 1);
    g->SetColor(GetColor(down ? 3 : 2));
    g->FillRect(0, mHeight - 1, mWidth, 1);
    g->FillRect(mWidth - 1, 0, 1, mHeight);
    // The inner line lies along the top and left when pressed, and along the bottom and right when
    // raised.
    g->SetColor(GetColor(4));
    if (down) {
        g->FillRect(1, 1, mWidth - 3, 1);
        g->FillRect(1, 1, 1, mHeight - 3);
    } else {
        g->FillRect(1, mHeight - 2, mWidth - 2, 1);
        g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
    }
}

void DU3Button::DrawStateImage(Graphics* g, bool down)
{
    const bool normalPresent = StatePresent(mButtonImage, mNormalRect);
    const bool overPresent = StatePresent(mOverImage, mOverRect);
    // Pressed without a look of its own, the button borrows the over or the normal look and shifts
    // it by one pixel, so the press still shows.
    if (down) {
        if (StatePresent(mDownImage, mDownRect))
            DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
        else if (overPresent)
            DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
        else if (normalPresent)
            DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
    } else if (mDisabled && StatePresent(mDisabledImage, mDisabledRect)) {
        DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0 && overPresent) {
        // The normal picture lies underneath only while the over picture is partly faded in; at
        // 0.5 the overlay is drawn with alpha 127.
        if (mOverAlpha < 1.0)
            DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255)));
        DrawAnimatedImage(g, mOverImage, mOverRect, 0, 0);
        // Switched off again so that later pictures are not tinted by this colour.
        g->SetColorizeImages(false);
    } else if ((mIsOver || mIsDown) && overPresent) {
        DrawAnimatedImage(g, mOverImage, mOverRect, 0, 0);
    } else {
        DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    }
}

void DU3Button::Draw(Graphics* g)
{
    // A button that has finished wiping out is idle in out mode and must stay unseen, yet a
    // sparkle still running is drawn to its end.
    if (mBtnNoDraw || mWipeStyle == kWipeHidden ||
        (mWipeMode == kWipeOut && mWipeStyle == kWipeIdle)) {
        if (mSparkle != nullptr) {
            g->SetColorizeImages(true);
            mSparkle->Draw(g);
            g->SetColorizeImages(false);
        }
        return;
    }
    if (mWipeStyle == kWipeFromRight || mWipeStyle == kWipeFromLeft) {
        const int visible = VisibleWipeWidth();
        const float middle = static_cast<float>(mHeight / 2);
        if (mWipeStyle == kWipeFromLeft) {
            // The clip limits everything drawn below, label included, to the uncovered strip, and
            // the sparkle rides on its moving edge.
            g->IntersectClip(0, 0, visible, mHeight);
            if (mSparkle != nullptr)
                mSparkle->SetPosition(static_cast<float>(visible), middle);
        } else {
            g->IntersectClip(mWidth - visible, 0, visible, mHeight);
            if (mSparkle != nullptr)
                mSparkle->SetPosition(static_cast<float>(mWidth - visible), middle);
        }
    }
    const std::string label = mTruncateLabel ? TruncateTextToWidth(mLabel, mFont, mWidth) : mLabel;
    const bool held = mIsDown && mIsOver && !mDisabled;
    if (held && mButtonImage != nullptr && mDownImage != nullptr && mDownImage->mRows > 1)
        g->IntersectClip(0, 0, mWidth, mHeight - 1);
    // The fallback font is made once, when there is first a label to draw, and then kept.
    if (mFont == nullptr && !label.empty())
        mFont = new SysFont(gApplication, "Arial Unicode MS", 10, 0);
    // An inverted button looks pressed at rest and raised while held.
    const bool down = held != mInverted;
    int x = 0;
    int y = 0;
    if (mFont != nullptr) {
        const int textWidth = mFont->StringWidth(label);
        // 0 centres the label and 1 sets it to the right; other values leave it at the left edge.
        if (mLabelJustify == 0)
            x = (mWidth - textWidth) / 2;
        else if (mLabelJustify == 1)
            x = mWidth - textWidth;
        const int ascent = mFont->GetAscent();
        // Integer arithmetic: a height of 40 and an ascent of 12 give (40 - 2 - 1 + 12) / 2 = 24.
        y = (mHeight - ascent / 6 - 1 + ascent) / 2;
        g->SetFont(mFont);
    }
    // A pressed label moves one pixel with the look; its shadow lies one pixel further.
    const int shift = down ? 1 : 0;
    // The over picture is not considered, so a button with only that one is still drawn as a box.
    const bool framedBox = mButtonImage == nullptr && mDownImage == nullptr;
    if (framedBox)
        DrawFramedBox(g, down);
    else
        DrawStateImage(g, down);
    // A pressed picture button takes the highlight colour even without the mouse over it, whereas
    // a pressed box does so only under the mouse.
    const Color& color = GetColor(mIsOver || (down && !framedBox) ? 1 : 0);
    if (mLabelShadow)
        DrawLabel(g, label, x + shift + 1, y + shift + 1, mShadowColor);
    DrawLabel(g, label, x + shift, y + shift, color);
    if (mSparkle != nullptr) {
        // Opens the clip to the whole target so that particles may fly beyond the button and the
        // wiped strip. This has to come last, because the picture and label depend on the narrower
        // clip.
        g->mClipRect = Rect(0, 0, g->mDestImage->mWidth, g->mDestImage->mHeight);
        mSparkle->Draw(g);
    }
}

} // namespace Kite
