// The closet on the main thread: its frame step and drawing, the drawer clicks, the buttons
// and the first-time notice.
#include "game/screens/ClosetScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/display/DDImage.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectSingle.h"

namespace Kite {

namespace {

constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kLeaveFadeStyle = 6;
const char* const kFirstTimeHeader = "ID_TEXT__CLOSET_FIRSTTIME_HEADER";
const char* const kFirstTimeText = "ID_TEXT__CLOSET_FIRSTTIME_TEXT";

// The first frame of the first animation. A null object or one of another class gives null.
Image* FirstPicture(Dulcetta3HelperLib::ImageObject* object)
{
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

} // namespace

// --- The frame step and drawing ---

void ClosetScreen::Update()
{
    // While this dialog is up, the whole step stands still: animations hold their frame and a
    // drawer switch waits. The screen is still marked dirty so that it goes on being drawn.
    if (mSharedDialogs[QUIT_DIALOG]) {
        MarkDirty();
        return;
    }
    UpdateScene(mViewport);
    // The screen manager may have retired this very screen in its update.
    if (mRetired)
        return;
    if (mClosetLoaded) {
        mClosetDrawList.UpdateAll(mViewport);
        if (ClosetOutfit* outfit = FindShownOutfit())
            outfit->Update(mViewport);
        // A switch ends only when no drawer is moving any more, the one opening as well as the one
        // closing. That is why all three are asked.
        if (IsSwitching()) {
            bool playing = false;
            for (int d = 0; d < kDrawerCount; ++d)
                if (const auto* drawer = GetDrawer(d); drawer != nullptr && drawer->mPlaying)
                    playing = true;
            if (!playing)
                CompleteSwitch();
        }
    }
    MarkDirty();
}

// Second half of a switch begun in MouseButtonDown. With drawer 1 selected and drawer 2 pending,
// it ends with drawer 2 selected at index 0, no drawer pending and the first outfit of drawer 2
// shown.
void ClosetScreen::CompleteSwitch()
{
    // The other drawers are hidden only now, so that the closing one could be seen until its last
    // frame.
    for (int d = 0; d < kDrawerCount; ++d)
        if (d != mPendingDrawer)
            if (Dulcetta3HelperLib::ImageObjectSingle* drawer = GetDrawer(d))
                drawer->mVisible = false;
    mSelectedDrawer = mPendingDrawer;
    mSelectedIndex = 0;
    mPendingDrawer = -1;
    SoundCommand(kDrawerSound);
    SelectShownOutfit();
    // Has to follow SelectShownOutfit, because ShowMirror works on whichever outfit is shown at
    // that moment. Here it brings up the new outfit's reflection.
    ShowMirror(true);
}

void ClosetScreen::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    if (!mClosetLoaded)
        return;
    if (!mClosetDrawList.GetEntries().empty()) {
        mClosetDrawList.DrawLayers(g);
        mClosetDrawList.DrawOverlay(g);
    }
    // Drawn after the draw list, so the clothes lie over the wardrobe and the drawers.
    if (ClosetOutfit* outfit = FindShownOutfit())
        outfit->Draw(g);
}

// Visibility belongs to each outfit's own mirror picture. One that was hidden at the start of a
// switch stays hidden until this is called with true while its outfit is shown, so both paging and
// CompleteSwitch do that.
void ClosetScreen::ShowMirror(bool visible)
{
    ClosetOutfit* outfit = FindShownOutfit();
    if (outfit != nullptr && outfit->mirror != nullptr)
        outfit->mirror->mVisible = visible;
}

// --- The drawers ---

int ClosetScreen::FindDrawerAt(int x, int y) const
{
    for (int d = 0; d < kDrawerCount && d < static_cast<int>(mDrawerOutfits.size()); ++d) {
        if (mDrawerOutfits[d].empty())
            continue;
        // Closed drawers are hidden, and take clicks all the same.
        Dulcetta3HelperLib::ImageObjectSingle* drawer = GetDrawer(d);
        // A moving drawer is passed over, so a click cannot restart an animation halfway. A
        // non-negative answer also promises callers that GetDrawer gives an object for it.
        if (drawer != nullptr && !drawer->mPlaying && drawer->HitTestPixel(x, y, 0, 0))
            return d;
    }
    return -1;
}

void ClosetScreen::StartDrawer(Dulcetta3HelperLib::ImageObjectSingle* drawer, int animation)
{
    // Drawers stay on their last frame when an animation ends, so each start goes back to the
    // first frame before playing.
    drawer->SetAnimation(animation);
    drawer->StopAndRewind();
    drawer->Play(false);
}

void ClosetScreen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    // Further clicks are dropped until the switch is complete, so mPendingDrawer cannot change
    // under CompleteSwitch.
    if (IsSwitching())
        return;
    const int clicked = FindDrawerAt(x, y);
    if (clicked < 0)
        return;
    Dulcetta3HelperLib::ImageObjectSingle* drawer = GetDrawer(clicked);
    // Animation 1 as the current one means closed. The reflection goes away with the first click
    // and returns when the switch completes.
    if (drawer->mCurrentAnimation == 1) {
        StartDrawer(drawer, 0);
        drawer->mVisible = true;
        ShowMirror(false);
    }
    // Closes whatever else is open. With drawer 0 open and a click on drawer 2, drawer 2 plays
    // animation 0, drawer 0 plays animation 1, and drawer 1, already on animation 1, is left
    // alone.
    for (int d = 0; d < kDrawerCount; ++d) {
        Dulcetta3HelperLib::ImageObjectSingle* other = GetDrawer(d);
        if (d != clicked && other != nullptr && other->mCurrentAnimation == 0)
            StartDrawer(other, 1);
    }
    // The selection itself moves only in CompleteSwitch. A click on the drawer already selected
    // starts no switch, so the outfit shown keeps its place in the list.
    if (clicked != mSelectedDrawer)
        mPendingDrawer = static_cast<int16_t>(clicked);
}

