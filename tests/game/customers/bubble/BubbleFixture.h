#pragma once

// Order bubbles of real customers over the shop-day cakes, with pictures of distinct sizes
// and colours for every part of the bubble, drawn into memory targets; a recording shop floor
// and the sound commands come from the customers' fixture.
#include "tests/game/customers/customer_core/CustomerFixture.h"
#include "tests/support/FakePhoneBubbleHost.h"

#include "framework/graphics/Graphics.h"
#include "game/customers/Bubble.h"
#include "game/customers/BubbleIndicator.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/TreatKind.h"

#include <gtest/gtest.h>

#include <memory>

namespace BubbleTest {

// A bubble whose inner state a test may read and arrange.
class ProbeBubble : public Kite::Bubble
{
public:
    using Kite::Bubble::appliedLook;
    using Kite::Bubble::boxClock;
    using Kite::Bubble::boxedTreat;
    using Kite::Bubble::boxing;
    using Kite::Bubble::boxPosition;
    using Kite::Bubble::Bubble;
    using Kite::Bubble::hovered;
    using Kite::Bubble::indicator;
    using Kite::Bubble::look;
    using Kite::Bubble::markDimmed;
    using Kite::Bubble::moneyClicked;
    using Kite::Bubble::moneyHovered;
    using Kite::Bubble::moneyImageShown;
    using Kite::Bubble::phoneLook;
    using Kite::Bubble::specialClock;
    using Kite::Bubble::warningPending;
};

// A customer of the customers' fixture whose "accepts anything" a test may switch on.
class BubbleCustomer : public CustomerCoreTest::ProbeCustomer
{
public:
    using CustomerCoreTest::ProbeCustomer::ProbeCustomer;
    using Kite::Customer::acceptAnything;
};

// A drink of a test picture: any treat of the drink kind shows as a drink.
class PictureDrink : public Kite::Treat
{
public:
    explicit PictureDrink(Kite::Image* picture) : Treat(Kite::kTreatDrink)
    {
        ShowSinglePicture(picture);
    }
};

// Colours of the parts, opaque.
constexpr uint32_t kSingle = 0xFF2040C0;
constexpr uint32_t kDouble = 0xFF20A040;
constexpr uint32_t kHighlighted = 0xFFE0E040;
constexpr uint32_t kRed = 0xFFD02020;
constexpr uint32_t kHeart = 0xFFFF60A0;
constexpr uint32_t kQuestion = 0xFF606060;
constexpr uint32_t kMenu = 0xFF8040C0;
constexpr uint32_t kRestrict = 0xFF000000;
constexpr uint32_t kMoneySmall = 0xFFF0C000;
constexpr uint32_t kMoneyMedium = 0xFFC08000;
constexpr uint32_t kMoneyBig = 0xFF806000;
constexpr uint32_t kMoneyHl = 0xFFFFFFA0;
constexpr uint32_t kMark = 0xFF00FFFF;
constexpr uint32_t kDrink = 0xFF40C0F0;
constexpr uint32_t kBackdrop = 0xFFFFFFFF;

// Sizes of the parts.
constexpr int kSingleWidth = 100;
constexpr int kDoubleWidth = 160;
constexpr int kBubbleHeight = 80;
constexpr int kDrinkWidth = 16;
constexpr int kDrinkHeight = 30;
constexpr int kMarkSize = 24;

// Where the bubble stands for one and for two items.
constexpr int kSingleX = 300;
constexpr int kDoubleX = 260;
constexpr int kAnchorY = 200;

// Whether two colours differ by at most 4 in every channel: tinted and scaled drawing rounds
// the channels down a little.
inline bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int x = static_cast<int>((a >> shift) & 0xFF);
        const int y = static_cast<int>((b >> shift) & 0xFF);
        if (x - y > 4 || y - x > 4)
            return false;
    }
    return true;
}

inline int CountNear(Kite::MemoryImage& target, uint32_t colour)
{
    const uint32_t* bits = target.GetBits();
    int count = 0;
    for (size_t i = 0; i < static_cast<size_t>(target.mWidth) * target.mHeight; ++i)
        count += Near(bits[i], colour) ? 1 : 0;
    return count;
}

// Whether the picture of that colour fills exactly the rectangle: its corners in, the pixels
// just outside them not.
inline void ExpectFilled(Kite::MemoryImage& target, int x, int y, int width, int height,
                         uint32_t colour)
{
    using ImageObjectTest::PixelAt;
    EXPECT_PRED2(Near, PixelAt(target, x, y), colour);
    EXPECT_PRED2(Near, PixelAt(target, x + width - 1, y + height - 1), colour);
    EXPECT_FALSE(Near(PixelAt(target, x - 1, y), colour));
    EXPECT_FALSE(Near(PixelAt(target, x, y - 1), colour));
    EXPECT_FALSE(Near(PixelAt(target, x + width, y + height - 1), colour));
    EXPECT_FALSE(Near(PixelAt(target, x + width - 1, y + height), colour));
}

