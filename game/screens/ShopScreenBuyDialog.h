#pragma once

#include "framework/graphics/Rect.h"
#include "game/app/EquipmentPlacement.h"
#include "game/shopfloor/UpgradeTemplate.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/TimerCounter.h"

#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObjectButton;
} // namespace Dulcetta3HelperLib

namespace Kite {

class EqSample;
class Graphics;
struct EqTemplate;

// The equipment shop's buy panel: beside a machine (or the heroine) it lists the upgrade steps
// on sale for it one at a time in a vertical strip, with the selected step's name and price, a
// buy and a close button and two arrows that scroll the strip. It is an image object the shop
// screen owns, updates, draws and feeds with the mouse; buying is the shop screen's.
class ShopScreenBuyDialog : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    // The strip's row pitch and one scroll step (an eighth of a row).
    static constexpr int kRowPitch = 213;
    static constexpr int kScrollStep = 26;
    // Offers are scaled down to fit this many pixels.
    static constexpr int kMaxOfferSize = 170;
    // Fades step 51 every 7 ticks of 10 ms.
    static constexpr int kFadeMs = 70;

    ShopScreenBuyDialog();
    ~ShopScreenBuyDialog() override;

    void Draw(Graphics* g) override;
    using Dulcetta3HelperLib::ImageObjectStatic::OnMouseDown;
    bool OnMouseMove(int x, int y) override;
    // A canvas of the size, the items laid out, hidden with nothing selected or remembered,
    // and four fresh buttons without pictures.
    virtual void Init(int width, int height);
    virtual void OnMouseUp(int x, int y, int button, int clickCount);
    // True when an arrow, the buy or the close button took the press.
    virtual bool OnMouseDown(int x, int y, int button, int clickCount);
    virtual void OnMouseWheel(int delta);
    virtual void UpdatePanel(const Rect& viewport);

    // Lists what the placement can be upgraded to with `cash` and fades in; false (the panel
    // unchanged) when there is nothing to offer.
    bool Open(const EquipmentPlacement& placement, int cash);
    void Hide();
    bool HasSelection() const;
    EqSample* GetSelectedSample() const;
    const UpgradeTemplate* GetSelectedUpgrade() const;
    void RememberSelection();
    void RestoreSelection(int cash);
    void LayoutItems();
    void ScrollToNext();
    void ScrollToPrevious();
    // Empties the offers only; the picture parts stay.
    void Clear() override;

    Dulcetta3HelperLib::ImageObject* mRay1 = nullptr; // not owned
    Dulcetta3HelperLib::ImageObject* mRay2 = nullptr; // not owned
    Dulcetta3HelperLib::ImageObjectButton* mBuyButton = nullptr;
    Dulcetta3HelperLib::ImageObjectButton* mCloseButton = nullptr;
    Dulcetta3HelperLib::ImageObject* mDevicePlate = nullptr; // not owned
    Dulcetta3HelperLib::ImageObject* mPricePlate = nullptr;  // not owned
    int mFrameCounter = 0;
    Rect mListBox;
    int mSelected = -1;
    int mScroll = 0;
    Dulcetta3HelperLib::TimerCounter mScrollTimer;
    std::string mNameText;
    std::string mPriceText;
    std::vector<EqSample*> mOffers;
    std::vector<UpgradeTemplate> mOfferRecords;
    EquipmentPlacement mCurrentPlacement;
    EquipmentPlacement mRememberedPlacement;
    int mRememberedIndex = -1;
    bool mAnyAffordable = false;
    Dulcetta3HelperLib::ImageObjectButton* mUpArrow = nullptr;
    Dulcetta3HelperLib::ImageObjectButton* mDownArrow = nullptr;

private:
    // Builds the offers; false when no template or no step is found.
    bool BuildOffers(const EquipmentPlacement& placement, int cash);
    // The steps of one template from `first`; `allowFirstUnaffordable` lists the walk's first
    // step even when the cash does not cover it.
    void WalkSteps(EqTemplate& eqTemplate, int first, int cash, bool allowFirstUnaffordable);
    void DeleteOffers();
    void DeleteButtons();
    void BuildTexts();
    void FadeIn();
    void FadeOut();
    void StepScroll();
    // The size used to place an offer: a fridge's silhouette, else the offer itself.
    static void OfferSize(EqSample* offer, int& width, int& height);
    std::vector<Dulcetta3HelperLib::ImageObjectButton*> Buttons() const;
};

} // namespace Kite
