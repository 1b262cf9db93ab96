// The equipment shop: its loading, its attachment with the heroine's glow, its frame step,
// its drawing, the purchase confirmation and the two ways out.
#include "game/screens/ShopScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/ConfirmBuyDialog.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/EqSample.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/TailEffect.h"

namespace Kite {

namespace {

// The shop's floor: the design space divided by these (single-precision) factors, each
// quotient truncated.
constexpr float kShopX = 10.526f;
// With an 800 by 600 view the four quotients are 76, 26, 648 and 480: 800 / 10.526 is just above
// 76 and 800 / 1.234 is about 648.3, and the fractions are cut off.
constexpr float kShopY = 23.07f;
constexpr float kShopWidth = 1.234f;
constexpr float kShopHeight = 1.25f;
// The fade-out of both ways out, and where they lead.
constexpr int kLeaveStyle = 6;
constexpr int kNextOfFlow = 16;
constexpr int kClosetKind = 4;
const Color kTextBlue(33, 68, 134, 255);

// Lends the heroine without passing ownership. The result is null while there is no manager or no
// heroine, so callers test it.
PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

int Quotient(float size, float divisor)
{
    return static_cast<int>(size / divisor);
}

void DrawCentred(Graphics* g, Font* font, const std::string& text, int centreX, int y)
{
    if (font == nullptr)
        return;
    g->SetFont(font);
    g->DrawString(text, centreX - font->StringWidth(text) / 2, y);
}

} // namespace

ShopScreen::ShopScreen()
{
    const float width = static_cast<float>(mViewRect.mWidth);
    const float height = static_cast<float>(mViewRect.mHeight);
    mShopRect = Rect(Quotient(width, kShopX), Quotient(height, kShopY), Quotient(width, kShopWidth),
                     Quotient(height, kShopHeight));
    mHintTimer.mPeriod = kHintMessageTicks;
}

// The frame and overlay lists are emptied before the layout objects they point to are deleted. The
// samples, ghosts and previews take themselves out of the floor list through DeleteOwnedList.
ShopScreen::~ShopScreen()
{
    delete mFinishButton;
    delete mDressUpButton;
    mFinishButton = nullptr;
    mDressUpButton = nullptr;
    mFrameList.Clear();
    mOverlayList.Clear();
    DeleteLayoutObjects();
    DeleteSamples();
    DeleteOwnedList(mDropGhosts);
    DeleteOwnedList(mPreviews);
    delete mFlyingEffect;
    mFlyingEffect = nullptr;
}

void ShopScreen::DeleteOwnedList(std::vector<EqSample*>& list)
{
    for (EqSample* sample : list) {
        // The floor list holds plain pointers, so a sample leaves it before it is deleted;
        // otherwise the next update or drawing would reach a dead object.
        mDrawList.Remove(sample);
        delete sample;
    }
    list.clear();
}

void ShopScreen::DeleteSamples()
{
    DeleteOwnedList(mSamples);
    // The map's keys are the samples just deleted, so it has to be emptied along with them.
    mSamplePlacements.clear();
}

EquipmentPlacement* ShopScreen::PlacementOf(EqSample* sample) const
{
    // Looks the sample up with find because indexing the map would insert an empty entry for an
    // unknown sample.
    const auto found = mSamplePlacements.find(sample);
    return found != mSamplePlacements.end() ? found->second : nullptr;
}

void ShopScreen::RecordImageLists()
{
    // The scene name is set before the base class records, and the shop's own background images
    // are added after it.
    mSceneName = kShopScreenName;
    Scene::RecordImageLists();
    LoadBackImageIds(kBackgroundFile);
}

void ShopScreen::LoadResources(const std::string& name, const std::string& areaName)
{
    (void)name;
    // The flag stays false until the floor, the layout and the samples are built. A background
    // file that cannot be read returns early and leaves it false, and Update then runs only the
    // base class.
    mShopLoaded = false;
    Scene::LoadResources(kShopScreenName, areaName);
    const bool sceneLoaded = IsSceneLoaded();
    const Player* player = CurrentPlayer();
    mPlayerMoneyAtLoad = player != nullptr ? player->money : 0;
    mPlayerPointsAtLoad = player != nullptr ? player->points : 0;

    mFrameList.Clear();
    mFrameList.SetBands({Dulcetta3HelperLib::LayerBand{0, 0}});
    mOverlayList.Clear();
    mOverlayList.SetBands({Dulcetta3HelperLib::LayerBand{0, 0}});
    // A repeated load starts from nothing: the lists let go of the old layout objects before these
    // are deleted and built again.
    DeleteLayoutObjects();
    if (!LoadBackImages(this, kBackgroundFile))
        return;
    BuildLayoutObjects();

    if (PersonTamsel* heroine = Heroine())
        heroine->SetShowcase(true);
    SyncEquipmentWithPlayer();
    BuildSamples();
    mShopLoaded = sceneLoaded;

    // The template is read once here, and each confirmation dialog is built from it later.
    mConfirmTemplate = std::make_shared<DU3DialogTemplate>();
    mConfirmTemplate->Load(kTemplateDialogFile);
    // One update with the view rectangle is run on both lists before the first frame.
    mFrameList.UpdateAll(mViewRect);
    mDrawList.UpdateAll(mViewRect);
}

// Empties the shop's lists before the scene releases its own resources. The layout objects
// themselves stay until the next load or the destructor deletes them.
void ShopScreen::UnloadResources()
{
    mFrameList.Clear();
    mFrameList.SetBands({});
    mOverlayList.Clear();
    mOverlayList.SetBands({});
    Scene::UnloadResources();
}

void ShopScreen::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    PlaceGlow();
    // A button that is already a child is skipped, so attaching again does not add it twice.
    for (DU3Button* button : {mFinishButton, mDressUpButton})
        if (button != nullptr && !HasWidget(button))
            AddWidget(button);
    PlaceSamples();
    if (PersonTamsel* heroine = Heroine())
        heroine->SetViewport(mShopRect);
    mScreenActive = true;
}