void ClosetScreen::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void ClosetScreen::SetCursor(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

void ClosetScreen::MouseMove(int x, int y)
{
    Scene::MouseMove(x, y);
    // The arrow is set first and the hand replaces it over a drawer that takes a click, so leaving
    // a drawer needs no memory of the last position.
    SetCursor(kArrowCursor);
    if (FindDrawerAt(x, y) >= 0)
        SetCursor(kHandCursor);
}

void ClosetScreen::KeyDown(int keyCode)
{
    (void)keyCode;
}

// --- The buttons ---

void ClosetScreen::OnButtonReleased(int id)
{
    // During a switch the selection still names the old drawer, so paging or leaving would act on
    // outfits that are being put away.
    if (IsSwitching())
        return;
    switch (id) {
    case kReturnButtonId:
        Leave(kScreenShop);
        return;
    case kPlayButtonId:
        Leave(kScreenGame);
        return;
    case kNextButtonId:
        PageOutfits(1);
        return;
    case kPreviousButtonId:
        PageOutfits(-1);
        return;
    default:
        return;
    }
}

void ClosetScreen::Leave(int kind)
{
    // Must come before StoreGameState, so that the outfit being stored is the one chosen here. A
    // selection outside the lists keeps the scene's earlier outfit.
    if (IsSelectionInside())
        mOutfitName = mDrawerOutfits[mSelectedDrawer][mSelectedIndex];
    MarkDirty();
    if (mFromShop)
        StoreGameState();
    StartFadeOut(kLeaveFadeStyle, kind, nullptr);
}

void ClosetScreen::PageOutfits(int step)
{
    if (mSelectedDrawer < 0 || mSelectedDrawer >= static_cast<int>(mDrawerOutfits.size()))
        return;
    const int count = static_cast<int>(mDrawerOutfits[mSelectedDrawer].size());
    // Paging wraps round at both ends. With three outfits, next goes from index 2 to 0 and
    // previous from 0 to 2; with a single one both stay at 0.
    if (step > 0)
        mSelectedIndex = mSelectedIndex + 1 >= count ? 0 : mSelectedIndex + 1;
    else
        mSelectedIndex = mSelectedIndex == 0 ? count - 1 : mSelectedIndex - 1;
    SelectShownOutfit();
    ShowMirror(true);
}

void ClosetScreen::OnAttachedToManager(WidgetManager* manager)
{
    Scene::OnAttachedToManager(manager);
    CreateButtons();
    DressButton(mReturnButton.get(), "ID_IMAGE_RETURN", "ID_IMAGE_RETURN_HL", false);
    DressButton(mPlayButton.get(), "ID_IMAGE_PLAY", "ID_IMAGE_PLAY_HL", false);
    DressButton(mNextButton.get(), "ID_IMAGE_SCROLL1", "ID_IMAGE_SCROLL1_HL", true);
    DressButton(mPreviousButton.get(), "ID_IMAGE_SCROLL2", "ID_IMAGE_SCROLL2_HL", true);
    for (DU3Button* button :
         {mReturnButton.get(), mPlayButton.get(), mNextButton.get(), mPreviousButton.get()})
        if (button != nullptr)
            AddWidget(button);
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player != nullptr && player->closetFirstTime) {
        ShowInfoDialog(true);
        // Written at once: a later visit shows no notice even if the day is never saved.
        player->closetFirstTime = false;
        PlayerManager::Instance()->Save();
    }
    mScreenActive = true;
}

