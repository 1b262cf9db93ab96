/*
 * Draws a push button and reports mouse events to its listener under the button's id. Draw chooses
 * between a bevelled box painted from the colour table and a look made of pictures, one for each
 * state. The mouse handlers and Update share mOverAlpha, the opacity of the hover picture:
 * entering and leaving set where a fade starts, Update moves it step by step, and DrawImageLook
 * reads it.
 */
#include "framework/widgets/ButtonWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

#include <cassert>

namespace Kite {

namespace {

// Label, hovered label, dark bevel, light bevel, inner shade, background.
const int kButtonColors[6][3] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

// A state has a picture either as an image of its own or as a rectangle with a width, which is a
// part of mButtonImage.
bool StatePresent(const Image* image, const Rect& rect)
{
    return image != nullptr || rect.mWidth != 0;
}

} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mButtonListener(listener)
{
    // The listener must not be null, since Update and the mouse handlers call it without a test.
    // The button does not delete it.
    assert(listener != nullptr);
    SetColorsRGB(kButtonColors, 6);
    mTranslucent = true;
}

ButtonWidget::~ButtonWidget()
{
    delete mFont;
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const Rect& source, int x, int y)
{
    // A rectangle takes precedence over `image` and is cut from mButtonImage, whichever state is
    // drawn.
    if (source.mWidth != 0)
        g->DrawImage(mButtonImage, x, y, source);
    else
        g->DrawImage(image, x, y);
}

// The button owns a duplicate and the caller keeps its own font. After a null, EnsureFont makes
// the default font at the next draw if there is a label.
void ButtonWidget::SetFont(Font* font)
{
    delete mFont;
    mFont = font != nullptr ? font->Duplicate() : nullptr;
}

bool ButtonWidget::IsButtonDown()
{
    return mIsDown && mIsOver && !mDisabled;
}

// Without a label no font is made, so the drawing code must expect a null mFont.
void ButtonWidget::EnsureFont()
{
    if (mFont == nullptr && !mLabel.empty())
        mFont = new SysFont(WidgetHost::GetRunning(), "Arial Unicode MS", 10, 0);
}

void ButtonWidget::GetLabelPosition(int& x, int& y)
{
    x = 0;
    y = 0;
    if (mFont == nullptr)
        return;
    const int labelWidth = mFont->StringWidth(mLabel);
    // In a button 100 wide, a label of 40 starts at 30 when centred (0) and at 60 when
    // right-aligned (1); other values leave it at 0.
    if (mLabelJustify == 0)
        x = (mWidth - labelWidth) / 2;
    else if (mLabelJustify == 1)
        x = mWidth - labelWidth;
    const int ascent = mFont->GetAscent();
    // With a height of 30 and an ascent of 12 this is (30 - 2 - 1 + 12) / 2 = 19.
    y = (mHeight - ascent / 6 - 1 + ascent) / 2;
}

void ButtonWidget::Draw(Graphics* g)
{
    if (mBtnNoDraw)
        return;
    EnsureFont();
    // An inverted button looks pressed at rest and raised while held.
    const bool pressed = IsButtonDown() != mInverted;
    int x = 0;
    int y = 0;
    GetLabelPosition(x, y);
    g->SetFont(mFont);
    if (mButtonImage == nullptr && mDownImage == nullptr)
        DrawDrawnLook(g, pressed, x, y);
    else
        DrawImageLook(g, pressed, x, y);
}

void ButtonWidget::DrawDrawnLook(Graphics* g, bool pressed, int labelX, int labelY)
{
    if (!mFrameNoDraw) {
        g->SetColor(GetColor(5));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    // The pressed bevel is the raised one turned inside out, and the label moves with it.
    const int dark = pressed ? 3 : 2;
    const int light = pressed ? 2 : 3;
    if (!mFrameNoDraw) {
        g->SetColor(GetColor(light));
        // The light edges stop one pixel short, leaving the top right and bottom left corners to
        // the other colour.
        g->FillRect(0, 0, mWidth - 1, 1);
        g->FillRect(0, 0, 1, mHeight - 1);
        g->SetColor(GetColor(dark));
        g->FillRect(0, mHeight - 1, mWidth, 1);
        g->FillRect(mWidth - 1, 0, 1, mHeight);
        g->SetColor(GetColor(4));
        if (pressed) {
            g->FillRect(1, 1, mWidth - 3, 1);
            g->FillRect(1, 1, 1, mHeight - 3);
        } else {
            g->FillRect(1, mHeight - 2, mWidth - 2, 1);
            g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
        }
    }
    // The label is drawn even when mFrameNoDraw leaves out the box.
    g->SetColor(GetColor(mIsOver ? 1 : 0));
    const int shift = pressed ? 1 : 0;
    if (mFont != nullptr)
        g->DrawString(mLabel, labelX + shift, labelY + shift);
}

void ButtonWidget::DrawImageLook(Graphics* g, bool pressed, int labelX, int labelY)
{
    const bool normalPresent = StatePresent(mButtonImage, mNormalRect);
    const bool overPresent = StatePresent(mOverImage, mOverRect);
    const bool downPresent = StatePresent(mDownImage, mDownRect);
    // Without a down picture, the hover or normal one is moved by one pixel to show the press.
    if (pressed) {
        if (downPresent)
            DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
        else if (overPresent)
            DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
        else if (normalPresent)
            DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
        if (mFont != nullptr)
            mFont->DrawString(g, labelX + 1, labelY + 1, mLabel, GetColor(1), g->mClipRect);
        return;
    }
    // A disabled button without a disabled picture falls through to the ordinary states.
    if (mDisabled && StatePresent(mDisabledImage, mDisabledRect)) {
        DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0 && overPresent) {
        // The normal picture is needed underneath only while the hover picture is partly
        // transparent.
        if (normalPresent && mOverAlpha < 1.0)
            DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255)));
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
        // Switched off again so that the label and later drawing are not tinted.
        g->SetColorizeImages(false);
    } else if ((mIsOver || mIsDown) && overPresent) {
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    } else if (normalPresent) {
        DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    }
    if (mFont != nullptr)
        mFont->DrawString(g, labelX, labelY, mLabel, GetColor(mIsOver ? 1 : 0), g->mClipRect);
}

