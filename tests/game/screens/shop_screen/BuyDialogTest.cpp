// The shop's buy panel: the offers it lists for a placement and the cash, the texts of the
// selection, its strip scrolling one offer at a time, and its drawing.
#include "tests/game/screens/shop_screen/ShopFixture.h"

#include "tests/support/RecordingImage.h"
#include "tests/support/SolidImage.h"
#include "tests/support/TestFont.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameResources.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/toolkit/ImageObjectButton.h"

#include <algorithm>

namespace ShopScreenTests {
namespace {

using Kite::kEquipmentDisplayCase;
using Kite::kEquipmentFridge;
using Kite::kEquipmentOven;

// The offers as (kind, step).
using Offers = std::vector<std::pair<int, int>>;

// Holds a panel of its own, with no shop screen around it. A test first installs templates with
// UseTemplates, then calls Open with a placement and a cash amount, and reads the panel's fields
// directly.
class BuyDialog : public ShopTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it swaps the manager's real templates out, so the panel only meets
        // records that a test installs.
        ShopTest::SetUp();
        mPanel.Init(200, 400);
    }

    // Reduces the samples to plain pairs, so one comparison checks which offers are listed and
    // also their order.
    Offers OffersOf() const
    {
        Offers offers;
        for (Kite::EqSample* offer : mPanel.mOffers)
            offers.emplace_back(offer->GetKind(), offer->GetUpgradeStep());
        return offers;
    }

    // Updates until the strip is at rest again (bounded).
    void FinishScroll()
    {
        // The limit of 200 keeps a strip that never comes to rest from hanging the run; the
        // caller's next expectation then fails instead.
        for (int n = 0; n < 200 && mPanel.mScroll != 0; ++n)
            mPanel.UpdatePanel(Kite::Rect(0, 0, 800, 600));
    }

    // Declared before the panel, so it is constructed first and destroyed after it.
    TestSupport::CountingImageLoader mImages;
    Kite::ShopScreenBuyDialog mPanel;
};

// The next step is listed whatever it costs; later steps need the cash to cover them. Each price
// is compared with the full cash, not with what earlier offers would leave: with 250, steps
// costing 100, 50 and 200 are all listed, though together they cost 350, and only the step at 300
// is skipped.
TEST_F(BuyDialog, TheWalkListsTheNextStepAndEveryLaterOneTheCashCovers)
{
    struct Case
    {
        const char* name;
        std::vector<int> costs;
        // The step already owned; -1 means none, so step 0 is the next one.
        int step;
        int cash;
        bool opens;
        Offers offers;
        bool affordable;
    };
    // In the third case the next step costs 300 and the cash is 250. That step is then the only
    // offer, even though the later ones at 50 and 200 would be covered.
    const Case cases[] = {
        {"covers two later steps",
         {100, 300, 50, 200},
         -1,
         250,
         true,
         {{kEquipmentOven, 0}, {kEquipmentOven, 2}, {kEquipmentOven, 3}},
         true},
        {"no cash", {100, 300, 50, 200}, -1, 0, true, {{kEquipmentOven, 0}}, false},
        {"unaffordable next step", {100, 300, 50, 200}, 0, 250, true, {{kEquipmentOven, 1}}, false},
        {"at the last step", {100, 300, 50, 200}, 3, 1000, false, {}, false},
    };
    for (const Case& c : cases) {
        UseTemplates({MakeTemplate(kEquipmentOven, 0, c.costs)});
        // One panel serves all the cases, so each Open must also replace the offers and the
        // selection left by the case before.
        EXPECT_EQ(mPanel.Open(Placement("EQUIPMENT_OVEN", c.step, 0), c.cash), c.opens) << c.name;
        if (!c.opens)
            continue;
        EXPECT_EQ(OffersOf(), c.offers) << c.name;
        EXPECT_EQ(mPanel.mAnyAffordable, c.affordable) << c.name;
        EXPECT_EQ(mPanel.mSelected, 0) << c.name;
        EXPECT_TRUE(mPanel.mFadingIn) << c.name;
    }
}

