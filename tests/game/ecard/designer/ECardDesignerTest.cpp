/*
 * Takes card layouts from XML to drawn pixels and checks them through the colours read back from
 * the card and the calls the recording font has kept. The usual path is load, set the cake,
 * render, which LoadAndRender does in one step; tests that need the designer between those steps
 * call it directly. Designer, loader and font are new for each test but live on through its loops,
 * so recorded calls add up until they are cleared. Render gives no card until a cake is set.
 */
#include "tests/game/ecard/designer/ECardDesignerFixture.h"

#include "framework/graphics/Rect.h"

#include <string>
#include <vector>

namespace ECardTests {
namespace {

// The order is checked twice: by the kinds in the item list, and by the pixels, which show what
// was drawn over what.
TEST_F(ECardDesignerTest, PlacementsRunDecorationsThenPlateThenCakeWhateverTheFileOrder)
{
    Pictures({{"images/first", 40, 40, 0xFFFF0000},
              {"images/second", 40, 40, 0xFF00FF00},
              {"images/third", 40, 40, 0xFF0000FF},
              {"images/fourth", 40, 40, 0xFFFFFF00},
              {"images/plate", 40, 40, 0xFF808080},
              {"images/extra", 160, 40, 0xFFFFFFFF}});
    Kite::Image* card = LoadAndRender(Fixture("order.xml"));
    ASSERT_NE(card, nullptr);

    std::vector<int> kinds;
    for (const Kite::ECardImageItem& item : mDesigner.mImageItems)
        kinds.push_back(item.kind);
    // The four decorations come first, then the plate (0) and the cake (1).
    EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 2, 0, 1}));
    // Each picture covers the left part of the one placed before it; the cake shows its
    // columns 0 to 39.
    const std::vector<std::pair<int, uint32_t>> probes = {
        {5, 0xFFFF0000},  {15, 0xFF00FF00}, {25, 0xFF0000FF}, {35, 0xFFFFFF00},
        {45, 0xFF808080}, {55, 0xFF000500}, {89, 0xFF002700}, {95, 0x00000000}};
    // The cake's green channel is its column: x 55 shows 0x05 and x 89 shows 0x27, which is 39, so
    // the cake begins at x 50. x 95 lies past its last column and stays transparent.
    for (const auto& [x, expected] : probes)
        EXPECT_PRED2(NearlyEqual, PixelAt(card, x, 0), expected) << "x " << x;
}

// An empty `drawn` makes the inside test false for every pixel, so such a case expects the bare
// ground over the whole card.
struct ClipCase
{
    const char* clip;
    Kite::Rect drawn; // on the card; empty when nothing is drawn
    Kite::Point from; // the cake's pixel at the drawn part's top-left corner
};

