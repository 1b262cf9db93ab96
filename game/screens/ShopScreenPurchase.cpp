// The shop's purchases: the answer of the confirmation, and installing what the panel
// selected (the heroine's shoes, the machine shown or, from a display case's panel, the
// fridge) on the scene's copies of the machines and the shoes.
#include "game/screens/ShopScreen.h"

#include "game/app/SoundCommand.h"
#include "game/customers/EquipmentType.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

namespace {

constexpr const char* kTrophy = "EquipmentUpgadeComplete";
constexpr int kYes = 0;
constexpr int kNo = 1;
// Steps 0 to 3 can be bought and become shoe indices 1 to 4.
constexpr int kLastShoesStep = 3;

bool SameMachine(const EquipmentPlacement& a, const EquipmentPlacement& b)
{
    return a.type == b.type && a.descriptor == b.descriptor;
}

// Whether the upgrade is the last step of its template.
bool IsLastStep(int kind, int descriptor, const UpgradeTemplate& bought)
{
    for (const auto& eqTemplate : EquipmentManager::Instance()->templates) {
        if (!eqTemplate || eqTemplate->kind != kind || eqTemplate->id != descriptor)
            continue;
        return !eqTemplate->upgrades.empty() && eqTemplate->upgrades.back() &&
               eqTemplate->upgrades.back()->step == bought.step;
    }
    return false;
}

} // namespace

// A price equal to the money is affordable: 500 buys at 500. A true result also guarantees a
// selection and an upgrade, which callers rely on before using either.
bool ShopScreen::SelectionAffordable() const
{
    const UpgradeTemplate* upgrade = mBuyDialog.GetSelectedUpgrade();
    return mBuyDialog.HasSelection() && upgrade != nullptr && upgrade->cost <= mResultMoney;
}

// Both dialogs check the price again before buying, and money is taken just when ApplyPurchase
// succeeds. The confirmation also awards the trophy for a last step.
void ShopScreen::OnDialogButton(int dialogId, int buttonId)
{
    if (dialogId == kConfirmBuyId) {
        if (buttonId == kYes && SelectionAffordable()) {
            // Read before buying: the purchase may change the panel's offers.
            const UpgradeTemplate bought = *mBuyDialog.GetSelectedUpgrade();
            EqSample* selected = mBuyDialog.GetSelectedSample();
            const int kind = selected->GetKind();
            EquipmentPlacement shown;
            selected->GetPlacement(shown);
            if (ApplyPurchase()) {
                if (IsLastStep(kind, shown.descriptor, bought))
                    AwardTrophy(kTrophy, kind);
                FinishPurchase(bought.cost);
            }
        }
        // Any answer closes the confirmation, whether or not something was bought.
        CloseConfirmBuyDialog();
        return;
    }
    if (dialogId == TEMPLATE_DIALOG_ID) {
        if (buttonId == kYes && SelectionAffordable()) {
            const int cost = mBuyDialog.GetSelectedUpgrade()->cost;
            if (ApplyPurchase())
                FinishPurchase(cost);
        }
        // Other buttons leave this dialog open.
        if (buttonId == kYes || buttonId == kNo)
            CloseTemplateDialog(TEMPLATE_DIALOG_ID);
        return;
    }
    Scene::OnDialogButton(dialogId, buttonId);
}

// Takes the price and returns the shop to its unselected state. It follows a successful
// ApplyPurchase, so ClearPreviews already loads the newly bought shoes if the heroine was
// targeted.
void ShopScreen::FinishPurchase(int cost)
{
    mResultMoney -= cost;
    ClearPreviews();
    mBuyDialog.Hide();
    SetTimer(mHoverTimer, kHoverTicks);
    if (mSelectionMarker != nullptr)
        mSelectionMarker->SetAlpha(0);
    mSelectionMarker = nullptr;
    mLockedObject = nullptr;
    mShownObject = nullptr;
    // Keeps a panel from opening again under the resting pointer; the next movement lifts it.
    mHoverSuppressed = true;
    PlaceSamples();
}

// Gives -1 for objects that are not among the shop's machines. Callers use this to tell machines
// from previews, the heroine and failed casts.
int ShopScreen::IndexOf(const EqSample* sample) const
{
    for (size_t i = 0; i < mSamples.size(); ++i)
        if (mSamples[i] == sample)
            return static_cast<int>(i);
    return -1;
}

