#pragma once

#include "framework/graphics/Rect.h"
#include "game/customers/EquipmentType.h"
#include "game/toolkit/ImageObjectStatic.h"

#include <string>

namespace Kite {

class Graphics;
class Image;
struct EqTemplate;
struct EquipmentPlacement;

// The still picture of a machine that the equipment shop shows: the machine at one upgrade
// step with the icons of its buttons drawn on it, and optionally a shadow and a further
// overlay picture drawn over it. It is built either from a template and a step (the buy
// panel) or from an installed machine's placement (the shop floor of the shop screen). The
// template and the pictures belong to others: the equipment manager's list and the image
// cache.
class EqSample : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    // An installed machine: its template looked up in the equipment manager's list. A
    // placement naming no template leaves the sample empty.
    explicit EqSample(const EquipmentPlacement& placement);
    // One upgrade of a template; `upgradeStep` is a position in its upgrade list.
    EqSample(EqTemplate& eqTemplate, int upgradeStep);

    // The machine of the placement's kind and template id, built at its step; nothing changes
    // when the equipment manager lists no such template.
    virtual void SetPlacement(const EquipmentPlacement& placement);
    // Builds the picture of the upgrade at position `step` of the template's upgrade list: its
    // shadow, then its prototype picture alone or the machine's picture with its button
    // icons. A step that is no position in the list builds nothing.
    virtual void Build(EqTemplate& eqTemplate, int step);

    virtual void GetInfo(int& descriptorOut, int& kindOut, std::string& descriptorTextOut,
                         int& upgradeStepOut);
    virtual void GetInfo(int& descriptorOut, std::string& descriptorTextOut, int& upgradeStepOut);
    virtual void GetInfo(int& descriptorOut, int& kindOut, int& upgradeStepOut);

    // The shadow (the overlay) stretched into its rectangle, tinted white with its alpha.
    // Nothing without the picture.
    virtual void DrawShadow(Graphics* graphics);
    virtual void DrawOverlay(Graphics* graphics);

    virtual int GetKind();
    virtual int GetUpgradeStep();
    // A copy of the template shown (kind, id, descriptor text, special flag, upgrades) and the
    // step; nothing without a template.
    virtual void GetTemplate(EqTemplate& out, int& upgradeStepOut);
    // The machine shown, standing on bind point 0.
    virtual void GetPlacement(EquipmentPlacement& placement);
    virtual void SetShadowImage(Image* image);
    virtual void SetOverlayImage(Image* image);
    virtual Image* GetShadowImage();
    virtual Image* GetOverlayImage();

    // The base update, then the shadow's and the overlay's rectangles scaled with the sample
    // about their centres.
    void Update(const Rect& viewport) override;
    // The composed picture, then the shadow. The owner draws the overlay where it wants it.
    void Draw(Graphics* graphics) override;

    // The template's id and "descriptor" text.
    int descriptor = 0;
    std::string descriptorText;
    EquipmentType kind = 0;
    // A position in the template's upgrade list.
    int upgradeStep = 0;
    EqTemplate* templateRef = nullptr; // not owned
    Image* shadowImage = nullptr;      // not owned
    Image* overlayImage = nullptr;     // not owned
    // The shadow's and the overlay's places relative to the sample, and their opacity 0 to
    // 255; the shop screens set the shadow's (0 hides it).
    int shadowDx = 0;
    int shadowDy = 0;
    int shadowAlpha = 0;
    int overlayDx = 0;
    int overlayDy = 0;
    int overlayAlpha = 0;
    // Where they are drawn, in the viewport.
    Rect shadowRect;
    Rect overlayRect;

private:
    // The picture's rectangle at its offset from the sample, unscaled, in the viewport.
    Rect PlacedRect(Image* image, int dx, int dy) const;
    // The same scaled with the sample about the picture's centre.
    Rect ScaledRect(Image* image, int dx, int dy) const;
    // The icons of the upgrade's buttons, by the template's kind.
    void AddButtonIcons(const EqTemplate& eqTemplate, int step);
    static void DrawTinted(Graphics* graphics, Image* image, int alpha, const Rect& rect);
};

} // namespace Kite