// The display case's own steps come first, then the fridge's. With 100 in cash the fridge's step 0
// at 500 is too dear. Alone, it is still listed and its step 1 at 50 is not; once the display case
// has a step to sell at 80, step 0 is dropped and step 1 is listed.
TEST_F(BuyDialog, ADisplayCaseAlsoOffersTheFridge)
{
    struct Case
    {
        const char* name;
        std::vector<int> displayCase;
        int cash;
        Offers offers;
    };
    // The fridge's first step is listed unaffordable only when nothing else is.
    const Case cases[] = {
        {"nothing else on sale", {0}, 100, {{kEquipmentFridge, 0}}},
        {"a display case step first",
         {0, 80},
         100,
         {{kEquipmentDisplayCase, 1}, {kEquipmentFridge, 1}}},
    };
    for (const Case& c : cases) {
        UseTemplates({MakeTemplate(kEquipmentDisplayCase, 0, c.displayCase),
                      MakeTemplate(kEquipmentFridge, 0, {500, 50})});
        ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_DISPLAYCASE", 0, 0), c.cash)) << c.name;
        EXPECT_EQ(OffersOf(), c.offers) << c.name;
        for (Kite::EqSample* offer : mPanel.mOffers) {
            const bool fridge = offer->GetKind() == kEquipmentFridge;
            // The hidden picture and the full shadow go with the kind, not with the price: the
            // fridge's step 1 costs 50 of the 100 in cash and is still shown this way.
            EXPECT_EQ(offer->mVisible, !fridge) << c.name;
            EXPECT_EQ(offer->shadowAlpha, fridge ? 255 : 0) << c.name;
        }
    }
}

TEST_F(BuyDialog, TheSelectionShowsItsNameAndPriceAndAFreeStepNoPrice)
{
    // The price's word is the shipped text table's.
    Kite::TextManager::Instance()->LoadText(nullptr);
    // The negative cost makes step 0 free with a cost of 0, so the price text must stay empty
    // rather than show a zero.
    UseTemplates({MakeTemplate(kEquipmentOven, 0, {-1, 300})});
    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), 1000));
    EXPECT_EQ(mPanel.mNameText, "NAME_0_0");
    EXPECT_EQ(mPanel.mPriceText, "");
    ASSERT_NE(mPanel.GetSelectedUpgrade(), nullptr);
    EXPECT_TRUE(mPanel.GetSelectedUpgrade()->free);

    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", 0, 0), 1000));
    EXPECT_EQ(mPanel.mNameText, "NAME_0_1");
    EXPECT_EQ(mPanel.mPriceText, " Price $ 300");
    // The selection is an index into the offers, not an upgrade step: here offer 0 is step 1.
    EXPECT_EQ(mPanel.GetSelectedSample(), mPanel.mOffers[0]);
}

TEST_F(BuyDialog, TheStripScrollsOneOfferAtATimeAndNotPastEitherEnd)
{
    UseTemplates({MakeTemplate(kEquipmentOven, 0, {10, 20, 30})});
    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), 1000));
    ASSERT_EQ(mPanel.mOffers.size(), 3u);

    // The first offer is selected, so there is nothing before it and the strip must not start
    // moving.
    mPanel.ScrollToPrevious();
    EXPECT_EQ(mPanel.mScroll, 0);

    mPanel.ScrollToNext();
    // The first 26 pixels are taken by the call itself; negative values move towards the next
    // offer.
    EXPECT_EQ(mPanel.mScroll, -26);
    // The selection changes on the step that reaches a whole row, and the strip rests again.
    std::vector<int> scrolls;
    // Does not use FinishScroll, because each position on the way is wanted. Only changes are
    // recorded, so an update that leaves the strip in place adds no entry.
    for (int n = 0; n < 200 && mPanel.mScroll != 0; ++n) {
        mPanel.UpdatePanel(Kite::Rect(0, 0, 800, 600));
        if (scrolls.empty() || scrolls.back() != mPanel.mScroll)
            scrolls.push_back(mPanel.mScroll);
        if (mPanel.mScroll != 0)
            EXPECT_EQ(mPanel.mSelected, 0);
    }
    // A row is 213 high. Eight steps of 26 give 208, still short of it; the ninth would give 234,
    // so the strip returns to 0 and the selection moves on instead.
    EXPECT_EQ(scrolls, (std::vector<int>{-26, -52, -78, -104, -130, -156, -182, -208, 0}));
    EXPECT_EQ(mPanel.mSelected, 1);
    EXPECT_EQ(mPanel.mNameText, "NAME_0_1");

    // A negative wheel turn goes to the next offer and a positive one to the previous.
    mPanel.OnMouseWheel(-1);
    FinishScroll();
    EXPECT_EQ(mPanel.mSelected, 2);
    mPanel.ScrollToNext();
    EXPECT_EQ(mPanel.mScroll, 0);

    mPanel.OnMouseWheel(1);
    EXPECT_EQ(mPanel.mScroll, 26);
    FinishScroll();
    EXPECT_EQ(mPanel.mSelected, 1);
}