void ClosetScreen::CreateButtons()
{
    if (mReturnButton == nullptr)
        mReturnButton = std::make_unique<DU3Button>(kReturnButtonId, this);
    // The play button alone depends on where the player came from, so it is made or dropped at
    // each attachment. It leaves the widget manager before it is destroyed.
    if (mFromShop && mPlayButton == nullptr) {
        mPlayButton = std::make_unique<DU3Button>(kPlayButtonId, this);
    } else if (!mFromShop && mPlayButton != nullptr) {
        RemoveWidget(mPlayButton.get());
        mPlayButton.reset();
    }
    if (mNextButton == nullptr)
        mNextButton = std::make_unique<DU3Button>(kNextButtonId, this);
    if (mPreviousButton == nullptr)
        mPreviousButton = std::make_unique<DU3Button>(kPreviousButtonId, this);
}

void ClosetScreen::DressButton(DU3Button* button, const char* pictureId, const char* overId,
                               bool gray)
{
    // A missing button, such as the play button outside a visit from the shop, gives no picture
    // and ends the call here. So does a picture that the background did not supply.
    Dulcetta3HelperLib::ImageObject* picture = button != nullptr ? FindObject(pictureId) : nullptr;
    if (picture == nullptr)
        return;
    button->mButtonImage = FirstPicture(picture);
    if (Dulcetta3HelperLib::ImageObject* over = FindObject(overId))
        button->mOverImage = FirstPicture(over);
    if (gray) {
        // The picture object owns the gray image and the button only borrows it. The buttons must
        // therefore go before the objects table, as the destructor does.
        picture->CreateGrayImage(255, 255, 255, 255, 0, 0);
        button->mDisabledImage = picture->mGrayImage.get();
    }
    // The button covers exactly its picture, with the position cut to whole pixels.
    button->Resize(static_cast<int>(picture->mX), static_cast<int>(picture->mY),
                   picture->GetWidth(), picture->GetHeight());
    button->ShowHandCursor(true);
}

void ClosetScreen::OnDetachedFromManager(WidgetManager* manager)
{
    // The scene's detachment also takes an open notice off the widget manager.
    Scene::OnDetachedFromManager(manager);
    // The buttons are only taken off, not destroyed, so the next attachment can add the same ones
    // again.
    for (DU3Button* button :
         {mReturnButton.get(), mPlayButton.get(), mNextButton.get(), mPreviousButton.get()})
        if (button != nullptr)
            RemoveWidget(button);
    mScreenActive = false;
}

// --- The first-time notice ---

void ClosetScreen::ShowInfoDialog(bool show)
{
    // Only one notice at a time, and none before the loading has made the template.
    if (mInfoDialog || mInfoTemplate == nullptr)
        return;
    auto* dialog = new InfoDialog(INFO_DIALOG_ID, this);
    dialog->BuildFromTemplate(*mInfoTemplate);
    TextManager* texts = TextManager::Instance();
    // The texts are filled by position, header first. The counts guard against a template with
    // fewer than two texts.
    if (dialog->GetTextCount() > 0)
        dialog->GetText(0)->mText = texts->GetText(std::string(kFirstTimeHeader));
    if (dialog->GetTextCount() > 1)
        dialog->GetText(1)->mText = texts->GetText(std::string(kFirstTimeText));
    mInfoDialog = DialogHandle(dialog);
    if (show)
        dialog->Show();
}

void ClosetScreen::CloseInfoDialog()
{
    Scene::CloseInfoDialog();
}

} // namespace Kite
