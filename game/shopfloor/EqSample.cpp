/*
 * Builds a still picture of a machine from its template and upgrade step: the machine's own image
 * or its prototype, the icons of its buttons, and a shadow. A sample is made either from a
 * template directly or from a placement, which is first looked up among the equipment manager's
 * templates; both ways end in Build. Update keeps the shadow and overlay rectangles in line with
 * the position and scale, and Draw uses them as they are. The template is only pointed to, so it
 * must outlive the sample.
 */
#include "game/shopfloor/EqSample.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/EquipmentPlacement.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/ImagesByIds.h"

#include <vector>

namespace Kite {

namespace {

// On this level the froster's first button is the defrost button, which shows its own icon.
constexpr int kDefrostLevel = 1;
constexpr const char* kDefrostIcon = "FROSTER_SPECIAL_BUTTON";
// The defrost icon stands this far right of and below its button's place.
constexpr int kDefrostIconOffset = 5;

// The catalogue picture of an entry (0 its picture, 1 its button); null when the number is not
// within the catalogue.
Image* CataloguePicture(TreatInfoTable& catalogue, int index, int which)
{
    return catalogue.GetImage(index, which, 0);
}

// An entry without a path names no picture.
Image* LoadByPath(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return ImageManager::Instance()->LoadImage(path, std::string(), false);
}

} // namespace

// A placement that matches no template leaves the sample without a picture.
EqSample::EqSample(const EquipmentPlacement& placement)
{
    SetPlacement(placement);
}

EqSample::EqSample(EqTemplate& eqTemplate, int step)
    : descriptor(eqTemplate.id), descriptorText(eqTemplate.descriptor), kind(eqTemplate.kind),
      upgradeStep(step), templateRef(&eqTemplate)
{
    Build(eqTemplate, step);
}

// Looks for the template with the placement's kind and id; the first match wins. Without a match
// the sample keeps what it had before.
void EqSample::SetPlacement(const EquipmentPlacement& placement)
{
    const int placedKind = Equipment::TypeFromName(placement.type);
    for (const auto& listed : EquipmentManager::Instance()->templates) {
        if (listed->kind != placedKind || listed->id != placement.descriptor)
            continue;
        descriptor = listed->id;
        descriptorText = listed->descriptor;
        kind = listed->kind;
        // The step is stored as given, even when Build then finds no such upgrade and makes no
        // picture.
        upgradeStep = placement.upgradeStep;
        templateRef = listed.get();
        Build(*listed, upgradeStep);
        return;
    }
}

// Works in a fixed order: shadow, overlay rectangle, then either the prototype alone or the
// machine with its button icons. The early return for the prototype comes after the shadow, so a
// prototype has its shadow too.
void EqSample::Build(EqTemplate& eqTemplate, int step)
{
    // A saved game may name a step the template no longer has: nothing is built for it.
    if (step < 0 || static_cast<size_t>(step) >= eqTemplate.upgrades.size() ||
        !eqTemplate.upgrades[static_cast<size_t>(step)])
        return;
    const UpgradeTemplate& upgrade = *eqTemplate.upgrades[static_cast<size_t>(step)];

    if (upgrade.shadow) {
        shadowImage = LoadByPath(upgrade.shadow->image);
        // The offsets are taken over only with a loaded image. The rectangle ignores the scale for
        // now; the next Update replaces it with the scaled one.
        if (shadowImage) {
            shadowDx = upgrade.shadow->dx;
            shadowDy = upgrade.shadow->dy;
            shadowRect = PlacedRect(shadowImage, shadowDx, shadowDy);
        }
    }
    // No overlay is loaded here; one set before through SetOverlayImage only gets its rectangle
    // worked out anew.
    if (overlayImage)
        overlayRect = PlacedRect(overlayImage, overlayDx, overlayDy);

    // A machine not yet made shows its prototype picture only.
    if (upgrade.prototype) {
        // A prototype without a path, or whose image does not load, falls through to the machine's
        // normal picture.
        if (Image* prototype = LoadByPath(upgrade.prototype->image)) {
            Reset(prototype->GetWidth(), prototype->GetHeight());
            const Point at = TruncatedPosition();
            AddPart(prototype, at.mX + upgrade.prototype->dx, at.mY + upgrade.prototype->dy, 1.0f);
            return;
        }
    }

    const std::vector<Image*> pictures = GetImagesByIds(upgrade.image);
    // Without a first picture the sample is not reset, yet the button icons below are still added.
    if (!pictures.empty() && pictures.front()) {
        Reset(pictures.front()->GetWidth(), pictures.front()->GetHeight());
        AddPart(pictures.front(), 0, 0, 1.0f);
    }
    // The fridge's glass front stands over its shelves.
    if (kind == kEquipmentFridge && pictures.size() >= 2)
        AddPart(pictures[1], 0, 0, 1.0f);

    AddButtonIcons(eqTemplate, step);
}

// The step is used as an index unchecked, so this may be called only after Build has tested it.
void EqSample::AddButtonIcons(const EqTemplate& eqTemplate, int step)
{
    const UpgradeTemplate& upgrade = *eqTemplate.upgrades[static_cast<size_t>(step)];
    const int levelId = LevelManager::Instance()->GetCurrentLevelId();
    for (size_t n = 0; n < upgrade.buttons.size(); ++n) {
        // Empty slots are skipped without renumbering, since the froster's test below goes by the
        // button's index.
        if (!upgrade.buttons[n])
            continue;
        const EqButtonTemplate& button = *upgrade.buttons[n];
        const int value = button.treatid;
        int x = button.x;
        int y = button.y;
        Image* icon = nullptr;
        switch (eqTemplate.kind) {
        case kEquipmentOven:
            // An oven button's number is first mapped for the current level, so the same button
            // can show another cake on another level.
            icon = CataloguePicture(
                gCakesInfo, EquipmentManager::Instance()->GetSpecialTreatId(value, levelId), 1);
            break;
        case kEquipmentFroster:
            if (n == 0 && levelId == kDefrostLevel) {
                icon = ImageManager::Instance()->GetImage(kDefrostIcon);
                x += kDefrostIconOffset;
                y += kDefrostIconOffset;
            } else {
                icon = CataloguePicture(gFrostInfo, value, 1);
            }
            break;
        case kEquipmentDecorator:
            // A decoration shows its own catalogue picture, where the other machines show the
            // button picture of the entry.
            icon = CataloguePicture(gDecorInfo, value, 0);
            break;
        case kEquipmentMicrowave:
            icon = CataloguePicture(gCookiesInfo, value, 1);
            break;
        case kEquipmentDrinkMachine:
            icon = CataloguePicture(gDrinksInfo, value, 1);
            break;
        // Other kinds, such as the display case and the fridge, get no icons.
        default:
            break;
        }
        // A number outside its catalogue gives no picture, and that button is simply left without
        // an icon.
        if (icon)
            AddPart(icon, x, y, 1.0f);
    }
}

void EqSample::GetInfo(int& descriptorOut, int& kindOut, std::string& descriptorTextOut,
                       int& upgradeStepOut)
{
    descriptorOut = descriptor;
    kindOut = kind;
    descriptorTextOut = descriptorText;
    upgradeStepOut = upgradeStep;
}

void EqSample::GetInfo(int& descriptorOut, std::string& descriptorTextOut, int& upgradeStepOut)
{
    descriptorOut = descriptor;
    descriptorTextOut = descriptorText;
    upgradeStepOut = upgradeStep;
}

void EqSample::GetInfo(int& descriptorOut, int& kindOut, int& upgradeStepOut)
{
    descriptorOut = descriptor;
    kindOut = kind;
    upgradeStepOut = upgradeStep;
}

void EqSample::DrawTinted(Graphics* graphics, Image* image, int alpha, const Rect& rect)
{
    if (!graphics || !image)
        return;
    graphics->SetColorizeImages(true);
    // White leaves the image's own colours as they are, so only the alpha has an effect.
    graphics->SetColor(Color(255, 255, 255, alpha));
    graphics->DrawImage(image, rect.mX, rect.mY, rect.mWidth, rect.mHeight);
    // Colour and switch are put back, or whatever is drawn next would be faded as well.
    graphics->SetColor(Color::White);
    graphics->SetColorizeImages(false);
}

void EqSample::DrawShadow(Graphics* graphics)
{
    DrawTinted(graphics, shadowImage, shadowAlpha, shadowRect);
}

void EqSample::DrawOverlay(Graphics* graphics)
{
    DrawTinted(graphics, overlayImage, overlayAlpha, overlayRect);
}

int EqSample::GetKind()
{
    return kind;
}

int EqSample::GetUpgradeStep()
{
    return upgradeStep;
}

void EqSample::GetTemplate(EqTemplate& out, int& upgradeStepOut)
{
    // Without a template both outputs stay untouched, so the caller should fill them with defaults
    // beforehand.
    if (!templateRef)
        return;
    out.kind = templateRef->kind;
    out.id = templateRef->id;
    out.descriptor = templateRef->descriptor;
    out.special = templateRef->special;
    out.upgrades = templateRef->upgrades;
    upgradeStepOut = upgradeStep;
}

void EqSample::GetPlacement(EquipmentPlacement& placement)
{
    placement.type = Equipment::NameFromType(kind);
    placement.descriptor = descriptor;
    placement.upgradeStep = upgradeStep;
    // A sample does not keep the bind point of the placement it was made from, so the caller has
    // to fill in the real one afterwards.
    placement.bindPoint = 0;
}

void EqSample::SetShadowImage(Image* image)
{
    // Only the picture changes here; its rectangle follows at the next Update.
    shadowImage = image;
}

void EqSample::SetOverlayImage(Image* image)
{
    overlayImage = image;
}

Image* EqSample::GetShadowImage()
{
    return shadowImage;
}

Image* EqSample::GetOverlayImage()
{
    return overlayImage;
}

// Takes the unscaled size and the offset from the object's truncated position, then maps the
// result to the viewport. The image must not be null, as its size is read unchecked.
Rect EqSample::PlacedRect(Image* image, int dx, int dy) const
{
    const Point at = TruncatedPosition();
    return MapRectToViewport(mViewport,
                             Rect(at.mX + dx, at.mY + dy, image->GetWidth(), image->GetHeight()));
}

// Scales the image about its own middle: at scale 1.5 a 100 pixel wide image becomes 150 wide and
// its left edge moves 25 to the left. The offset itself is not scaled, and the image must not be
// null.
Rect EqSample::ScaledRect(Image* image, int dx, int dy) const
{
    const int w0 = image->GetWidth();
    const int h0 = image->GetHeight();
    const int w = static_cast<int>(static_cast<float>(w0) * mScale);
    const int h = static_cast<int>(static_cast<float>(h0) * mScale);
    const Point at = TruncatedPosition();
    return MapRectToViewport(mViewport,
                             Rect(at.mX + dx - (w - w0) / 2, at.mY + dy - (h - h0) / 2, w, h));
}

void EqSample::Update(const Rect& viewport)
{
    // The base class goes first, because the rectangles below are worked out from the object's
    // position, scale and viewport.
    ImageObjectStatic::Update(viewport);
    if (shadowImage)
        shadowRect = ScaledRect(shadowImage, shadowDx, shadowDy);
    if (overlayImage)
        overlayRect = ScaledRect(overlayImage, overlayDx, overlayDy);
}

// The shadow is drawn after the machine's picture, with the rectangle of the last Update. The
// overlay is not part of this; DrawOverlay has to be called for it.
void EqSample::Draw(Graphics* graphics)
{
    ImageObjectStatic::Draw(graphics);
    DrawShadow(graphics);
}

} // namespace Kite