TEST_F(BuyDialog, ClearingEmptiesTheOffersAndStopsTheDrawing)
{
    // Before any Open the placement type is a line break; Clear sets a different marker, so the
    // two states can be told apart.
    EXPECT_EQ(mPanel.mCurrentPlacement.type, "\n");
    UseTemplates({MakeTemplate(kEquipmentOven, 0, {10, 20})});
    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), 1000));
    // Must come before Clear, which overwrites the current placement. RestoreSelection later
    // rebuilds both offers from what was remembered, using the cash it is given.
    mPanel.RememberSelection();
    mPanel.Clear();
    EXPECT_TRUE(mPanel.mOffers.empty());
    EXPECT_EQ(mPanel.mCurrentPlacement.type, "EQUIPMENT_NULL");
    EXPECT_FALSE(mPanel.HasSelection());

    mPanel.RestoreSelection(1000);
    EXPECT_EQ(mPanel.mOffers.size(), 2u);
    EXPECT_EQ(mPanel.mSelected, 0);
    mPanel.Hide();
    // The selection is gone as soon as Hide is called, while the panel is still fading out.
    EXPECT_FALSE(mPanel.HasSelection());
    EXPECT_TRUE(mPanel.mFadingOut);
}

TEST_F(BuyDialog, TheOffersAreLaidOutOneRowApartAroundTheSelection)
{
    UseTemplates({MakeTemplate(kEquipmentOven, 0, {10, 20})});
    mPanel.mBaseRect = Kite::FloatRect(38.0f, 48.0f, 200.0f, 400.0f);
    mPanel.SetPosition(38, 48, false);
    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), 1000));
    EXPECT_EQ(mPanel.mListBox, Kite::Rect(58, 130, 162, 213));
    // Half of the row height 213, rounded down, is 106. The selected offer is centred on this line
    // and the next one exactly 213 lower.
    const int centreY = 130 + 106;
    EXPECT_EQ(static_cast<int>(mPanel.mOffers[0]->mY),
              centreY - mPanel.mOffers[0]->GetHeight() / 2);
    EXPECT_EQ(static_cast<int>(mPanel.mOffers[1]->mY),
              centreY + 213 - mPanel.mOffers[1]->GetHeight() / 2);
    // The buttons are offset from the panel's corner: 38 - 15 = 23 across, and 331 down from 48.
    EXPECT_EQ(static_cast<int>(mPanel.mBuyButton->mX), 23);
    EXPECT_EQ(static_cast<int>(mPanel.mCloseButton->mY), 48 + 331);
}

// The panel drawn into a recording destination with a test font for its texts; the buy and
// close buttons have pictures of their own so that their drawing shows.
class BuyDialogDrawing : public BuyDialog
{
protected:
    void SetUp() override
    {
        // The base creates the panel and its buttons, which must exist before they can be given
        // pictures.
        BuyDialog::SetUp();
        mSavedFont = Kite::FONT_ECLATLCG18;
        Kite::FONT_ECLATLCG18 = &mFont;
        mButtonPicture = TestSupport::MakeSolidImage(&mApp, 10, 10, 0xFF00FF00);
        for (Dulcetta3HelperLib::ImageObjectButton* button :
             {mPanel.mBuyButton, mPanel.mCloseButton})
            button->SetImages(mButtonPicture.get(), mButtonPicture.get(), mButtonPicture.get(), 255,
                              255, 255, 255);
        UseTemplates({MakeTemplate(kEquipmentOven, 0, {100, 300})});
    }
    void TearDown() override
    {
        // The global font points at a member of this fixture, so it has to be put back before the
        // fixture is destroyed.
        Kite::FONT_ECLATLCG18 = mSavedFont;
        BuyDialog::TearDown();
    }

