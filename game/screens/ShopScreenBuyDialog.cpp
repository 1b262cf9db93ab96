// The buy panel of the equipment shop: its offers for a placement and the cash, its strip that
// scrolls one offer at a time, its buttons and its drawing.
#include "game/screens/ShopScreenBuyDialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/ImageObjectButton.h"

#include <algorithm>

namespace Kite {

namespace {

// Marks a placement with no machine. Clear() writes it into mCurrentPlacement, and while it stands
// there UpdatePanel leaves the offers alone and Draw shows nothing.
const char* const kNullType = "EQUIPMENT_NULL";
// The price's word comes from the text table, as every other text of the shop.
const char* const kPriceTextId = "ID_TEXT__SHOP_PRICE";
// Draw takes only the red, green and blue from here and pairs them with the panel's own alpha, so
// the name fades with the panel.
const Color kBlue(33, 68, 134, 255);

// Kind and id must both match. The result points into the manager's list, which keeps ownership,
// and is null when nothing matches.
EqTemplate* FindTemplate(int kind, int descriptor)
{
    for (const auto& eqTemplate : EquipmentManager::Instance()->templates)
        if (eqTemplate && eqTemplate->kind == kind && eqTemplate->id == descriptor)
            return eqTemplate.get();
    return nullptr;
}

// Takes the first template of the kind in list order, whatever its id. BuildOffers uses it to find
// the fridge, for which the placement holds no descriptor.
EqTemplate* FindFirstOfKind(int kind)
{
    for (const auto& eqTemplate : EquipmentManager::Instance()->templates)
        if (eqTemplate && eqTemplate->kind == kind)
            return eqTemplate.get();
    return nullptr;
}

// The subtraction is clamped as an int before the cast. With alpha 100 and amount 220 the result
// is 0, whereas casting -120 straight to eight bits would give 136 and a ray would flash during a
// fade.
uint8_t AlphaMinus(int alpha, int amount)
{
    return static_cast<uint8_t>(std::clamp(alpha - amount, 0, 255));
}

} // namespace

// The panel starts transparent and its four buttons stay null until Init, which is why the methods
// that touch a button test it first.
ShopScreenBuyDialog::ShopScreenBuyDialog()
{
    SetPosition(0, 0, false);
    mBaseRect = FloatRect(0.0f, 0.0f, 300.0f, 300.0f);
    mAlpha = 0;
    mFadingIn = false;
    mFadingOut = false;
    mCurrentPlacement.type = "\n";
    mRememberedPlacement.type = kNullType;
}

// Deletes the offers and the four buttons, which the panel allocated itself. The rays and plates
// belong to the shop screen and are left alone.
ShopScreenBuyDialog::~ShopScreenBuyDialog()
{
    Clear();
    DeleteButtons();
}

// Goes through the addresses of the members so that each is nulled after its delete. Init can
// therefore run again, and the destructor can follow it, without deleting a button twice.
void ShopScreenBuyDialog::DeleteButtons()
{
    for (Dulcetta3HelperLib::ImageObjectButton** button :
         {&mUpArrow, &mDownArrow, &mBuyButton, &mCloseButton}) {
        delete *button;
        *button = nullptr;
    }
}

std::vector<Dulcetta3HelperLib::ImageObjectButton*> ShopScreenBuyDialog::Buttons() const
{
    std::vector<Dulcetta3HelperLib::ImageObjectButton*> buttons;
    for (Dulcetta3HelperLib::ImageObjectButton* button :
         {mUpArrow, mDownArrow, mBuyButton, mCloseButton})
        if (button != nullptr)
            buttons.push_back(button);
    return buttons;
}

// May be called again to rebuild the panel. It replaces the buttons, so pointers to the old ones
// become invalid and the pictures must be set once more afterwards, as
// ShopScreen::ConfigureBuyDialog does.
void ShopScreenBuyDialog::Init(int width, int height)
{
    ResetAnimation();
    // Named with its class because the panel's own Clear() empties only the offers; here the old
    // picture parts have to go before the new canvas is made.
    ImageObjectStatic::Clear();
    CreateCanvas(width, height);
    LayoutItems();
    SetAlpha(0);
    SetFadeSpeed(kFadeMs);
    mSelected = -1;
    mRememberedIndex = -1;
    mRememberedPlacement = EquipmentPlacement();
    mRememberedPlacement.type = kNullType;
    DeleteButtons();
    mUpArrow = new Dulcetta3HelperLib::ImageObjectButton();
    mDownArrow = new Dulcetta3HelperLib::ImageObjectButton();
    mBuyButton = new Dulcetta3HelperLib::ImageObjectButton();
    mCloseButton = new Dulcetta3HelperLib::ImageObjectButton();
    mScroll = 0;
}

void ShopScreenBuyDialog::FadeIn()
{
    SetFadeSpeed(kFadeMs);
    mFadingOut = false;
    mFadingIn = true;
}

void ShopScreenBuyDialog::FadeOut()
{
    SetFadeSpeed(kFadeMs);
    mFadingIn = false;
    mFadingOut = true;
}

// Returns before the fade and the sound when BuildOffers finds nothing to list.
bool ShopScreenBuyDialog::Open(const EquipmentPlacement& placement, int cash)
{
    // WalkSteps only ever sets this flag, so it must be lowered before the walks or an earlier
    // opening would decide how far they go.
    mAnyAffordable = false;
    if (!BuildOffers(placement, cash))
        return false;
    FadeIn();
    SoundCommand("PLAY,MOUSE_OVER");
    return true;
}

// Drops the selection at once, so both getters return null while the panel is still fading. The
// offers and texts are kept, which lets them fade out with the panel; they go at the next Clear()
// or rebuild.
void ShopScreenBuyDialog::Hide()
{
    mSelected = -1;
    FadeOut();
}

bool ShopScreenBuyDialog::HasSelection() const
{
    return mSelected >= 0 && mSelected < static_cast<int>(mOffers.size());
}

EqSample* ShopScreenBuyDialog::GetSelectedSample() const
{
    return HasSelection() ? mOffers[static_cast<size_t>(mSelected)] : nullptr;
}

// Relies on mOfferRecords running parallel to mOffers: WalkSteps adds to both together and
// DeleteOffers empties both. The pointer leads into the vector, so it must not be kept across a
// rebuild or a Clear().
const UpgradeTemplate* ShopScreenBuyDialog::GetSelectedUpgrade() const
{
    return HasSelection() && mSelected < static_cast<int>(mOfferRecords.size())
               ? &mOfferRecords[static_cast<size_t>(mSelected)]
               : nullptr;
}

// Stores the index with its placement, since an index means something only within that placement's
// list. Without a selection the earlier memory is kept.
void ShopScreenBuyDialog::RememberSelection()
{
    if (!HasSelection())
        return;
    mRememberedIndex = mSelected;
    mRememberedPlacement = mCurrentPlacement;
}

// Rebuilds the list with the present cash, which may make it shorter or longer than when it was
// remembered. A remembered index of 2 is applied if three or more offers come back; with two, the
// panel stays on offer 0, which Open has selected.
void ShopScreenBuyDialog::RestoreSelection(int cash)
{
    if (mRememberedIndex < 0)
        return;
    const EquipmentPlacement placement = mRememberedPlacement;
    const int index = mRememberedIndex;
    if (Open(placement, cash) && index < static_cast<int>(mOffers.size())) {
        mSelected = index;
        // Open placed the strip and wrote the texts for offer 0, so both are done again for the
        // restored index.
        LayoutItems();
        BuildTexts();
    }
}

void ShopScreenBuyDialog::DeleteOffers()
{
    for (EqSample* offer : mOffers)
        delete offer;
    mOffers.clear();
    mOfferRecords.clear();
}

void ShopScreenBuyDialog::Clear()
{
    mCurrentPlacement.type = kNullType;
    DeleteOffers();
}

// Looks up the template before touching anything, so an unknown machine leaves the present offers
// in place. The new list is then walked, scaled, selected at its first entry and laid out.
bool ShopScreenBuyDialog::BuildOffers(const EquipmentPlacement& placement, int cash)
{
    const int kind = Equipment::TypeFromName(placement.type);
    EqTemplate* eqTemplate = FindTemplate(kind, placement.descriptor);
    // A display case is the one kind that also offers the steps of a second machine, the fridge.
    EqTemplate* fridge =
        kind == kEquipmentDisplayCase ? FindFirstOfKind(kEquipmentFridge) : nullptr;
    if (eqTemplate == nullptr)
        return false;
    mCurrentPlacement = placement;
    DeleteOffers();
    // Starts after the step the placement already has: at step 1 the walk begins with step 2, and
    // at -1 with step 0.
    WalkSteps(*eqTemplate, placement.upgradeStep + 1, cash, true);
    // The fridge is walked from its first step. That step may be listed beyond the cash only if
    // the display case gave no offer, so the panel has something to show.
    if (fridge != nullptr)
        WalkSteps(*fridge, 0, cash, mOffers.empty());

    for (EqSample* offer : mOffers) {
        // A fridge offer is hidden itself and shown through its shadow, so its fade runs through
        // shadowAlpha here and in UpdatePanel.
        if (offer->GetKind() == kEquipmentFridge) {
            offer->mVisible = false;
            offer->shadowAlpha = 255;
        }
        int width = 0;
        int height = 0;
        OfferSize(offer, width, height);
        // The longer side sets the scale, which keeps the proportions: 340 by 200 is scaled by 170
        // / 340 = 0.5. Smaller offers are never enlarged.
        const int largest = std::max(width, height);
        if (largest > kMaxOfferSize)
            offer->SetScale(static_cast<float>(kMaxOfferSize) / static_cast<float>(largest));
    }
    if (mOffers.empty())
        return false;
    mSelected = 0;
    LayoutItems();
    mNameText.clear();
    mPriceText.clear();
    BuildTexts();
    return true;
}

// Appends to the offers, so two templates can be walked in turn. With cash 100, costs of 50, 200
// and 80 list the first and third steps. Costs of 150 and 50 list just the 150, if allowed,
// because the walk ends there.
void ShopScreenBuyDialog::WalkSteps(EqTemplate& eqTemplate, int first, int cash,
                                    bool allowFirstUnaffordable)
{
    const int count = static_cast<int>(eqTemplate.upgrades.size());
    for (int step = std::max(first, 0); step < count; ++step) {
        const std::shared_ptr<UpgradeTemplate>& upgrade =
            eqTemplate.upgrades[static_cast<size_t>(step)];
        if (!upgrade)
            continue;
        const bool affordable = cash >= upgrade->cost;
        const bool firstOfWalk = step == std::max(first, 0);
        if (affordable || (firstOfWalk && allowFirstUnaffordable)) {
            if (affordable)
                mAnyAffordable = true;
            mOffers.push_back(new EqSample(eqTemplate, step));
            mOfferRecords.push_back(*upgrade);
        }
        // The flag is shared by both walks of one opening. Once anything is affordable, dearer
        // steps are skipped without ending the walk, and this holds for the fridge after the
        // display case too.
        if (!mAnyAffordable)
            break;
    }
}

void ShopScreenBuyDialog::OfferSize(EqSample* offer, int& width, int& height)
{
    Image* silhouette = offer->GetShadowImage();
    if (offer->GetKind() == kEquipmentFridge && silhouette != nullptr) {
        width = silhouette->GetWidth();
        height = silhouette->GetHeight();
        return;
    }
    width = offer->GetWidth();
    height = offer->GetHeight();
}

// Must run after each change of mSelected, since Draw uses the stored strings. With no selection
// both stay empty and Draw skips them.
void ShopScreenBuyDialog::BuildTexts()
{
    mNameText.clear();
    mPriceText.clear();
    const UpgradeTemplate* upgrade = GetSelectedUpgrade();
    if (upgrade == nullptr)
        return;
    if (!upgrade->name.empty())
        mNameText = upgrade->name;
    // A step that costs nothing gets no price line.
    if (upgrade->cost > 0)
        mPriceText = " " + TextManager::Instance()->GetText(kPriceTextId) +
                     FormatString(" $ %d", upgrade->cost);
}

// Derives all positions afresh from mX, mY, mBaseRect, mSelected and mScroll, so it must run again
// after a change to one of them. Parts still null are skipped.
void ShopScreenBuyDialog::LayoutItems()
{
    const int px = static_cast<int>(mX);
    const int py = static_cast<int>(mY);
    mListBox = Rect(static_cast<int>(mBaseRect.mX) + 20, static_cast<int>(mBaseRect.mY) + 82, 162,
                    kRowPitch);
    // The middle of the list box: half of its width 162 is 81, and half of its height 213 is 106
    // in whole pixels.
    const int centreX = mListBox.mX + 81;
    const int centreY = mListBox.mY + 106;
    for (size_t i = 0; i < mOffers.size(); ++i) {
        int width = 0;
        int height = 0;
        OfferSize(mOffers[i], width, height);
        // The selected offer sits at the centre and its neighbours one pitch away, outside the
        // clip until a scroll brings them in. With offer 0 selected and mScroll at -26, offer 1
        // lies 213 - 26 = 187 pixels below the centre.
        const int rowY = centreY + (static_cast<int>(i) - mSelected) * kRowPitch + mScroll;
        mOffers[i]->SetPosition(centreX - width / 2, rowY - height / 2, false);
    }
    if (mUpArrow != nullptr)
        mUpArrow->SetPosition(px + 56, py - 18, false);
    if (mDownArrow != nullptr)
        mDownArrow->SetPosition(px + 58, py + 372, false);
    if (mDevicePlate != nullptr)
        mDevicePlate->SetPosition(px - 4, py, false);
    if (mPricePlate != nullptr)
        mPricePlate->SetPosition(px, py + 291, false);
    if (mBuyButton != nullptr)
        mBuyButton->SetPosition(px - 15, py + 331, false);
    if (mCloseButton != nullptr)
        mCloseButton->SetPosition(px + 81, py + 331, false);
    for (Dulcetta3HelperLib::ImageObject* ray : {mRay1, mRay2})
        if (ray != nullptr)
            ray->SetPosition(centreX - ray->GetWidth() / 2, centreY - ray->GetHeight() / 2, false);
}

// Only starts the movement; UpdatePanel carries it on through StepScroll. A non-zero mScroll means
// a scroll is running, and further requests are dropped until it ends, as they are at the last
// offer.
void ShopScreenBuyDialog::ScrollToNext()
{
    if (mScroll != 0 || !HasSelection() || mSelected + 1 >= static_cast<int>(mOffers.size()))
        return;
    mScroll = -kScrollStep;
    mScrollTimer.mPeriod = 5;
    mScrollTimer.mCounter = 0;
}

// The mirror of ScrollToNext: a positive mScroll moves the strip down, and offer 0 is the limit.
void ShopScreenBuyDialog::ScrollToPrevious()
{
    if (mScroll != 0 || mSelected <= 0 || mSelected >= static_cast<int>(mOffers.size()))
        return;
    mScroll = kScrollStep;
    mScrollTimer.mPeriod = 5;
    mScrollTimer.mCounter = 0;
}

// The sign of mScroll holds the direction. Starting at -26, seven steps reach -208, still short of
// the pitch of 213; the eighth reaches -234, so the selection moves on and the offset returns to
// 0.
void ShopScreenBuyDialog::StepScroll()
{
    mScroll += mScroll < 0 ? -kScrollStep : kScrollStep;
    if (mScroll <= -kRowPitch || mScroll >= kRowPitch) {
        if (mScroll <= -kRowPitch)
            ++mSelected;
        else
            mSelected = std::max(mSelected - 1, 0);
        mScroll = 0;
        // The name and price change only here, when the new offer has arrived, and not while the
        // strip is moving.
        BuildTexts();
    }
    LayoutItems();
}

// Buy and close return as soon as they take the press, and the caller learns which one from the
// button's state. An arrow falls through to the state tests below, which start the scroll.
bool ShopScreenBuyDialog::OnMouseDown(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    for (Dulcetta3HelperLib::ImageObjectButton* target :
         {mUpArrow, mDownArrow, mBuyButton, mCloseButton}) {
        if (target == nullptr || !target->OnMouseDown(x, y, 0))
            continue;
        SoundCommand("PLAY,SOUND_BUTTONCLICK");
        if (target == mBuyButton || target == mCloseButton)
            return true;
    }
    using State = Dulcetta3HelperLib::ImageObjectButton;
    if (mUpArrow != nullptr && mUpArrow->mState == State::STATE_PRESSED) {
        ScrollToNext();
        return true;
    }
    if (mDownArrow != nullptr && mDownArrow->mState == State::STATE_PRESSED) {
        ScrollToPrevious();
        return true;
    }
    return false;
}

// All buttons get the release, not just the one under the pointer, so a button pressed earlier and
// then left also hears of it.
void ShopScreenBuyDialog::OnMouseUp(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    for (Dulcetta3HelperLib::ImageObjectButton* target : Buttons())
        target->OnMouseUp(x, y);
}

bool ShopScreenBuyDialog::OnMouseMove(int x, int y)
{
    // Every button follows the pointer, so that one it has left is no longer lit; only one
    // under the pointer that lights up sounds.
    for (Dulcetta3HelperLib::ImageObjectButton* target : Buttons()) {
        const bool under = target->HitTestPixel(x, y, 0, -1);
        // Read before the move is passed on, because the sound depends on the state having
        // changed; a pointer resting on a lit button stays silent.
        const int16_t before = target->mState;
        target->OnMouseMove(x, y);
        if (under && target->mState != before)
            SoundCommand("PLAY,MOUSE_OVER");
    }
    return true;
}

void ShopScreenBuyDialog::OnMouseWheel(int delta)
{
    if (delta > 0)
        ScrollToPrevious();
    else if (delta < 0)
        ScrollToNext();
}

// The fade moves first so that all parts below take the alpha of this same pass.
void ShopScreenBuyDialog::UpdatePanel(const Rect& viewport)
{
    // Counts 0 to 999. As 1000 is a multiple of 4, the rays' turn on every fourth pass keeps its
    // rhythm across the wrap.
    mFrameCounter = mFrameCounter >= 999 ? 0 : mFrameCounter + 1;
    Update(viewport);
    UpdateFade();

    const bool turn = mFrameCounter % 4 == 0;
    if (mRay1 != nullptr) {
        mRay1->Update(viewport);
        // The rays stay faint: at full panel alpha 255 this one gets 35 and the other 15, and both
        // are gone well before the panel has faded out.
        mRay1->SetAlpha(AlphaMinus(mAlpha, 220));
        if (turn)
            mRay1->mRotation += 2;
    }
    if (mRay2 != nullptr) {
        mRay2->Update(viewport);
        mRay2->SetAlpha(AlphaMinus(mAlpha, 240));
        if (turn)
            mRay2->mRotation -= 2;
    }
    const uint8_t alpha = AlphaMinus(mAlpha, 0);
    for (Dulcetta3HelperLib::ImageObject* part :
         {static_cast<Dulcetta3HelperLib::ImageObject*>(mBuyButton),
          static_cast<Dulcetta3HelperLib::ImageObject*>(mCloseButton), mDevicePlate, mPricePlate}) {
        if (part == nullptr)
            continue;
        part->SetAlpha(alpha);
        part->Update(viewport);
    }
    if (mCurrentPlacement.type != kNullType) {
        for (EqSample* offer : mOffers) {
            if (offer->GetKind() == kEquipmentFridge)
                offer->shadowAlpha = alpha;
            else
                offer->SetAlpha(alpha);
            offer->Update(viewport);
        }
    }
    if (mScroll != 0 && mScrollTimer.Tick())
        StepScroll();
    for (Dulcetta3HelperLib::ImageObjectButton* arrow : {mUpArrow, mDownArrow}) {
        if (arrow == nullptr)
            continue;
        arrow->SetAlpha(alpha);
        arrow->Update(viewport);
    }
}

// Order is depth: panel picture, rays, offers, buttons, plates, then the texts on top of the
// plates.
void ShopScreenBuyDialog::Draw(Graphics* g)
{
    if (mAlpha <= 0 || mCurrentPlacement.type == kNullType)
        return;
    const int px = static_cast<int>(mX);
    const int py = static_cast<int>(mY);
    g->SetColorizeImages(true);
    ImageObjectStatic::Draw(g);
    // The additive mode is meant for the rays alone, so the caller's mode is saved here and put
    // back after them.
    const int drawMode = g->GetDrawMode();
    g->SetDrawMode(DRAWMODE_ADDITIVE);
    if (mRay1 != nullptr)
        mRay1->Draw(g);
    if (mRay2 != nullptr)
        mRay2->Draw(g);
    g->SetDrawMode(drawMode);

    g->PushState();
    // Cuts the strip to one row, hiding the neighbouring offers. The clip sits between PushState
    // and PopState so that it does not reach the buttons and plates.
    g->SetClipRect(mListBox.mX, mListBox.mY, mListBox.mWidth, mListBox.mHeight);
    for (EqSample* offer : mOffers)
        offer->Draw(g);
    g->PopState();

    if (mUpArrow != nullptr)
        mUpArrow->Draw(g);
    if (mDownArrow != nullptr)
        mDownArrow->Draw(g);
    if (mAnyAffordable) {
        if (mBuyButton != nullptr)
            mBuyButton->Draw(g);
        if (mCloseButton != nullptr)
            mCloseButton->Draw(g);
    }
    if (mDevicePlate != nullptr)
        mDevicePlate->Draw(g);
    if (mPricePlate != nullptr)
        mPricePlate->Draw(g);

    Font* font = FONT_ECLATLCG18;
    const int width = static_cast<int>(mBaseRect.mWidth);
    const int height = static_cast<int>(mBaseRect.mHeight);
    if (font != nullptr) {
        g->SetFont(font);
        if (!mNameText.empty()) {
            // Centres the text on the panel: with a width of 300 and a text 100 wide it starts at
            // px + 150 - 50. The white copy goes first, two pixels lower and to the right, as an
            // edge behind the coloured one.
            const int x = px + width / 2 - font->StringWidth(mNameText) / 2;
            g->SetColor(Color(255, 255, 255, mAlpha));
            g->DrawString(mNameText, x + 2, py + 57);
            g->SetColor(Color(kBlue.mRed, kBlue.mGreen, kBlue.mBlue, mAlpha));
            g->DrawString(mNameText, x, py + 55);
        }
        if (!mPriceText.empty()) {
            const int x = px + width / 2 - font->StringWidth(mPriceText) / 2;
            g->SetColor(Color(255, 255, 255, mAlpha));
            g->DrawString(mPriceText, x, py + height - 84);
            g->SetColor(mAnyAffordable ? Color(0, 255, 0, mAlpha) : Color(255, 0, 0, mAlpha));
            g->DrawString(mPriceText, x - 2, py + height - 86);
        }
    }
    // Leaves colorizing off and the colour opaque white, so what is drawn next is not tinted by
    // the price colour or the fade.
    g->SetColorizeImages(false);
    g->SetColor(Color(255, 255, 255, 255));
}

} // namespace Kite
