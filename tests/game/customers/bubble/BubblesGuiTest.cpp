// Order bubbles in a real window under the X server, with the sample pictures and layout:
// Lily waiting for a cake and a coffee with three hearts, Bruno held up by a VIP while he
// reads the menu (his bubble red and flipped, with the "held" sign and two hearts), and the
// money a customer left on the counter, worth 30, clicked once so that its check mark shows,
// dimmed while the heroine is not on her way.
// One fixed frame is read back against its golden.
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/MouseClickCode.h"
#include "game/app/ImageManager.h"
#include "game/app/ScreenManager.h"
#include "game/customers/Bubble.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/Drink.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;

const Rect kDesign(0, 0, 800, 600);

// A sample customer put into a state by hand, as the floor would have brought it there.
class PlacedCustomer : public Customer
{
public:
    explicit PlacedCustomer(const CustomerTemplate& type) : Customer(type)
    {
        ImageManager* images = ImageManager::Instance();
        for (const std::shared_ptr<CustomerStatus>& status : templ.animations.images) {
            Image* strip = images->LoadImage(status->img, "", false);
            if (strip == nullptr)
                continue;
            strip->mColumns = status->cols;
            strip->mRows = status->rows;
            AddAnimation(status->id, strip, status->frames.c_str());
        }
    }

    void Place(int state, int x, int y)
    {
        stateQueue = {state};
        menuPending = false;
        PlayStateAnimation(state, true);
        SetPosition(x, y, false);
        Update(kDesign);
    }
    void LeaveMoney(int amount)
    {
        stateQueue = {AWAY1};
        hearts = 0;
        orderValue = amount;
    }
};

class BubblesScreen : public TestSupport::TestScreen
{
public:
    BubblesScreen() { mColor = Color(226, 214, 236); }

    void Draw(Graphics* g) override
    {
        TestScreen::Draw(g);
        // The floor they stand on.
        g->SetColor(Color(236, 222, 196));
        g->FillRect(0, 380, mWidth, 220);
        // The cakes' and cups' canvases are made on the main thread, at the first drawing.
        if (mCustomers.empty())
            PlaceCustomers();
        for (const auto& customer : mCustomers)
            customer->Draw(g);
        for (const auto& bubble : mBubbles)
            bubble->Draw(g);
    }

    bool mPlaced = false;

private:
    void PlaceCustomers()
    {
        CustomerTemplate lilyType;
        CustomerTemplate brunoType;
        CustomerManager* customers = CustomerManager::Instance();
        mPlaced = customers->FindTemplateByDescriptor("Customer_Lily", lilyType) &&
                  customers->FindTemplateByDescriptor("Customer_Bruno", brunoType) &&
                  customers->mBubbleTemplate != nullptr;
        if (!mPlaced)
            return;

        PlacedCustomer* lily = Add(lilyType);
        lily->AddOrderItem(new Zozu(0, 0, 0), true);
        lily->SetOrderDrink(new Drink(0));
        lily->SetHearts(3);
        lily->Place(IDLE, 150, 300);
        AddBubble(*lily, 90, 190, false, Point(0, 0));

        // His order is made when he comes in; the bubble shows the question mark over it
        // while he reads.
        PlacedCustomer* bruno = Add(brunoType);
        bruno->AddOrderItem(new Zozu(1, 0, 0), true);
        bruno->SetHearts(2);
        bruno->Hold();
        bruno->Place(MENU, 420, 300);
        AddBubble(*bruno, 500, 190, true, Point(0, 0));

        // The third customer has walked out: only its money is left.
        PlacedCustomer* gone = Add(lilyType);
        gone->LeaveMoney(30);
        Bubble& money = AddBubble(*gone, 620, 190, false, Point(690, 500));
        mWalkedOut = std::move(mCustomers.back());
        mCustomers.pop_back();
        // The money shows once drawn; a click on it sends the heroine.
        auto scratch = std::make_unique<MemoryImage>();
        scratch->Create(800, 600);
        Graphics g(scratch.get());
        money.Draw(&g);
        mPlaced = money.OnMouseDown(690, 490, MOUSE_BUTTON_LEFT);
    }

