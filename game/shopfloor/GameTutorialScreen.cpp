/*
 * Lays a scripted lesson over an ordinary day: attaching, detaching, updating and drawing run the
 * GameScreen version first and then add what the lesson needs. LoadResources has to come before
 * the first update, because it loads the script that each update steps. Hint windows are recorded
 * by id in mTutorialWindows, through handles that do not own them. All windows share one arrow,
 * which is replaced or removed as windows open and close.
 */
#include "game/shopfloor/GameTutorialScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/TextManager.h"
#include "game/customers/CustomerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/TutorialManager.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <cstdint>

namespace Kite {

namespace {

const Color kSkipLabelColor(255, 255, 255, 255);
const Rect kSkipButtonRect(700, 550, 210, 50);
constexpr int kArrowStepDegrees = 45;
constexpr int kLargestHintId = 255;

bool NeedsFirstTutorial()
{
    return ScreenFlow::Instance()->NeedGameTutorial;
}

} // namespace

GameTutorialScreen::GameTutorialScreen()
{
    // The shared day code reads this flag: with it set, LoadDayResources loads no power-ups.
    mTutorial = true;
}

// The button goes first, then the arrow; the windows are the application's.
GameTutorialScreen::~GameTutorialScreen()
{
    mSkipButton.reset();
    mWindowArrow.reset();
    mTutorialWindows.clear();
    mWindowTemplate.reset();
}

void GameTutorialScreen::LoadResources(const std::string& screenName,
                                       const std::string& levelScreenName)
{
    // Read once, so the layout variant and the script chosen after the load belong to the same
    // lesson even if the flow's flag changes in between.
    const bool first = NeedsFirstTutorial();
    // Set ahead of the base class's load, so that the load already sees the variant.
    mTutorialLayoutVariant = first ? 0 : 1;
    GameScreen::LoadResources(screenName, levelScreenName);
    // The lesson has no clock: the clock and the cuckoo leave the draw list and go.
    if (mClock != nullptr) {
        // Removed from the draw list before the reset, since the list was given a plain pointer
        // that would otherwise outlive the clock.
        mDrawList.Remove(mClock.get());
        mClock.reset();
        if (mCuckoo != nullptr) {
            mDrawList.Remove(mCuckoo.get());
            mCuckoo.reset();
        }
    }
    mLevelHud.Reset();
    mStartDialogShown = true;
    TutorialManager::Instance()->LoadScript(first ? kFirstScript : kSecondScript);
    mWindowTemplate = std::make_shared<DU3DialogTemplate>();
    mWindowTemplate->Load(kHintTemplateFile);
}

void GameTutorialScreen::OnAttachedToManager(WidgetManager* manager)
{
    GameScreen::OnAttachedToManager(manager);
    // Only the script lets customers in.
    if (gCustomerManager != nullptr)
        gCustomerManager->mPaused = true;
    // Built on the first attachment only; a later one adds the same button again, after
    // OnDetachedFromManager has taken it out.
    if (!mSkipButton)
        CreateSkipButton();
    AddWidget(mSkipButton.get());
    if (mMenuButton) {
        mMenuButton->SetDisabled(true);
        mMenuButton->SetVisible(false);
    }
    if (manager != nullptr)
        manager->SetFocus(this);
}

void GameTutorialScreen::CreateSkipButton()
{
    mSkipButton = std::make_unique<DU3Button>(kSkipButtonId, this);
    mSkipButton->mLabel = "  " + TextManager::Instance()->GetText("ID_TEXT__SKIP");
    mSkipButton->mLabelJustify = -1;
    mSkipButton->mShowHandCursorOnHover = true;
    mSkipButton->mLabelShadow = true;
    mSkipButton->SetColor(0, kSkipLabelColor);
    mSkipButton->SetColor(1, kSkipLabelColor);
    // The layout's own picture comes first, and the file is loaded only when the id is absent. An
    // id that names something other than a single image leaves the picture null.
    Image* picture = nullptr;
    if (const auto named = mNamedObjects.find(kSkipArrowId); named != mNamedObjects.end()) {
        if (auto* single =
                dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(named->second.get()))
            picture = single->GetFrameImage(0, 0);
    } else if (gImageManager != nullptr) {
        picture = gImageManager->LoadImage(kSkipArrowFile, "", false);
    }
    mSkipButton->mButtonImage = picture;
    mSkipButton->SetFont(FONT_ECLATLCG18);
    mSkipButton->Resize(kSkipButtonRect.mX, kSkipButtonRect.mY, kSkipButtonRect.mWidth,
                        kSkipButtonRect.mHeight);
}

void GameTutorialScreen::OnDetachedFromManager(WidgetManager* manager)
{
    GameScreen::OnDetachedFromManager(manager);
    // The pause sits in the shared customer manager, not in this screen, so it has to be lifted
    // here or it could outlast the lesson.
    if (gCustomerManager != nullptr)
        gCustomerManager->mPaused = false;
    if (mSkipButton)
        RemoveWidget(mSkipButton.get());
    if (manager == nullptr)
        return;
    for (const auto& [id, handle] : mTutorialWindows) {
        // Skips a handle whose dialog is gone and a dialog that this manager does not hold.
        if (DU3Dialog* dialog = handle.Get(); dialog != nullptr && manager->HasWidget(dialog))
            manager->RemoveWidget(dialog);
    }
}

void GameTutorialScreen::Update()
{
    GameScreen::Update();
    // The screen manager's update inside the day may have retired this screen.
    if (mRetired)
        return;
    TutorialManager::Instance()->Step();
    if (mWindowArrow != nullptr)
        mWindowArrow->Update(mViewRect);
    // Checked on every update, because another widget may have taken the focus since the last one.
    if (mWidgetManager != nullptr && mWidgetManager->GetFocusWidget() != this)
        mWidgetManager->SetFocus(this);
}

void GameTutorialScreen::Draw(Graphics* g)
{
    GameScreen::Draw(g);
    if (mWindowArrow != nullptr)
        mWindowArrow->Draw(g);
}

void GameTutorialScreen::OnButtonReleased(int id)
{
    if (id == kSkipButtonId)
        SkipTutorial();
}

void GameTutorialScreen::SkipTutorial()
{
    CloseAllTutorialWindows();
    GameScreen::SkipTutorial();
}

void GameTutorialScreen::ShowTutorialWindow(int windowId, const std::string& text)
{
    (void)text;
    // Being listed is not enough: an entry whose dialog is gone counts as closed, and a new window
    // takes its place in the map.
    if (const auto open = mTutorialWindows.find(windowId);
        open != mTutorialWindows.end() && open->second)
        return;
    auto* dialog = new DU3Dialog(windowId, this, false);
    // Stands in when no window template has been loaded, since BuildFromTemplate needs an object
    // and not a pointer.
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(mWindowTemplate != nullptr ? *mWindowTemplate : empty);
    const TutorialHint* hint = nullptr;
    // Hints are keyed by uint8_t. Without this check the cast would wrap, and window 256 would
    // show the hint of id 0.
    if (windowId >= 0 && windowId <= kLargestHintId) {
        const auto found = mTutorialHints.find(static_cast<uint8_t>(windowId));
        if (found != mTutorialHints.end())
            hint = found->second.get();
    }
    // Applied after the template, so the hint's values replace the template's for the first text
    // and the window's rectangle.
    if (hint != nullptr) {
        // A template without a text still shows the hint's.
        if (dialog->GetTextCount() == 0)
            dialog->AddText(new UText());
        UText& element = *dialog->GetText(0);
        element.mText = TextManager::Instance()->GetText(hint->text);
        if (mTutorialFont != nullptr)
            element.mFont = mTutorialFont;
        element.mColor = mTutorialTextColor;
        element.mX = hint->textX;
        element.mY = hint->textY;
        element.mWidth = hint->textW;
        element.mHeight = hint->textH;
        dialog->Resize(hint->x, hint->y, hint->w, hint->h);
        // The extent starts at the window's own corner: a hint at 200, 100 sized 300 by 150 gets
        // the extent 0, 0, 300, 150.
        dialog->mExtent = Rect(0, 0, hint->w, hint->h);
        dialog->mPyroIndex = -1;
        // The earlier arrow goes even when this hint has no picture of its own. A window without a
        // hint leaves the arrow standing.
        mWindowArrow.reset();
        if (hint->arrowPicture != nullptr)
            ShowWindowArrow(*hint);
    }
    dialog->Show();
    mTutorialWindows[windowId] = DialogHandle(dialog);
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
}

void GameTutorialScreen::ShowWindowArrow(const TutorialHint& hint)
{
    Image* picture = hint.arrowPicture;
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> arrow;
    // A picture of 1 row and 4 columns takes the cell object, one of 1 by 1 the single object.
    if (picture->mRows > 1 || picture->mColumns > 1) {
        auto cells = std::make_unique<Dulcetta3HelperLib::ImageObjectCell>();
        cells->AddImage(picture, nullptr);
        arrow = std::move(cells);
    } else {
        auto single = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        single->AddImage(picture);
        arrow = std::move(single);
    }
    // The direction counts eighths of a turn: 2 gives 90 degrees and 7 gives 315.
    arrow->mRotation = hint.arrowDirection * kArrowStepDegrees;
    arrow->SetPosition(hint.arrowX, hint.arrowY, true);
    // Every frame, over and over.
    arrow->SetLoopRange(-1, -1);
    arrow->mLoopRangeActive = true;
    arrow->Play(false);
    mWindowArrow = std::move(arrow);
}

void GameTutorialScreen::CloseTutorialWindow(int windowId)
{
    const auto open = mTutorialWindows.find(windowId);
    if (open == mTutorialWindows.end())
        return;
    // Closed before the entry is erased, because the handle lives inside that entry.
    CloseDialog(open->second);
    mTutorialWindows.erase(open);
    // With one arrow for all windows, closing any listed window removes it, even if another
    // window's hint brought it.
    mWindowArrow.reset();
}

void GameTutorialScreen::CloseAllTutorialWindows()
{
    // The entries are dropped together after the loop; erasing the current one inside it would
    // break the iteration.
    for (auto& [id, handle] : mTutorialWindows)
        CloseDialog(handle);
    mTutorialWindows.clear();
    mWindowArrow.reset();
}

} // namespace Kite
