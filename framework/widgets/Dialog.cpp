/*
 * Lays out, draws and drags a message box and turns a button release into its result. Resize
 * places the buttons up from the bottom edge, Draw sets the texts down from the top edge, and
 * GetPreferredHeight adds up the insets, gaps and line heights both need. The dialog owns its
 * buttons but passes them to the manager when it is attached and takes them out when it is
 * detached. A release arrives in OnButtonReleased, which stores mResult, and that ends the loop in
 * WaitForResult.
 */
#include "framework/widgets/Dialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cassert>

namespace Kite {

const std::string DIALOG_YES_STRING = "YES";
const std::string DIALOG_NO_STRING = "NO";
const std::string DIALOG_OK_STRING = "OK";
const std::string DIALOG_CANCEL_STRING = "CANCEL";

namespace {

// Header, lines, footer, button labels, hovered button labels, frame fill, frame outline.
const int kDialogColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {0, 0, 0},
                                 {0, 0, 0},       {80, 80, 80},  {255, 255, 255}};

// How far a dragged dialog may leave the manager, and how far inside it the grab point stays.
constexpr int kDragMargin = 8;

// If low exceeds high, low wins because std::max is applied last. MouseDrag relies on this for
// tiny dialogs: a width of 12 gives a high of 3, and the result is 8.
int ClampInt(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// One coordinate of a drag: the new position, kept at most kDragMargin outside the manager.
int DraggedPosition(int position, int size, int managerSize)
{
    // With a manager 800 wide and a dialog 300 wide, the position stays between -8 and 508.
    if (position < -kDragMargin)
        return -kDragMargin;
    if (position + size > managerSize + kDragMargin)
        return managerSize - size + kDragMargin;
    return position;
}

} // namespace

Dialog::Dialog(int id, bool isModal, const std::string& header, const std::string& lines,
               const std::string& footer, int buttonMode)
    : mDialogHeader(header), mDialogFooter(footer), mDialogLines(lines), mButtonMode(buttonMode),
      mId(id), mIsModal(isModal)
{
    // This is the host running at construction time and may be null, so the button callbacks test
    // it.
    mDialogListener = WidgetHost::GetRunning();
    mHasTransparencies = true;
    mTranslucent = true;
    mPriority = 1;
    // OK and CANCEL reuse the yes and no buttons with their ids, so a result of 1000 means YES or
    // OK depending on the mode. An unknown mode gives no buttons.
    switch (buttonMode) {
    case BUTTONS_YES_NO:
    case BUTTONS_OK_CANCEL:
        mYesButton = new DialogButton(ID_YES, this);
        mNoButton = new DialogButton(ID_NO, this);
        mYesButton->mLabel = buttonMode == BUTTONS_YES_NO ? DIALOG_YES_STRING : DIALOG_OK_STRING;
        mNoButton->mLabel = buttonMode == BUTTONS_YES_NO ? DIALOG_NO_STRING : DIALOG_CANCEL_STRING;
        break;
    case BUTTONS_FOOTER:
        mYesButton = new DialogButton(ID_YES, this);
        mYesButton->mLabel = footer;
        break;
    default:
        break;
    }
    SetColorsRGB(kDialogColors, 7);
}

// The manager holds the buttons from attaching to detaching, so the dialog has to be detached
// before it is deleted; otherwise the manager would keep pointers to deleted buttons.
Dialog::~Dialog()
{
    delete mYesButton;
    delete mNoButton;
    delete mHeaderFont;
    delete mLinesFont;
}

void Dialog::SetButtonFont(Font* font)
{
    if (mYesButton != nullptr)
        mYesButton->SetFont(font);
    if (mNoButton != nullptr)
        mNoButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font)
{
    delete mHeaderFont;
    // Null drops the current font, and EnsureFonts makes the default one at the next measuring or
    // drawing.
    mHeaderFont = font != nullptr ? font->Duplicate() : nullptr;
}

void Dialog::SetLinesFont(Font* font)
{
    delete mLinesFont;
    mLinesFont = font != nullptr ? font->Duplicate() : nullptr;
}

// Called at the start of both measuring and drawing, so a font set earlier keeps the default from
// being built.
void Dialog::EnsureFonts()
{
    if (mHeaderFont == nullptr)
        mHeaderFont = new SysFont(WidgetHost::GetRunning(), "Arial Unicode MS", 14, 0);
    if (mLinesFont == nullptr)
        mLinesFont = new SysFont(WidgetHost::GetRunning(), "Arial Unicode MS", 12, 0);
}

// With zero background insets, the default content insets, no texts and one button, the height is
// 24 + 24 + 8 + 24 = 80.
int Dialog::GetPreferredHeight(int width)
{
    EnsureFonts();
    int height = mContentInsets.mTop + mContentInsets.mBottom + mBackgroundInsets.mTop +
                 mBackgroundInsets.mBottom;
    bool somethingShown = false;
    if (!mDialogHeader.empty()) {
        height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        somethingShown = true;
    }
    // somethingShown adds a gap just where an earlier text exists, so a dialog without a header
    // does not start with empty space.
    if (!mDialogLines.empty()) {
        if (somethingShown)
            height += mSpaceAfterHeader;
        Graphics g;
        g.SetFont(mLinesFont);
        // The 4 stands for the 2 pixels Draw leaves on either side of the lines. Both widths must
        // agree, or the text would wrap differently when drawn and the height would not fit.
        const int textWidth = width - mContentInsets.mLeft - mContentInsets.mRight -
                              mBackgroundInsets.mLeft - mBackgroundInsets.mRight - 4;
        height += MeasureWordWrappedHeight(&g, textWidth, mDialogLines,
                                           mLinesFont->GetLineSpacing() + mLineSpacingOffset);
        somethingShown = true;
    }
    // In BUTTONS_FOOTER mode the footer is the button's label and takes no line of its own.
    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        if (somethingShown)
            height += 8;
        height += mHeaderFont->GetLineSpacing();
        somethingShown = true;
    }
    if (mYesButton == nullptr)
        return height;
    // Together with the 8 below, this parts the buttons from the last text by 16 pixels.
    if (somethingShown)
        height += 8;
    return height + 8 + mButtonHeight;
}