    PlacedCustomer* Add(const CustomerTemplate& type)
    {
        mCustomers.push_back(std::make_unique<PlacedCustomer>(type));
        return mCustomers.back().get();
    }

    // The bubble set up as the floor sets one up at a customer's spot.
    Bubble& AddBubble(Customer& owner, float x, float y, bool flipped, Point money)
    {
        ImageManager* images = ImageManager::Instance();
        auto bubble = std::make_unique<Bubble>(&owner);
        owner.SetBubble(bubble.get());
        bubble->ApplyTemplate(*CustomerManager::Instance()->mBubbleTemplate);
        bubble->SetImages(
            images->GetImage("BUBBLE_SINGLE"), images->GetImage("BUBBLE_DOUBLE"),
            images->GetImage("BUBBLE_SINGLE_HL"), images->GetImage("BUBBLE_DOUBLE_HL"),
            images->GetImage("BUBBLE_SINGLE_RED"), images->GetImage("BUBBLE_DOUBLE_RED"),
            images->GetImage("BUBBLE_HEART"), images->GetImage("BUBBLE_QUESTION"),
            images->GetImage("BUBBLE_MENU"), images->GetImage("BUBBLE_RESTRICT"));
        const char* moneyIds[] = {"MONEY_SMALL", "MONEY_MEDIUM", "MONEY_BIG"};
        for (int size = 0; size < 3; ++size)
            bubble->SetMoneyImages(images->GetImage(moneyIds[size]),
                                   images->GetImage(std::string(moneyIds[size]) + "_HL"), size);
        bubble->SetBoxImages(images->GetImage("BUBBLE_BOX_ANIMATION"),
                             images->GetImage("BUBBLE_BOX_WALL"));
        bubble->SetSpecialImage(images->GetImage("SPECIAL_ZOZU"));
        bubble->SetMarkImage(images->GetImage("EQUIPMENT_CLICKED"));
        bubble->SetPosition(x, y, false);
        bubble->SetSingleAnchor(x, y);
        bubble->SetDoubleAnchor(x, y);
        bubble->SetFlipped(flipped);
        bubble->SetMoneyPosition(money.mX, money.mY);
        bubble->ApplyLook();
        bubble->Update(kDesign);
        mBubbles.push_back(std::move(bubble));
        return *mBubbles.back();
    }

    std::vector<std::unique_ptr<PlacedCustomer>> mCustomers;
    std::unique_ptr<PlacedCustomer> mWalkedOut;
    std::vector<std::unique_ptr<Bubble>> mBubbles;
};

TEST(BubblesWindow, TwoCustomersAndTheMoneyLeftOnTheCounter)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    ScreenManager* screens = ScreenManager::Instance();
    BubblesScreen* screen = nullptr;
    bool loaded = false;
    screens->SetScreenFactory([&](ScreenKind kind) -> Kite::Screen* {
        if (kind != kScreenMainMenu)
            return nullptr;
        // The game runs in its data root by now.
        ImageManager* images = ImageManager::Instance();
        CustomerManager* customers = CustomerManager::Instance();
        loaded = EquipmentManager::Instance()->LoadTreatCatalogues() &&
                 customers->LoadCustomerTemplates(nullptr) && customers->LoadBubbleResources() &&
                 images->LoadImageList("Resources/Equipment/EqWidgets.xml", false);
        customers->LoadCustomerAnimations();
        screen = new BubblesScreen();
        return screen;
    });

    TestSupport::ScriptedWindowGame app;
    int shown = 0;
    bool placed = false;
    app.mScript = [&] {
        if (!TestSupport::ShownLongEnough(app, screen, "bubbles", shown))
            return;
        placed = screen->mPlaced;
        app.Capture("bubbles");
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(placed);
    const auto shot = app.mShots.find("bubbles");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the bubbles";
    TestSupport::ExpectMatchesGolden(*shot->second, "customers/bubbles.png");
}

} // namespace