    // The drawing calls of one panel draw.
    std::vector<std::string> Draw()
    {
        // Texts are recorded by the font and pictures by the screen. Clearing here leaves only
        // this draw's texts for the caller to index.
        mFont.mCalls.clear();
        Kite::Graphics g(&mScreen);
        mPanel.Draw(&g);
        return mScreen.Take();
    }
    // Whether a picture was drawn with its top-left corner at the point.
    static bool DrawnAt(const std::vector<std::string>& calls, int x, int y)
    {
        // The separator after the last number is part of the prefix, so a y of 33 does not match a
        // call at 331. Both forms are tried because a picture may be drawn plain or stretched.
        const std::string blt = Kite::FormatString("Blt %d,%d ", x, y);
        const std::string stretch = Kite::FormatString("StretchBlt (%d,%d,", x, y);
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind(blt, 0) == 0 || call.rfind(stretch, 0) == 0;
        });
    }

    TestSupport::TestFont mFont;
    TestSupport::RecordingImage mScreen{800, 600};
    std::unique_ptr<Kite::MemoryImage> mButtonPicture;
    Kite::Font* mSavedFont = nullptr;
};

TEST_F(BuyDialogDrawing, NothingIsDrawnHiddenOrCleared)
{
    ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), 1000));
    mPanel.SetAlpha(0);
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(mFont.mCalls.empty());

    mPanel.SetAlpha(255);
    // Shows that the same panel does draw once it is opaque, so the empty results before and after
    // come from the alpha and from Clear.
    EXPECT_FALSE(Draw().empty());
    mPanel.Clear();
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(mFont.mCalls.empty());
}

TEST_F(BuyDialogDrawing, ThePriceIsGreenWithTheButtonsWhenAffordableElseRedWithout)
{
    struct Case
    {
        int cash;
        Kite::Color price;
        bool buttons;
    };
    // The selected step costs 100, so 1000 covers it and 0 does not; it is offered in both cases.
    const Case cases[] = {{1000, Kite::Color(0, 255, 0, 200), true},
                          {0, Kite::Color(255, 0, 0, 200), false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mPanel.Open(Placement("EQUIPMENT_OVEN", -1, 0), c.cash));
        mPanel.SetAlpha(200);
        mPanel.UpdatePanel(Kite::Rect(0, 0, 800, 600));
        const std::vector<std::string> calls = Draw();
        // The buy button at (x - 15, y + 331), the close button at (x + 81, y + 331).
        EXPECT_EQ(DrawnAt(calls, -15, 331), c.buttons) << c.cash;
        EXPECT_EQ(DrawnAt(calls, 81, 331), c.buttons) << c.cash;

        // Name and price each twice, centred on the 200 x 400 panel: a white shadow, then the
        // colour, with the panel's alpha.
        ASSERT_EQ(mFont.mCalls.size(), 4u) << c.cash;
        const int nameX = 100 - mFont.StringWidth(mPanel.mNameText) / 2;
        EXPECT_EQ(mFont.mCalls[0].mText, "NAME_0_0");
        EXPECT_EQ(mFont.mCalls[0].mX, nameX + 2);
        EXPECT_EQ(mFont.mCalls[0].mY, 57);
        EXPECT_EQ(mFont.mCalls[1].mColor, Kite::Color(33, 68, 134, 200));
        EXPECT_EQ(mFont.mCalls[1].mY, 55);
        // The two texts are placed differently. The name's colour is at y 55 with its shadow 2
        // right and 2 below; for the price the shadow has the centred position and the colour lies
        // 2 left and 2 above it.
        const int priceX = 100 - mFont.StringWidth(mPanel.mPriceText) / 2;
        EXPECT_EQ(mFont.mCalls[2].mColor, Kite::Color(255, 255, 255, 200));
        EXPECT_EQ(mFont.mCalls[2].mX, priceX);
        EXPECT_EQ(mFont.mCalls[2].mY, 400 - 84);
        EXPECT_EQ(mFont.mCalls[3].mText, mPanel.mPriceText);
        EXPECT_EQ(mFont.mCalls[3].mColor, c.price) << c.cash;
        EXPECT_EQ(mFont.mCalls[3].mX, priceX - 2);
        EXPECT_EQ(mFont.mCalls[3].mY, 400 - 86);
    }
}

} // namespace
} // namespace ShopScreenTests
