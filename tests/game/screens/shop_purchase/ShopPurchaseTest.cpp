// Buying in the shop: the confirmation's answer installs the panel's selection on the scene's
// machines or the heroine's shoes and pays for it once; a last step awards its trophy.
#include "tests/game/screens/shop_purchase/ShopFloorFixture.h"

#include "platform/files/AtomicFile.h"

#include <algorithm>

namespace ShopScreenTests {
namespace {

class ShopPurchase : public ShopFloorTest
{
protected:
    void SetUp() override
    {
        ShopFloorTest::SetUp();
        Platform::SetWriteStageSeamForTesting(
            [this](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Renamed)
                    ++mSaves;
                return true;
            });
    }
    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        ShopFloorTest::TearDown();
    }

    // The profile's machines again, previewed and placed.
    void Reset()
    {
        const std::vector<Kite::EquipmentPlacement> equipment = Equipment();
        for (size_t i = 0; i < equipment.size(); ++i)
            mShop->mEquipmentPlacements[i] = equipment[i];
        mShop->mShownObject = nullptr;
        mShop->mLockedObject = nullptr;
        ASSERT_TRUE(mShop->BuildSamples());
        mShop->PlaceSamples();
        Updates(1);
    }
    // The panel opened for a machine as pointing at it does, with one offer selected.
    void Offer(size_t machine, size_t offer)
    {
        mShop->mShownObject = SampleOf(machine);
        ASSERT_TRUE(
            mShop->mBuyDialog.Open(mShop->mEquipmentPlacements[machine], mShop->mResultMoney));
        ASSERT_LT(offer, mShop->mBuyDialog.mOffers.size());
        mShop->mBuyDialog.mSelected = static_cast<int>(offer);
    }
    // Asks and answers yes.
    void Confirm()
    {
        mShop->ShowConfirmBuyDialog();
        ASSERT_TRUE(ConfirmationOpen());
        mShop->OnDialogButton(Kite::ShopScreen::kConfirmBuyId, 0);
    }
    int Step(size_t machine) const { return mShop->mEquipmentPlacements[machine].upgradeStep; }
    bool Drawn(size_t machine) const { return mShop->mDrawList.Contains(SampleOf(machine)); }
    int Queued(int trophy) const
    {
        return static_cast<int>(
            std::count(mShop->mTrophyQueue.begin(), mShop->mTrophyQueue.end(), trophy));
    }

    int mSaves = 0;
};

TEST_F(ShopPurchase, AConfirmedPurchaseInstallsTheSelectionAndPaysForItOnce)
{
    struct Case
    {
        const char* name;
        size_t machine;
        size_t offer;
        int cashAtOpen;
        int cashAtConfirm;
        int ovenStep;
        int displayCaseStep;
        int fridgeStep;
        int cashAfter;
    };
    const Case cases[] = {
        {"the oven's next step", kOven, 0, 500, 500, 1, 0, -1, 350},
        // Offers: the display case's step 1, then the fridge's free step 0 and its step 1.
        {"a fridge from the display case's panel", kDisplayCase, 1, 500, 500, 0, -1, 0, 500},
        {"a step the cash does not cover", kOven, 0, 100, 100, 0, 0, -1, 100},
        {"cash spent since the panel opened", kOven, 0, 500, 100, 0, 0, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        mShop->mResultMoney = c.cashAtOpen;
        Offer(c.machine, c.offer);
        mShop->mResultMoney = c.cashAtConfirm;
        Confirm();
        EXPECT_FALSE(ConfirmationOpen());
        EXPECT_EQ(Step(kOven), c.ovenStep);
        EXPECT_EQ(Step(kDisplayCase), c.displayCaseStep);
        EXPECT_EQ(Step(kFridge), c.fridgeStep);
        EXPECT_EQ(mShop->mResultMoney, c.cashAfter);
        // The place shows what stands there now.
        EXPECT_EQ(Drawn(kDisplayCase), c.displayCaseStep >= 0);
        EXPECT_EQ(Drawn(kFridge), c.fridgeStep >= 0);
        EXPECT_EQ(SampleOf(kOven)->GetUpgradeStep(), c.ovenStep);
        EXPECT_TRUE(SampleOf(kOven)->mVisible);

        // A second answer finds the panel closed and pays nothing more.
        mShop->OnDialogButton(Kite::ShopScreen::kConfirmBuyId, 0);
        EXPECT_EQ(mShop->mResultMoney, c.cashAfter);
        EXPECT_EQ(mSaves, 0);
    }
}

TEST_F(ShopPurchase, TheLastStepOfAMachineAwardsItsTrophyOnce)
{
    // The oven's third step is its last; the second is not.
    Offer(kOven, 0);
    Confirm();
    EXPECT_EQ(Step(kOven), 1);
    EXPECT_EQ(Queued(14), 0);
    EXPECT_EQ(mSaves, 0);

    mShop->mResultMoney = 1000;
    Offer(kOven, 0);
    Confirm();
    EXPECT_EQ(Step(kOven), 2);
    EXPECT_EQ(Queued(14), 1);
    EXPECT_EQ(mSaves, 1);

    // Bought again at another shop's floor: the trophy is already the profile's.
    mShop->mEquipmentPlacements[kOven].upgradeStep = 1;
    Offer(kOven, 0);
    Confirm();
    EXPECT_EQ(Queued(14), 1);
    EXPECT_EQ(mSaves, 1);
}

TEST_F(ShopPurchase, ATrophyFromAPurchaseIsShownAndThenLeavesTheShopToItsPlayer)
{
    mShop->mResultMoney = 1000;
    Offer(kOven, 0);
    Confirm();
    mShop->mResultMoney = 1000;
    Offer(kOven, 0);
    Confirm();
    ASSERT_EQ(Queued(14), 1);

    // The next update starts the popup from the shipped trophy album.
    Updates(1);
    EXPECT_EQ(Queued(14), 0);
    ASSERT_NE(mShop->mTrophyPopup, nullptr);
    // It grows in, stays and fades out; then the shop updates its floor again.
    EXPECT_GT(UpdatesUntil([this] { return mShop->mTrophyPopup == nullptr; }, 2000), 0);
    mShop->mCashText.clear();
    Updates(1);
    EXPECT_FALSE(mShop->mCashText.empty());
}

TEST_F(ShopPurchase, TheScenesQuestionBuysWithoutTheTrophyAndEitherAnswerClosesIt)
{
    mShop->mEquipmentPlacements[kOven].upgradeStep = 1;
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        Offer(kOven, 0);
        mShop->ShowTemplateDialog(Kite::Scene::TEMPLATE_DIALOG_ID, "?");
        ASSERT_TRUE(mShop->IsTemplateDialogOpen(Kite::Scene::TEMPLATE_DIALOG_ID));
        mShop->OnDialogButton(Kite::Scene::TEMPLATE_DIALOG_ID, answer);
        EXPECT_FALSE(mShop->IsTemplateDialogOpen(Kite::Scene::TEMPLATE_DIALOG_ID));
        EXPECT_EQ(Step(kOven), answer == 0 ? 2 : 1);
        EXPECT_EQ(mShop->mResultMoney, answer == 0 ? 100 : 500);
    }
    EXPECT_EQ(Queued(14), 0);
}