// Does nothing when the glow or the heroine is missing.
void ShopScreen::PlaceGlow()
{
    Dulcetta3HelperLib::ImageObject* glow = Single("ID_SUN_TAMSEL");
    PersonTamsel* heroine = Heroine();
    if (glow == nullptr || heroine == nullptr)
        return;
    // Her position is brought up to date first, because the glow is placed from it.
    heroine->Update(mShopRect);
    // Both are taken out and added again, the glow before the heroine, which fixes their order on
    // the floor.
    mDrawList.Remove(heroine);
    mDrawList.Remove(glow);
    // Centres the glow 4 pixels left of her middle and 15 above her lower edge. With her at (300,
    // 200), 80 by 150, and a glow of 120 by 40, the corner is (276, 315).
    const int x =
        static_cast<int>(heroine->mX) + heroine->GetWidth() / 2 - glow->GetWidth() / 2 - 4;
    const int y = static_cast<int>(heroine->mY) + heroine->GetHeight() - glow->GetHeight() / 2 - 15;
    glow->SetPosition(x, y, false);
    glow->SetAlpha(180);
    mDrawList.Add(glow, Dulcetta3HelperLib::LayeredDrawList::kAutoLayer);
    mDrawList.Add(heroine, Dulcetta3HelperLib::LayeredDrawList::kAutoLayer);
}

void ShopScreen::OnDetachedFromManager(WidgetManager* manager)
{
    Scene::OnDetachedFromManager(manager);
    // The glow is the shop's and leaves the floor with the screen.
    if (Dulcetta3HelperLib::ImageObject* glow = Single("ID_SUN_TAMSEL"))
        mDrawList.Remove(glow);
    for (DU3Button* button : {mFinishButton, mDressUpButton})
        if (button != nullptr && HasWidget(button))
            RemoveWidget(button);
    if (DU3Dialog* dialog = mConfirmBuyDialog.Get()) {
        // The handle is emptied before the removal, so code called from the removal finds no open
        // confirmation.
        mConfirmBuyDialog.Reset();
        if (dialog->mWidgetManager != nullptr)
            dialog->mWidgetManager->RemoveWidget(dialog);
    }
    mScreenActive = false;
}

void ShopScreen::ShowConfirmBuyDialog()
{
    // A second request while the dialog is open is ignored, as is one made before the template
    // exists.
    if (mConfirmBuyDialog || mConfirmTemplate == nullptr)
        return;
    auto* dialog = new ConfirmBuyDialog(this);
    dialog->BuildFromTemplate(*mConfirmTemplate);
    dialog->Show();
    mConfirmBuyDialog = DialogHandle(dialog);
}

void ShopScreen::CloseConfirmBuyDialog()
{
    CloseDialog(mConfirmBuyDialog);
}

void ShopScreen::OnButtonReleased(int id)
{
    // During a flight the two machines of a swap still share a spot: leaving waits for it.
    if ((id != kFinishButton && id != kDressUpButton) || mFlyingEffect != nullptr)
        return;
    // Notes the current level's screen on the player before the state is stored and the fade
    // begins.
    if (Player* player = CurrentPlayer())
        player->lastShopScreenLocation = ScreenManager::Instance()->GetScreenTextId(
            LevelManager::Instance()->GetCurrentLevelName());
    StoreGameState();
    StartFadeOut(kLeaveStyle, id == kDressUpButton ? kClosetKind : kNextOfFlow, nullptr);
}