bool Dialog::IsModal()
{
    return mIsModal;
}

int Dialog::WaitForResult(bool autoKill)
{
    // The nested loop steps would walk the tree again with the iterators of this walk.
    assert(mWidgetManager == nullptr || !mWidgetManager->IsWalking());
    if (Platform::IsNonInteractive()) {
        // Nobody can click: answer as a message box does, with the first button.
        Platform::DebugOutput("Dialog \"" + mDialogHeader + "\": " + mDialogLines);
        const int answer = mYesButton != nullptr ? ID_YES : kNoResult;
        if (WidgetHost* app = WidgetHost::GetRunning(); autoKill && app != nullptr)
            app->CloseDialog(mId);
        return answer;
    }
    if (WidgetHost* app = WidgetHost::GetRunning()) {
        // The step is the first condition, so at least one runs. The loop ends when the host
        // stops, the dialog has no manager or a result is set. mResult is not reset here, so
        // waiting on a dialog already answered runs one step and returns that answer.
        while (app->RunLoopStep(nullptr) && mWidgetManager != nullptr && mResult == kNoResult) {
        }
        // The registry removes the dialog from the tree now and deletes it once the loop is
        // back at this depth, so its result can still be read; an unanswered dialog gets the
        // registry's answer for a dialog closed without a click.
        if (autoKill)
            app->CloseDialog(mId);
    }
    return mResult;
}

void Dialog::OnAttachedToManager(WidgetManager* manager)
{
    Widget::OnAttachedToManager(manager);
    if (mYesButton != nullptr)
        manager->AddWidget(mYesButton);
    if (mNoButton != nullptr)
        manager->AddWidget(mNoButton);
}

void Dialog::OnDetachedFromManager(WidgetManager* manager)
{
    Widget::OnDetachedFromManager(manager);
    if (mYesButton != nullptr)
        manager->RemoveWidget(mYesButton);
    if (mNoButton != nullptr)
        manager->RemoveWidget(mNoButton);
}

void Dialog::Draw(Graphics* g)
{
    EnsureFonts();
    const Rect frame(mBackgroundInsets.mLeft, mBackgroundInsets.mTop,
                     mWidth - mBackgroundInsets.mLeft - mBackgroundInsets.mRight,
                     mHeight - mBackgroundInsets.mTop - mBackgroundInsets.mBottom);
    // The image fills the area inside the background insets. The drawn frame ignores them and
    // keeps a fixed margin of 12 pixels, which holds the shadow at the right and bottom.
    if (mComponentImage != nullptr) {
        g->DrawImageNineGrid(frame, mComponentImage);
    } else {
        g->SetColor(GetColorOr(6, Color(255, 255, 255)));
        g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
        g->SetColor(GetColorOr(5, Color(80, 80, 80)));
        g->FillRect(13, 13, mWidth - 26, mHeight - 26);
        // A shadow along the right and bottom edges.
        g->SetColor(Color(0, 0, 0, 128));
        // This strip ends at 24 + mHeight - 36 = mHeight - 12, where the bottom strip begins, so
        // the half-transparent black is not laid twice over the corner.
        g->FillRect(mWidth - 12, 24, 12, mHeight - 36);
        g->FillRect(24, mHeight - 12, mWidth - 24, 12);
    }

    int y = mContentInsets.mTop + mBackgroundInsets.mTop;
    if (!mDialogHeader.empty()) {
        // y is a top edge before this line and a baseline after it, as text is placed by its
        // baseline.
        y = y - mHeaderFont->GetAscentPadding() + mHeaderFont->GetAscent();
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(0));
        DrawCenteredText(g, y, mDialogHeader);
        // Back to a top edge: the net step is height less ascent padding plus mSpaceAfterHeader,
        // the terms GetPreferredHeight adds when lines follow a header.
        y = y - mHeaderFont->GetAscent() + mHeaderFont->GetHeight() + mSpaceAfterHeader;
    }

    g->SetFont(mLinesFont);
    g->SetColor(GetColor(1));
    const int horizontal = mContentInsets.mLeft + mContentInsets.mRight + mBackgroundInsets.mLeft +
                           mBackgroundInsets.mRight;
    const Rect linesRect(mBackgroundInsets.mLeft + mContentInsets.mLeft + 2, y,
                         mWidth - horizontal - 4, 0);
    // The height the wrapped lines took moves y below them, where the footer is placed.
    y += DrawWordWrappedInRect(g, linesRect, mDialogLines,
                               mLinesFont->GetLineSpacing() + mLineSpacingOffset, mTextAlign);

    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        y = y + mHeaderFont->GetLineSpacing() + 8;
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(2));
        DrawCenteredText(g, y, mDialogFooter);
    }
}