TEST_F(ECardDesignerTest, TheClipCutsTheCakeToThePartInsideThePicture)
{
    // The cake picture is 250 x 250; the cake placement lies at (100, 100), over an opaque
    // black ground, so that the cake's pixels are copied exactly.
    Pictures({{"images/ground", 400, 400, 0xFF000000}});
    // The numbers are x, y, width and height within the cake. A clip of 10,20,300,200 finds only
    // 250 - 10 = 240 columns, so 240 x 200 is drawn. Runs of separators count as one, and other
    // than four numbers draws nothing. With -10,-5,40,40 ten columns and five rows fall outside,
    // leaving 30 x 35 moved to (110, 105).
    const ClipCase cases[] = {
        {"10,20,300,200", {100, 100, 240, 200}, {10, 20}},
        {"10;20:300.200", {100, 100, 240, 200}, {10, 20}},
        {" 10 , 20 ,,300;200 ", {100, 100, 240, 200}, {10, 20}},
        {"0,240,50,50", {100, 100, 50, 10}, {0, 240}},
        {"10,20,30", {}, {}},
        {"10,20,30,40,50", {}, {}},
        {"", {}, {}},
        {"300,0,50,50", {}, {}},
        {"0,250,50,50", {}, {}},
        {"10,10,-5,20", {}, {}},
        // Left of and above the picture: only the part inside it, where it lies in the clip.
        {"-10,-5,40,40", {110, 105, 30, 35}, {0, 0}},
        {"-300,0,40,40", {}, {}},
    };
    // One designer serves all the cases, so a cake left over from the clip before would be counted
    // as wrong pixels.
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.clip);
        Kite::Image* card =
            LoadAndRender(Layout(std::string("<Images><Image image=\"Images/ground\"/></Images>"
                                             "<ZozuImage xPos=\"100\" yPos=\"100\" clip=\"") +
                                     c.clip + "\"/>",
                                 400, 400));
        ASSERT_NE(card, nullptr);
        // Mismatches are counted rather than checked one by one, which gives a single report
        // instead of up to 160000.
        int wrong = 0;
        for (int y = 0; y < card->mHeight; ++y) {
            for (int x = 0; x < card->mWidth; ++x) {
                const bool inside = x >= c.drawn.mX && x < c.drawn.mX + c.drawn.mWidth &&
                                    y >= c.drawn.mY && y < c.drawn.mY + c.drawn.mHeight;
                // Moves a card pixel back into the cake. In the first case card pixel (100, 100)
                // expects cake pixel (10, 20), whose colour is 0xFF000A14.
                const uint32_t expected = inside ? PixelAt(mCake.get(), c.from.mX + x - c.drawn.mX,
                                                           c.from.mY + y - c.drawn.mY)
                                                 : 0xFF000000u;
                wrong += PixelAt(card, x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The text has a width but no height, so it is not a box: `centered` has no effect and x stays 7.
// The colour parts left out count as 0.
TEST_F(ECardDesignerTest, AnUnboxedTextIsOneLineAtItsBaselineInItsColour)
{
    Kite::Image* card = LoadAndRender(Layout(
        "<Texts><Text font=\"FONT_DEFAULT\" xPos=\"7\" yPos=\"40\" width=\"150\" fontRed=\"255\" "
        "centered=\"true\" text=\"red line\"/></Texts>"));
    ASSERT_EQ(mFont.mCalls.size(), 1u);
    const TestSupport::TestFont::Call& call = mFont.mCalls[0];
    EXPECT_EQ(call.mText, "red line");
    EXPECT_EQ(call.mX, 7);
    EXPECT_EQ(call.mY, 40);
    EXPECT_EQ(call.mColor, Kite::Color(255, 0, 0, 255));
    // The first glyph's box lies above the baseline by the font's ascent.
    EXPECT_EQ(PixelAt(card, 8, 35), 0xFFFF0000u);
}

// A null `centered` leaves the attribute out of the layout altogether, which is not the same as
// giving it a wrong value.
struct BoxCase
{
    const char* centered;
    bool centres;
};

TEST_F(ECardDesignerTest, ABoxedTextIsCentredOnlyForExactlyTrue)
{
    const BoxCase cases[] = {{"true", true}, {"True", false}, {"yes", false}, {nullptr, false}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.centered ? c.centered : "(none)");
        // The font keeps its calls across cases, and the checks below read index 0, which must
        // belong to this case.
        mFont.mCalls.clear();
        const std::string centered =
            c.centered ? std::string(" centered=\"") + c.centered + "\"" : "";
        LoadAndRender(Layout("<Texts><Text font=\"FONT_DEFAULT\" xPos=\"10\" yPos=\"20\" "
                             "width=\"100\" height=\"40\" fontGreen=\"128\" fontBlue=\"300\"" +
                             centered + " text=\"boxed\"/></Texts>"));
        ASSERT_EQ(mFont.mCalls.size(), 1u);
        const int width = mFont.StringWidth("boxed");
        // The box is 100 wide from x 10, so a text 40 wide would start at 10 + 30 = 40. Without
        // centring it starts at the box's left edge.
        EXPECT_EQ(mFont.mCalls[0].mX, c.centres ? 10 + (100 - width) / 2 : 10);
        // The box's first line stands on the font's ascent below the box's top.
        EXPECT_EQ(mFont.mCalls[0].mY, 20 + 8 - 1);
        // The expected colour is built from the same 300 that the layout holds, and the missing
        // fontRed counts as 0.
        EXPECT_EQ(mFont.mCalls[0].mColor, Kite::Color(0, 128, 300, 255));
    }
}

// Keeps the order in which the texts were drawn, so comparing the whole list finds a text that is
// missing, extra or out of place.
std::vector<std::string> CallTexts(const TestSupport::TestFont& font)
{
    std::vector<std::string> texts;
    for (const TestSupport::TestFont::Call& call : font.mCalls)
        texts.push_back(call.mText);
    return texts;
}

TEST_F(ECardDesignerTest, FreeTextsComeFirstAndALaterGroupsTitleWins)
{
    LoadAndRender(Fixture("two_titles.xml"));
    EXPECT_EQ(CallTexts(mFont), (std::vector<std::string>{"free one", "free two", "free three",
                                                          "second title", "sender", "message"}));
    // Index 3 is the title, after the three free texts. Its position is checked as well as its
    // wording.
    EXPECT_EQ(mFont.mCalls[3].mY, 20);

    // Rendering again adds to the recorded calls, so the first card's texts have to go before the
    // second list is compared.
    mFont.mCalls.clear();
    mDesigner.SetTexts("Happy day", "From Ada", "A cake for you");
    mDesigner.Render();
    // Only the title, sender and message take the new wording; the free texts keep what the layout
    // gave them.
    EXPECT_EQ(CallTexts(mFont),
              (std::vector<std::string>{"free one", "free two", "free three", "Happy day",
                                        "From Ada", "A cake for you"}));
}

TEST_F(ECardDesignerTest, SetTextsLeavesOutWhatTheDesignHasNot)
{
    ASSERT_TRUE(mDesigner.Load(Fixture("no_sender.xml")));
    mDesigner.SetTexts("Happy day", "From Ada", "A cake for you");
    mDesigner.SetZozuImage(mCake.get());
    mDesigner.Render();
    EXPECT_EQ(CallTexts(mFont), (std::vector<std::string>{"Happy day", "A cake for you"}));
    // Looks for the key itself, since an entry added for a sender the layout lacks would change
    // the design even if it drew nothing.
    EXPECT_EQ(mDesigner.mTextItems.count(Kite::ECardDesigner::kZozuFrom), 0u);
}

TEST_F(ECardDesignerTest, ABoxedTextWithoutAUsableFontIsSkipped)
{
    // Made before the layout is loaded, so that reports from loading and from rendering both land
    // in it.
    TestSupport::CapturedLog log;
    Kite::Image* card = LoadAndRender(Fixture("unusable_fonts.xml"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(mFont.mCalls.empty());
    // Each refused font must be named in the log; an empty name shows as a pair of quotes.
    for (const char* name : {"FONT_UNKNOWN", "IMAGE_LOADER_BAR", "\"\""})
        EXPECT_NE(log.Text().find(name), std::string::npos) << name;
    EXPECT_EQ(PixelAt(card, 10, 10), 0u);
}

TEST_F(ECardDesignerTest, MissingNumbersReadZeroAndAPlacementWithoutPictureIsSkipped)
{
    Pictures({{"images/first", 10, 10, 0xFFFF0000}});
    mLoader->MakeMissing("images/missing");
    Kite::Image* card = LoadAndRender(
        Layout("<Images><Image image=\"Images/First\"/><Image image=\"Images/missing\" "
               "xPos=\"20\"/><Image xPos=\"30\"/><Image image=\"../Images/first\" "
               "xPos=\"20\"/></Images>"
               "<Texts><Text font=\"FONT_DEFAULT\" text=\"at zero\"/></Texts>"));
    ASSERT_NE(card, nullptr);
    // All four placements stay in the list. Those without a picture hold null and are passed over
    // when the card is drawn.
    ASSERT_EQ(mDesigner.mImageItems.size(), 4u);
    EXPECT_EQ(mDesigner.mImageItems[0].x, 0);
    EXPECT_EQ(mDesigner.mImageItems[0].y, 0);
    // A picture that fails to load, no picture named, and a name out of the data root, which
    // never reaches the loader.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(mDesigner.mImageItems[i].image, nullptr) << i;
    EXPECT_EQ(mLoader->Loads("../images/first"), 0);
    EXPECT_PRED2(NearlyEqual, PixelAt(card, 5, 5), 0xFFFF0000u);
    // x 25 is where the missing picture and the one outside the data root would have been, both
    // placed at x 20.
    EXPECT_EQ(PixelAt(card, 25, 5), 0u);
    ASSERT_EQ(mFont.mCalls.size(), 1u);
    EXPECT_EQ(mFont.mCalls[0].mX, 0);
    EXPECT_EQ(mFont.mCalls[0].mY, 0);
}

// The positions sit at the limits of int: 2147483647 plus a picture's width of 10 no longer fits,
// and -99999999999 does not fit to begin with.
TEST_F(ECardDesignerTest, PositionsFarOutsideTheCardDrawNothing)
{
    Pictures({{"images/first", 10, 10, 0xFFFF0000}});
    Kite::Image* card = LoadAndRender(
        Layout("<Images><Image image=\"Images/first\" xPos=\"2147483647\" yPos=\"0\"/>"
               "<Image image=\"Images/first\" xPos=\"-99999999999\" yPos=\"-20000000\"/></Images>"
               "<ZozuImage xPos=\"2147483000\" yPos=\"0\" clip=\"-2147483648,0,10,10\"/>"
               "<Texts><Text font=\"FONT_DEFAULT\" xPos=\"0\" yPos=\"2147483647\" width=\"9\" "
               "height=\"9\" text=\"far\"/><Text font=\"FONT_DEFAULT\" xPos=\"-2147483648\" "
               "text=\"far\"/></Texts>"));
    ASSERT_NE(card, nullptr);
    // Far texts are dropped before they reach the font, not merely drawn out of sight.
    EXPECT_TRUE(mFont.mCalls.empty());
    int drawn = 0;
    for (int y = 0; y < card->mHeight; ++y)
        for (int x = 0; x < card->mWidth; ++x)
            drawn += PixelAt(card, x, y) != 0;
    EXPECT_EQ(drawn, 0);
}

TEST_F(ECardDesignerTest, AFailedLoadKeepsTheLayoutItHad)
{
    Pictures({{"images/first", 40, 40, 0xFFFF0000}});
    ASSERT_TRUE(mDesigner.Load(Fixture("order.xml")));
    // One file that cannot be parsed and one that does not exist: both must return false and leave
    // size and items as order.xml set them.
    for (const std::string& bad : {Fixture("broken.xml"), Fixture("absent.xml")}) {
        EXPECT_FALSE(mDesigner.Load(bad)) << bad;
        EXPECT_EQ(mDesigner.mWidth, 160);
        EXPECT_EQ(mDesigner.mHeight, 40);
        EXPECT_EQ(mDesigner.mImageItems.size(), 6u);
    }
    // Rendering afterwards shows that the kept items still hold usable pictures, not just the
    // right count.
    mDesigner.SetZozuImage(mCake.get());
    Kite::Image* card = mDesigner.Render();
    ASSERT_NE(card, nullptr);
    EXPECT_PRED2(NearlyEqual, PixelAt(card, 5, 5), 0xFFFF0000u);
}

// Without a cake Render returns null and leaves GetImage as it was: null before the first card,
// the last card afterwards.
TEST_F(ECardDesignerTest, RenderWithoutACakeKeepsThePreviousCard)
{
    ASSERT_TRUE(mDesigner.Load(Layout("")));
    EXPECT_EQ(mDesigner.Render(), nullptr);
    EXPECT_EQ(mDesigner.GetImage(), nullptr);

    mDesigner.SetZozuImage(mCake.get());
    Kite::Image* first = mDesigner.Render();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mWidth, 200);
    EXPECT_EQ(first->mHeight, 100);
    // The second render replaces (and frees) the first card.
    mDesigner.SetSize(30, 20);
    // From here on `first` points to a freed card, so the checks below use `second` only.
    Kite::Image* second = mDesigner.Render();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mWidth, 30);
    EXPECT_EQ(mDesigner.GetImage(), second);

    mDesigner.SetZozuImage(nullptr);
    EXPECT_EQ(mDesigner.Render(), nullptr);
    EXPECT_EQ(mDesigner.GetImage(), second);
}

TEST_F(ECardDesignerTest, AnUnusableCardSizeGivesAnEmptyCard)
{
    // Besides zero and negative sides there are two sizes too large to hold: 20000 x 20000 is 400
    // million pixels, and 1 << 30 pixels in one row already take 4 GB at four bytes each.
    const Kite::Point sizes[] = {{0, 480}, {640, 0}, {-5, 10}, {20000, 20000}, {1 << 30, 1}};
    ASSERT_TRUE(mDesigner.Load(Layout("<Texts><Text font=\"FONT_DEFAULT\" text=\"x\"/></Texts>")));
    mDesigner.SetZozuImage(mCake.get());
    for (const Kite::Point& size : sizes) {
        SCOPED_TRACE(std::to_string(size.mX) + " x " + std::to_string(size.mY));
        mDesigner.SetSize(size.mX, size.mY);
        Kite::Image* card = mDesigner.Render();
        // A refused size still gives a card, of 0 x 0; null is what a missing cake gives.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->mWidth, 0);
        EXPECT_EQ(card->mHeight, 0);
    }
    EXPECT_TRUE(mFont.mCalls.empty());
    // The size from the file is checked the same way.
    ASSERT_TRUE(mDesigner.Load(Layout("", 0, 480)));
    // The cake set above outlives the new load, which is why Render has a card to return here.
    EXPECT_EQ(mDesigner.Render()->mWidth, 0);
}

} // namespace
} // namespace ECardTests
