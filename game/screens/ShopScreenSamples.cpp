// The machine previews on the shop's floor: one per placement with a valid work spot, paired
// with its placement through the sample-placement map, and shown as the machine or as its
// silhouette by ownership.
#include "game/screens/ShopScreen.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

namespace {

// The first template that matches both kind and descriptor decides the result. A step outside its
// upgrade list, such as -1 for a machine not owned, gives null without trying further templates,
// so callers must check.
const UpgradeTemplate* UpgradeOf(int kind, int descriptor, int step)
{
    for (const auto& eqTemplate : EquipmentManager::Instance()->templates) {
        if (!eqTemplate || eqTemplate->kind != kind || eqTemplate->id != descriptor)
            continue;
        if (step >= 0 && step < static_cast<int>(eqTemplate->upgrades.size()))
            return eqTemplate->upgrades[static_cast<size_t>(step)].get();
        return nullptr;
    }
    return nullptr;
}

} // namespace

bool ShopScreen::ValidSpot(int bindPoint) const
{
    return bindPoint >= 0 && bindPoint < static_cast<int>(mWorkSpots.size());
}

// Exactly one of the two pictures shows. Step 0 or higher means owned: the machine is visible with
// shadow alpha 0. A negative step hides the machine and sets the shadow to 255.
void ShopScreen::ShowOwnership(EqSample* sample, const EquipmentPlacement& placement)
{
    const bool owned = placement.upgradeStep >= 0;
    sample->mVisible = owned;
    sample->shadowAlpha = owned ? 0 : 255;
}

bool ShopScreen::BuildSamples()
{
    // The player's snapshot is taken before the checks below, so it happens even when no samples
    // can be built.
    if (Player* player = gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr)
        player->SnapshotShopState();
    if (mEquipmentPlacements.empty() || mWorkSpots.empty())
        return false;
    DeleteSamples();
    for (EquipmentPlacement& placement : mEquipmentPlacements) {
        if (!ValidSpot(placement.bindPoint))
            continue;
        // The sample is made from a copy whose step is raised to 0, so a machine not owned is
        // still built as its first step. The placement itself keeps its negative step, which
        // ShowOwnership reads later.
        EquipmentPlacement copy = placement;
        if (copy.upgradeStep < 0)
            copy.upgradeStep = 0;
        auto* sample = new EqSample(copy);
        const WorkSpot& spot = mWorkSpots[static_cast<size_t>(placement.bindPoint)];
        // The sample is centred on the spot: with x 300 and a width of 80 its left edge lands at
        // 260.
        sample->SetPosition(spot.x - sample->GetWidth() / 2, spot.y - sample->GetHeight() / 2,
                            false);
        // Both pictures stay off until PlaceSamples decides which one to show.
        sample->shadowAlpha = 0;
        sample->mVisible = false;
        mSamples.push_back(sample);
        // The map holds the address of the list's own element, not of the copy. Later changes to
        // the placement are therefore seen, but adding or removing placements can leave these
        // pointers dangling until the samples are built again.
        mSamplePlacements[sample] = &placement;
    }
    return true;
}

void ShopScreen::PlaceSamples()
{
    if (mEquipmentPlacements.empty() || mWorkSpots.empty())
        return;
    DeleteOwnedList(mDropGhosts);

    // Ownership of both machines is gathered in a pass of its own, because each one's visibility
    // depends on the other and either may come first in the list.
    bool displayCaseOwned = false;
    bool fridgeOwned = false;
    for (const EquipmentPlacement& placement : mEquipmentPlacements) {
        const int kind = Equipment::TypeFromName(placement.type);
        if (placement.upgradeStep >= 0 && kind == kEquipmentDisplayCase)
            displayCaseOwned = true;
        if (placement.upgradeStep >= 0 && kind == kEquipmentFridge)
            fridgeOwned = true;
    }

    for (EqSample* sample : mSamples) {
        EquipmentPlacement* placement = PlacementOf(sample);
        if (placement == nullptr || !ValidSpot(placement->bindPoint))
            continue;
        const WorkSpot& spot = mWorkSpots[static_cast<size_t>(placement->bindPoint)];
        const int kind = sample->GetKind();
        int dx = 0;
        int dy = 0;
        // A placement not owned has a negative step and finds no upgrade, so its silhouette stands
        // on the spot without an offset.
        if (const UpgradeTemplate* upgrade =
                UpgradeOf(kind, placement->descriptor, placement->upgradeStep)) {
            dx = upgrade->dx;
            dy = upgrade->dy;
        }
        sample->SetPosition(spot.x - sample->GetWidth() / 2 + dx,
                            spot.y - sample->GetHeight() / 2 + dy, false);
        sample->SetAlpha(255);
        if (kind != kEquipmentTrash) {
            sample->SetClickable(true);
            sample->SetHoverable(true);
        }
        ShowOwnership(sample, *placement);

        // Taken off first, so that a repeated call moves the sample to its spot's layer and a
        // sample that is now hidden does not stay listed.
        mDrawList.Remove(sample);
        // The two machines give way to each other: with neither owned only the display case's
        // silhouette shows, and with only the fridge owned the fridge shows and the display case
        // is hidden.
        const bool hidden = (kind == kEquipmentDisplayCase && fridgeOwned) ||
                            (kind == kEquipmentFridge && (displayCaseOwned || !fridgeOwned));
        if (hidden) {
            // This overrides what ShowOwnership has just set, so it must come after that call.
            sample->mVisible = false;
            sample->shadowAlpha = 0;
            continue;
        }
        mDrawList.Add(sample, static_cast<uint16_t>(spot.layer));
    }
}

} // namespace Kite