// A dialog that changes its place in the order would otherwise cover its buttons or leave them
// behind, so both are put directly in front of it again.
void Dialog::OrderChanged()
{
    if (mWidgetManager == nullptr)
        return;
    if (mYesButton != nullptr)
        mWidgetManager->MoveInFront(mYesButton, this);
    if (mNoButton != nullptr)
        mWidgetManager->MoveInFront(mNoButton, this);
}

void Dialog::SetColor(int index, const Color& color)
{
    Widget::SetColor(index, color);
    if (index != 3 && index != 4)
        return;
    const int buttonIndex = index - 3;
    if (mYesButton != nullptr)
        mYesButton->SetColor(buttonIndex, color);
    if (mNoButton != nullptr)
        mNoButton->SetColor(buttonIndex, color);
}

void Dialog::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    // The constructor makes no second button without the first, so this test covers a dialog with
    // no buttons.
    if (mYesButton == nullptr)
        return;
    const int insetsX = mBackgroundInsets.mLeft + mBackgroundInsets.mRight + mContentInsets.mLeft +
                        mContentInsets.mRight;
    const int left = x + mBackgroundInsets.mLeft + mContentInsets.mLeft;
    const int top = y + height - mContentInsets.mBottom - mBackgroundInsets.mBottom - mButtonHeight;
    if (mNoButton != nullptr) {
        // With a width of 300, content insets of 24, zero background insets, no side padding and a
        // spacing of 8, each button is (300 - 48 - 8) / 2 = 122 wide. They start at x + 24 and x +
        // 154, and the second ends at x + 276, on the right inset.
        const int buttonWidth = (width - insetsX - 2 * mButtonSidePadding - mButtonHorzSpacing) / 2;
        mYesButton->Resize(left + mButtonSidePadding, top, buttonWidth, mButtonHeight);
        mNoButton->Resize(mYesButton->mX + buttonWidth + mButtonHorzSpacing, top, buttonWidth,
                          mButtonHeight);
    } else {
        // A single button takes the full inner width; mButtonSidePadding does not apply to it.
        mYesButton->Resize(left, top, width - insetsX, mButtonHeight);
    }
}

void Dialog::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    // The second press of a double click starts no drag. The stored point is relative to the
    // dialog and marks where it was grabbed.
    if (clickCount != 1)
        return;
    if (WidgetHost* app = WidgetHost::GetRunning())
        app->SetCursorKind(2);
    mDragging = true;
    mDragMouseX = x;
    mDragMouseY = y;
}

void Dialog::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    // A release that ends no drag leaves the cursor kind alone.
    if (!mDragging)
        return;
    if (WidgetHost* app = WidgetHost::GetRunning())
        app->SetCursorKind(0);
    mDragging = false;
}

void Dialog::MouseDrag(int x, int y)
{
    if (!mDragging || mWidgetManager == nullptr)
        return;
    // x and y are relative to the dialog, so this is the position that keeps the grabbed point
    // under the mouse, before the limits apply.
    const int newX = DraggedPosition(mX + x - mDragMouseX, mWidth, mWidgetManager->mWidth);
    const int newY = DraggedPosition(mY + y - mDragMouseY, mHeight, mWidgetManager->mHeight);
    // If a limit stopped the dialog, the grab point moves to where the mouse now lies on it. For a
    // dialog 300 wide at 500 in a manager 800 wide, grabbed at 50 with the mouse at 70, the wanted
    // 520 becomes 508 and the grab point 500 - 508 + 70 = 62. This needs the old mX and mY, so
    // Move comes last.
    mDragMouseX = ClampInt(mX - newX + x, kDragMargin, mWidth - kDragMargin - 1);
    mDragMouseY = ClampInt(mY - newY + y, kDragMargin, mHeight - kDragMargin - 1);
    Move(newX, newY);
}

// A press is just reported; the result waits for the release.
void Dialog::OnButtonPressed(int id)
{
    if ((id == ID_YES || id == ID_NO) && mDialogListener != nullptr)
        mDialogListener->OnDialogButtonPressed(mId, id);
}

void Dialog::OnButtonReleased(int id)
{
    if (id != ID_YES && id != ID_NO)
        return;
    // Set before the listener is called, so the listener can read it, and set even without a
    // listener, so that WaitForResult still ends.
    mResult = id;
    if (mDialogListener != nullptr)
        mDialogListener->OnDialogButtonReleased(mId, id);
}

} // namespace Kite
