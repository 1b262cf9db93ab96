// The game screen's mouse: the floor (machines, customers, the special upgrade) inside the
// play field, the timed power-ups' icons below it, and the menu button.
#include "game/shopfloor/GameScreen.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/ScreenKind.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/ZozuOMatic.h"

namespace Kite {

namespace {

constexpr int kLeftButton = 0;
constexpr int kFadeOutStyle = 6;
constexpr int kNormalCursor = 0;

bool PointInRect(const Rect& rect, int x, int y)
{
    return x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
}

} // namespace

bool GameScreen::IsDialogOpenForInput(bool forMouseMove)
{
    if (mSharedDialogs[SAVE_SLOTS_DIALOG] || mWinDialog || mLoseDialog || mStartDialog ||
        mCustomerToolDialog)
        return true;
    return forMouseMove && (mMenuDialog || mOptionsDialog);
}

void GameScreen::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    if (gApplication != nullptr) {
        gApplication->mCursorKind = kNormalCursor;
        gApplication->UpdateCursor();
    }
    if (IsDialogOpenForInput(true))
        return;
    if (gEquipmentManager != nullptr)
        gEquipmentManager->MouseMove(x, y);
    if (gCustomerManager != nullptr)
        gCustomerManager->MouseMove(x, y);
    if (mZozuOMatic != nullptr)
        mZozuOMatic->OnMouseMove(x, y);
    HoverSpecialUpgrade(x, y);
}

void GameScreen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    // The hand cursor becomes the pressed hand.
    Screen::MouseButtonDown(x, y, button, clickCount);
    // The robot takes its presses whatever dialog is open.
    if (mZozuOMatic != nullptr)
        mZozuOMatic->OnClick(x, y);
    if (IsDialogOpenForInput(false))
        return;
    if (PointInRect(mPlayField, x, y)) {
        // Every one of them sees the press, even one a machine took.
        if (gEquipmentManager != nullptr)
            gEquipmentManager->MouseDown(x, y, button);
        if (gCustomerManager != nullptr)
            gCustomerManager->MouseDown(x, y, button);
        if (button == kLeftButton)
            PressSpecialUpgrade(x, y);
        return;
    }
    // One power-up at a time: none is offered while another runs.
    if (button != kLeftButton || mTutorial || mSugarRush.mState == SugarRash::STATE_RUSH ||
        mBreakTime.mActive || mLightningFeet.mActive)
        return;
    if (!mBreakTime.TryActivate(x, y))
        mLightningFeet.TryActivate(x, y);
}

void GameScreen::MouseButtonUp(int x, int y, int button, int clickCount)
{
    // The pressed hand becomes the hand again.
    Screen::MouseButtonUp(x, y, button, clickCount);
    if (!PointInRect(mPlayField, x, y))
        return;
    if (gEquipmentManager != nullptr)
        gEquipmentManager->MouseUp(x, y, button);
    // The heroine walks to the point.
    if (gMessageRouter != nullptr)
        gMessageRouter->PostMouseUp(x, y);
}

void GameScreen::OnButtonReleased(int id)
{
    if (id == kMenuButtonId && !mTutorial)
        ShowMenuDialog();
}

void GameScreen::SkipTutorial()
{
    if (mTutorial)
        StartFadeOut(kFadeOutStyle, kScreenNextInFlow, nullptr);
}

} // namespace Kite