void ShopScreen::Update()
{
    // While the shop is not loaded or the quit dialog is open, the shop's timers, flight, pointer
    // rules and panel all stand still.
    if (!IsShopLoaded() || mSharedDialogs[QUIT_DIALOG]) {
        // The base keeps the screen manager and the hand-over going.
        Screen::Update();
        return;
    }
    // A trophy awarded by a purchase grows in, stays and fades before the shop goes on.
    if (ShowNextTrophyPopup()) {
        Screen::Update();
        MarkDirty();
        return;
    }
    // Only a passing message expires; a description stays. The timer is ticked last in the
    // condition, so it advances only while such a message is showing.
    if (!mHintIsDescription && !mHintText.empty() && mHintTimer.Tick())
        mHintText.clear();
    UpdateFlight();

    UpdateScene(mShopRect);
    // The scene's update can end with this screen retired and its resources released, so none of
    // the steps below may run then.
    if (mRetired)
        return;
    mFrameList.UpdateAll(mViewRect);
    mOverlayList.UpdateAll(mViewRect);
    if (mSelectionMarker != nullptr)
        mSelectionMarker->Update(mShopRect);

    for (EqSample* sample : mSamples) {
        EquipmentPlacement* placement = PlacementOf(sample);
        // The dragged or flying sample is left out, because its position comes from the pointer or
        // the flight and not from its spot.
        if (placement == nullptr || sample == mDraggedObject)
            continue;
        // The choice between machine and silhouette is refreshed only while nothing is dragged or
        // shown and the sample is not fading, so that a preview or a running fade is not
        // overwritten.
        if (mDraggedObject == nullptr && mShownObject == nullptr && !sample->mFadingIn &&
            !sample->mFadingOut)
            ShowOwnership(sample, *placement);
        sample->Update(mShopRect);
    }

    HoverRule();
    // The previews are rebuilt in the one update where the scroll comes to rest: from 3 to 0
    // triggers it, from 5 to 3 or from 0 to 0 does not.
    const int scrollBefore = mBuyDialog.mScroll;
    mBuyDialog.UpdatePanel(mViewRect);
    if (scrollBefore != 0 && mBuyDialog.mScroll == 0)
        RebuildPreviewsAfterScroll();

    // While the button is held, a pending press can become a drag only if no marker, drag or
    // flight exists; otherwise the press is handled as a click.
    if (mMouseHeld) {
        if (mSelectionMarker == nullptr && mLongPressPending && mDraggedObject == nullptr &&
            mFlyingEffect == nullptr)
            LongPressCheck();
        else
            ProcessClick();
    }

    // Turns the glow one degree per update and wraps from 359 to 0.
    if (Dulcetta3HelperLib::ImageObject* glow = Single("ID_SUN_TAMSEL"))
        glow->mRotation = (glow->mRotation + 1) % 360;
    // The amount is the scene's working copy of the money, so it shows purchases that the player
    // object does not hold yet.
    mCashText = FormatString("%s%d", TextManager::Instance()->GetText("ID_TEXT__SHOP_CASH").c_str(),
                             mResultMoney);
    MarkDirty();
}

// Later parts cover earlier ones: the floor, the frame art, the overlays, the marker, the texts,
// the buy panel and last a trophy.
void ShopScreen::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    g->SetColor(Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
    RenderQueuedImages(g);
    g->SetColor(Color(255, 255, 255, 255));

    if (!mDrawList.GetEntries().empty()) {
        mDrawList.DrawLayers(g);
        mDrawList.DrawOverlay(g);
    }
    if (!mFrameList.GetEntries().empty()) {
        mFrameList.DrawLayers(g);
        mFrameList.DrawOverlay(g);
    }
    if (!mOverlayList.GetEntries().empty()) {
        mOverlayList.DrawLayers(g);
        mOverlayList.DrawOverlay(g);
    }
    if (mSelectionMarker != nullptr)
        mSelectionMarker->Draw(g);
    DrawTexts(g);
    mBuyDialog.Draw(g);
    if (mTrophyPopup)
        mTrophyPopup->Draw(g);
}

void ShopScreen::DrawTexts(Graphics* g)
{
    // The hint wraps at a width of 360, and a missing font skips it.
    if (!mHintText.empty() && FONT_ECLATLCG12 != nullptr) {
        g->SetColor(kTextBlue);
        g->SetFont(FONT_ECLATLCG12);
        g->DrawStringWordWrapped(mHintText, 220, 528, 360);
    }
    if (!mCashText.empty()) {
        g->SetColor(kTextBlue);
        DrawCentred(g, FONT_ECLATLCG22, TextManager::Instance()->GetText("ID_TEXT__GAME_CASH"), 104,
                    536);
        DrawCentred(g, FONT_ECLATLCG20, mCashText, 104, 562);
    }
    // White is set again because the buy panel draws next with the same graphics object.
    g->SetColor(Color(255, 255, 255, 255));
}

} // namespace Kite