TEST_F(ShopPurchase, ShoesGoFromLevelZeroToFourAndNoFurther)
{
    mShop->mResultMoney = 2000;
    int cash = 2000;
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        mShop->mShoesIndex = static_cast<uint8_t>(level);
        mShop->mShownObject = Heroine();
        Kite::EquipmentPlacement shoes = Placement("EQUIPMENT_SHOES", level - 1, 0);
        ASSERT_TRUE(mShop->mBuyDialog.Open(shoes, mShop->mResultMoney));
        const int cost = mShop->mBuyDialog.GetSelectedUpgrade()->cost;
        Confirm();
        EXPECT_EQ(mShop->mShoesIndex, level + 1);
        cash -= cost;
        EXPECT_EQ(mShop->mResultMoney, cash);
        EXPECT_EQ(Queued(18), level == 3 ? 1 : 0);
    }
    // Every step is bought: nothing is offered and nothing changes.
    EXPECT_FALSE(mShop->mBuyDialog.Open(Placement("EQUIPMENT_SHOES", 3, 0), 2000));
    Confirm();
    EXPECT_EQ(mShop->mShoesIndex, 4);
    EXPECT_EQ(mShop->mResultMoney, cash);
}

// The same profile on a layout without a fridge place: the fridge's entry names a microwave.
class ShopPurchaseWithoutFridgePlace : public ShopPurchase
{
protected:
    std::vector<Kite::EquipmentPlacement> Equipment() const override
    {
        std::vector<Kite::EquipmentPlacement> equipment = ShopPurchase::Equipment();
        equipment[kFridge] = Placement("EQUIPMENT_MICROVAWE", -1, 5);
        return equipment;
    }
};

TEST_F(ShopPurchaseWithoutFridgePlace, AFridgeFromTheDisplayCaseBuysNothingAndKeepsTheCash)
{
    Offer(kDisplayCase, 1);
    ASSERT_EQ(mShop->mBuyDialog.GetSelectedSample()->GetKind(), Kite::kEquipmentFridge);
    mShop->mResultMoney = 500;
    Confirm();
    EXPECT_FALSE(ConfirmationOpen());
    EXPECT_EQ(Step(kDisplayCase), 0);
    EXPECT_TRUE(Drawn(kDisplayCase));
    EXPECT_EQ(mShop->mResultMoney, 500);
    // The panel stays open: nothing was bought.
    EXPECT_TRUE(mShop->mBuyDialog.HasSelection());
}

} // namespace
} // namespace ShopScreenTests