// A speed of 0.25 takes four updates from 0 to 1.0. With speed 0 the opacity stays as it is, and
// the hover picture is shown through mIsOver instead.
void ButtonWidget::FadeIn()
{
    if (mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1.0) {
        mOverAlpha += mOverAlphaFadeInSpeed;
        if (mOverAlpha > 1.0)
            mOverAlpha = 1.0;
        MarkDirty();
    }
}

void ButtonWidget::Update()
{
    Widget::Update();
    if (mIsDown && mIsOver)
        mButtonListener->OnButtonHeld(mId);
    // While the button is held with the pointer outside, neither branch runs and the fade stands
    // still.
    if (!mIsDown) {
        if (mIsOver) {
            FadeIn();
        } else if (mOverAlpha > 0) {
            mOverAlpha -= mOverAlphaSpeed;
            // Without a fade-out speed the hover picture goes at once instead of staying for ever.
            if (mOverAlphaSpeed <= 0 || mOverAlpha < 0)
                mOverAlpha = 0;
            MarkDirty();
        }
    } else if (mIsOver) {
        FadeIn();
    }
}

void ButtonWidget::SetDisabled(bool disabled)
{
    Widget::SetDisabled(disabled);
    if (StatePresent(mDisabledImage, mDisabledRect))
        MarkDirty();
}

// Tells the enter and leave handlers that no redraw is needed. The default colours 0 and 1 are
// equal, so a plain button is not redrawn on hover.
bool ButtonWidget::HoverLooksTheSame()
{
    return !mIsDown && !StatePresent(mOverImage, mOverRect) && GetColor(1) == GetColor(0);
}

void ButtonWidget::MouseEnter()
{
    // Without a fade-in, opacity left from an unfinished fade-out would keep the hover picture
    // faint; clearing it shows the picture in full.
    if (mOverAlphaFadeInSpeed == 0 && mOverAlpha > 0)
        mOverAlpha = 0;
    if (!HoverLooksTheSame())
        MarkDirty();
    mButtonListener->OnButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave()
{
    // Without a fade-out the hover picture is dropped at once. With one, an opacity of 0 is raised
    // to 1.0 so that Update has something to fade.
    if (mOverAlphaSpeed == 0 && mOverAlpha > 0)
        mOverAlpha = 0;
    else if (mOverAlphaSpeed > 0 && mOverAlpha == 0)
        mOverAlpha = 1.0;
    if (!HoverLooksTheSame())
        MarkDirty();
    mButtonListener->OnButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y)
{
    mButtonListener->OnButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    // The button is used again after this call, so the listener must not delete it here; the same
    // holds for the release below.
    mButtonListener->OnButtonPressed(mId, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    // Letting go outside the button, or while the application lacks focus, reports no release, so
    // a press can be cancelled by dragging away.
    if (mIsOver && mWidgetManager != nullptr && mWidgetManager->GetAppHasFocus())
        mButtonListener->OnButtonReleased(mId);
    MarkDirty();
}

} // namespace Kite
