/*
 * Draws a centred, underlined label and, on button 0, passes the file it names to
 * OpenFileInFolder. Two strings are kept: mLabel names the file and mDisplayText is what shows.
 * SetLabel sets both, so a different shown text has to be given through SetLink afterwards.
 */
#include "game/toolkit/HyperlinkWidgetDU3.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/fonts/SysFont.h"
#include "game/toolkit/TextUtils.h"
#include "platform/links/OpenFileInFolder.h"

namespace Kite {

namespace {

// Cursor kinds of the application.
constexpr int kCursorHand = 1;
constexpr int kCursorPressedHand = 12;

} // namespace

HyperlinkWidgetDU3::HyperlinkWidgetDU3(int id, ButtonListener* listener)
    : HyperlinkWidget(id, listener)
{
}

HyperlinkWidgetDU3::~HyperlinkWidgetDU3() = default;

void HyperlinkWidgetDU3::SetLabel(const std::string& text)
{
    mLabel = text;
    mDisplayText = text;
}

void HyperlinkWidgetDU3::SetLink(const std::string& text, bool apply)
{
    // Only the shown text changes; a click still uses mLabel.
    if (apply)
        mDisplayText = text;
}

void HyperlinkWidgetDU3::Draw(Graphics* g)
{
    if (mFont == nullptr)
        mFont = new SysFont(gApplication, "Arial Unicode MS", 10, 0);
    const int textWidth = mFont->StringWidth(mDisplayText);
    const int x = (mWidth - textWidth) / 2;
    // The baseline for ascent 12 in a height of 20 is 32 / 2 - 1 = 15.
    const int y = (mFont->GetAscent() + mHeight) / 2 - 1;
    const Color& color = mIsOver ? mOverColor : mColor;
    g->SetColor(color);
    mFont->DrawString(g, x, y, mDisplayText, color, g->mClipRect);
    if (color.mAlpha == 0)
        return;
    // The underline is written straight into the destination image, so the translation and the
    // clip of the Graphics are applied by hand here. With a translation of 100 and x 8, the rows
    // start at 108.
    const int left = static_cast<int>(g->mTransX + static_cast<float>(x));
    for (int i = 0; i < mUnderlineSize; ++i) {
        const int top = static_cast<int>(g->mTransY + static_cast<float>(y + mUnderlineOffset + i));
        const Rect row = Rect::Intersection(Rect(left, top, textWidth, 1), g->mClipRect);
        if (row.mWidth > 0 && row.mHeight > 0)
            g->mDestImage->FillRect(row, color, g->GetDrawMode());
    }
}

void HyperlinkWidgetDU3::MouseEnter()
{
    HyperlinkWidget::MouseEnter();
    MarkDirtyOverlapping();
}

void HyperlinkWidgetDU3::MouseLeave()
{
    HyperlinkWidget::MouseLeave();
    MarkDirtyOverlapping();
}

void HyperlinkWidgetDU3::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)clickCount;
    KiteAppBase* app = gApplication;
    if (app == nullptr)
        return;
    // The cursor changes for whichever button was pressed, but only from the plain hand; another
    // kind is left alone.
    if (app->mCursorKind == kCursorHand) {
        app->mCursorKind = kCursorPressedHand;
        app->UpdateCursor();
    }
    // The label names a file of the installation: the data root as it is, joined to the
    // label in its key form (the path helper finds the file's real case).
    if (button == 0)
        Platform::OpenFileInFolder(app->DataRoot(), NormalizePath(mLabel));
}

} // namespace Kite
