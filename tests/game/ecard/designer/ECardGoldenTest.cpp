#include "tests/game/ecard/designer/ECardDesignerFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"

namespace ECardTests {
namespace {

// A cake picture of the cake renderer's size: three tiers and a candle on a pale ground.
std::unique_ptr<Kite::MemoryImage> MakeCakePicture(Kite::KiteAppBase* app)
{
    auto cake = TestSupport::MakeSolidImage(app, 502, 380, 0xFFEAF4FF);
    Kite::Graphics g(cake.get());
    const struct
    {
        Kite::Rect rect;
        Kite::Color color;
    } parts[] = {{{130, 250, 242, 90}, {247, 183, 199}},
                 {{170, 180, 162, 70}, {255, 241, 200}},
                 {{205, 125, 92, 55}, {242, 154, 178}},
                 {{246, 95, 10, 30}, {242, 201, 76}}};
    for (const auto& part : parts) {
        g.SetColor(part.color);
        g.FillRect(part.rect.mX, part.rect.mY, part.rect.mWidth, part.rect.mHeight);
    }
    return cake;
}

// The sample layout of the data root, its pictures read from the disk and its texts drawn with
// the generated image fonts bound at the start.
TEST_F(ECardDesignerTest, TheShippedLayoutDrawsTheSampleCard)
{
    Kite::FONT_DEFAULT = mSavedFont;
    mLoader.reset();
    const std::unique_ptr<Kite::MemoryImage> cake = MakeCakePicture(&mApp);

    ASSERT_TRUE(mDesigner.Load("Resources\\ECard\\MailDesign.xml"));
    for (const Kite::ECardImageItem& item : mDesigner.mImageItems)
        EXPECT_TRUE(item.image != nullptr || item.kind == Kite::ECardImageItem::kZozuImage);
    EXPECT_EQ(mDesigner.mTextItems.size(), 3u);
    for (const auto& [key, item] : mDesigner.mTextItems)
        EXPECT_NE(item.font, nullptr) << key;
    mDesigner.SetTexts("Happy day", "From Ada", "A cake for you");
    mDesigner.SetZozuImage(cake.get());
    Kite::Image* card = mDesigner.Render();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->mWidth, 640);
    ASSERT_EQ(card->mHeight, 480);
    TestSupport::ExpectMatchesGolden(*static_cast<Kite::MemoryImage*>(card), "ecard/mail_card.png");
}

} // namespace
} // namespace ECardTests