class BubbleFixture : public CustomerCoreTest::CustomerFixture
{
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        for (int size = 0; size < 3; ++size) {
            money[size] = Solid(20 + 10 * size, 10 + 10 * size, kMoneyColours[size]);
            moneyHl[size] = Solid(20 + 10 * size, 10 + 10 * size, kMoneyHl);
        }
        mark = Solid(kMarkSize, kMarkSize, kMark);
        drinkPicture = Solid(kDrinkWidth, kDrinkHeight, kDrink);
    }

    // A customer bubble with every picture and the test layout, standing at its anchors.
    std::unique_ptr<ProbeBubble> MakeBubble(Kite::Customer& owner)
    {
        auto bubble = std::make_unique<ProbeBubble>(&owner);
        owner.SetBubble(bubble.get());
        bubble->ApplyTemplate(Layout());
        GivePictures(*bubble);
        bubble->SetSingleAnchor(kSingleX, kAnchorY);
        bubble->SetDoubleAnchor(kDoubleX, kAnchorY);
        bubble->SetPosition(kSingleX, kAnchorY, false);
        bubble->SetMoneyPosition(400, 300);
        return bubble;
    }
    // The layout the drawing tests read positions from.
    static Kite::BubbleTemplate Layout()
    {
        Kite::BubbleTemplate layout;
        layout.questionPos = Kite::Point(30, 30);
        layout.menuPos = Kite::Point(40, 20);
        layout.singleTreatPos = Kite::Point(50, 70);
        layout.treatPos = {Kite::Point(40, 70), Kite::Point(110, 70)};
        layout.firstDrinkPos = Kite::Point(30, 40);
        layout.secondDrinkPos = Kite::Point(120, 40);
        layout.heartPositions = {Kite::Point(5, 5), Kite::Point(5, 25)};
        layout.heartSizes = {Kite::Point(12, 10), Kite::Point(12, 10)};
        layout.boxBackWall = Kite::Point(-15, -40);
        layout.boxTreatPos = Kite::Point(0, -10);
        layout.singleRestrict = Kite::Point(60, 8);
        layout.doubleRestrict = {60, 8, 130, 8};
        layout.boxAnimationTime = 1.0f;
        return layout;
    }
    void GivePictures(Kite::Bubble& bubble)
    {
        bubble.SetImages(Solid(kSingleWidth, kBubbleHeight, kSingle),
                         Solid(kDoubleWidth, kBubbleHeight, kDouble),
                         Solid(kSingleWidth, kBubbleHeight, kHighlighted),
                         Solid(kDoubleWidth, kBubbleHeight, kHighlighted),
                         Solid(kSingleWidth, kBubbleHeight, kRed),
                         Solid(kDoubleWidth, kBubbleHeight, kRed), Solid(10, 10, kHeart),
                         Solid(20, 20, kQuestion), Solid(24, 24, kMenu), Solid(16, 16, kRestrict));
        for (int size = 0; size < 3; ++size)
            bubble.SetMoneyImages(money[size], moneyHl[size], size);
        bubble.SetMarkImage(mark);
    }

    // A waiting customer (IDLE, the menu read) with three hearts.
    std::unique_ptr<BubbleCustomer> Waiting()
    {
        auto customer = std::make_unique<BubbleCustomer>(Template());
        GiveStrips(*customer);
        customer->menuPending = false;
        customer->menuRequested = true;
        customer->stateQueue = {Kite::IDLE};
        return customer;
    }
    void GiveDrink(Kite::Customer& customer)
    {
        customer.SetOrderDrink(new PictureDrink(drinkPicture));
    }

    // The bubble drawn once over a white target of the design size.
    std::unique_ptr<Kite::MemoryImage> DrawOnce(Kite::Bubble& bubble)
    {
        auto target = ImageObjectTest::Target(800, 600, kBackdrop);
        Kite::Graphics g(target.get());
        bubble.Update(ImageObjectTest::kDesign);
        bubble.Draw(&g);
        return target;
    }

    static constexpr uint32_t kMoneyColours[3] = {kMoneySmall, kMoneyMedium, kMoneyBig};
    Kite::MemoryImage* money[3] = {};
    Kite::MemoryImage* moneyHl[3] = {};
    Kite::MemoryImage* mark = nullptr;
    Kite::MemoryImage* drinkPicture = nullptr;
};

} // namespace BubbleTest