// Builds a new sample for the placement and puts it at the index, or appends it if the index is
// past the end. The placement's bindPoint must be valid, as it is used here without a test.
void ShopScreen::ReplaceSample(size_t index, EquipmentPlacement& placement, bool owned)
{
    // Step -1 marks a machine that is not owned, but the sample is built with step 0. The change
    // is made on a copy so that the placement keeps its -1.
    EquipmentPlacement copy = placement;
    if (copy.upgradeStep < 0)
        copy.upgradeStep = 0;
    auto* sample = new EqSample(copy);
    const WorkSpot& spot = mWorkSpots[static_cast<size_t>(placement.bindPoint)];
    sample->SetPosition(spot.x - sample->GetWidth() / 2, spot.y - sample->GetHeight() / 2, false);
    // Exactly one of the two is shown: the picture of an owned machine or the silhouette of one
    // that is not.
    sample->mVisible = owned;
    sample->shadowAlpha = owned ? 0 : 255;
    if (owned) {
        sample->SetClickable(true);
        sample->SetHoverable(true);
        mDrawList.Add(sample, static_cast<uint16_t>(spot.layer));
    }
    if (index < mSamples.size()) {
        EqSample* old = mSamples[index];
        // Every reference handled here goes before the delete: the list entry, the map key and the
        // object under the pointer.
        mDrawList.Remove(old);
        mSamplePlacements.erase(old);
        if (mObjectUnderPointer == old)
            mObjectUnderPointer = nullptr;
        delete old;
        mSamples[index] = sample;
    } else {
        mSamples.push_back(sample);
    }
    // The map keeps the placement's address, so the argument must be the lasting entry and not a
    // local copy.
    mSamplePlacements[sample] = &placement;
}

// Installs the selection without touching the money. All checks come before the first change, so a
// false result leaves the machines, the shoes and the selection as they were.
bool ShopScreen::ApplyPurchase()
{
    EqSample* selected = mBuyDialog.GetSelectedSample();
    if (!mBuyDialog.HasSelection() || selected == nullptr)
        return false;
    EquipmentPlacement bought;
    selected->GetPlacement(bought);

    if (selected->GetKind() == kEquipmentShoes) {
        if (bought.upgradeStep < 0 || bought.upgradeStep > kLastShoesStep)
            return false;
        // Index 0 is left for no upgrade: buying step 2 stores 3.
        mShoesIndex = static_cast<uint8_t>(bought.upgradeStep + 1);
        mShoesLocked = false;
        SoundCommand("PLAY,SOUND_BUY_EQUIPMENT");
        return true;
    }

    const int shownIndex = IndexOf(dynamic_cast<EqSample*>(mShownObject));
    if (shownIndex < 0)
        return false;
    EqSample* shown = mSamples[static_cast<size_t>(shownIndex)];
    EquipmentPlacement* home = PlacementOf(shown);
    if (home == nullptr || !ValidSpot(home->bindPoint))
        return false;
    // The target first: a fridge bought from a display case's panel needs a fridge place, and
    // without one nothing changes.
    EquipmentPlacement* target = nullptr;
    // An upgrade of the shown machine stays at home; any other offer looks for the placement of
    // its own machine.
    if (SameMachine(*home, bought)) {
        target = home;
    } else {
        for (EquipmentPlacement& placement : mEquipmentPlacements) {
            if (SameMachine(placement, bought)) {
                target = &placement;
                break;
            }
        }
    }
    if (target == nullptr || !ValidSpot(target->bindPoint))
        return false;

    // The shown object and the locked machine are this sample: the caller forgets them.
    if (target != home) {
        // The shown machine gives way to the other one, so its placement becomes unowned and its
        // sample a silhouette.
        home->upgradeStep = -1;
        ReplaceSample(static_cast<size_t>(shownIndex), *home, false);
    }
    target->upgradeStep = bought.upgradeStep;
    int targetIndex = -1;
    // Placements are compared by address, and a target without a sample so far gets a new one at
    // the end of the list.
    for (size_t i = 0; i < mSamples.size(); ++i)
        if (PlacementOf(mSamples[i]) == target)
            targetIndex = static_cast<int>(i);
    ReplaceSample(targetIndex >= 0 ? static_cast<size_t>(targetIndex) : mSamples.size(), *target,
                  true);
    mShownObject = nullptr;
    mLockedObject = nullptr;
    SoundCommand("PLAY,SOUND_BUY_EQUIPMENT");
    return true;
}

} // namespace Kite
