/*
 * Checks how FontData turns a descriptor text, or an image strip with a width file, into layers,
 * character records and defines, and how it reports what it can't read. LoadedDescriptor writes
 * the text into a temporary folder and loads it in its constructor, so a test starts from a
 * finished load and inspects the data or the recorded popups. LegacyStrip prepares the older form
 * in the same way but leaves the load to the test. Most tests run a table of cases, each on a
 * fresh object, because an object that has loaded once refuses to load again.
 */
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/framework/graphics/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;
using FontTest::PopupApplication;

// Loads a descriptor text from a folder that also holds the white test strip.
struct LoadedDescriptor
{
    explicit LoadedDescriptor(const std::string& text)
    {
        // The result is kept and not checked here, since many tests expect the load to fail.
        mLoaded = mData.Load(&mApp, FontTest::WriteSmallFont(mFolder, text));
    }

    FontDescriptorLayer& Layer(const std::string& name)
    {
        FontDescriptorLayer* layer = mData.FindLayer(name);
        EXPECT_NE(layer, nullptr) << name;
        static FontDescriptorLayer none(nullptr);
        return layer ? *layer : none;
    }
    // The messages of the popups, without the header and the line.
    std::vector<std::string> Messages()
    {
        const std::string header = "Font Descriptor Error in " + mFolder.File("font.txt") + "\r\n";
        std::vector<std::string> messages;
        // Each popup is taken as a copy because the header is cut off it.
        for (std::string popup : mApp.Popups()) {
            EXPECT_EQ(popup.compare(0, header.size(), header), 0) << popup;
            popup.erase(0, header.size());
            messages.push_back(popup.substr(0, popup.find(" on Line ")));
        }
        return messages;
    }

    // mData is given a pointer to mApp, so mApp is declared first and destroyed last.
    PopupApplication mApp;
    TestSupport::TempFolder mFolder;
    FontData mData;
    bool mLoaded = false;
};

std::string DefineText(FontData& data, const std::string& name)
{
    const DataElement* value = data.FindDefine(name);
    return value ? DescParser::DataElementToString(value) : "<none>";
}

TEST(FontData, CommandEffectsOnTheLayerRecord)
{
    struct Case
    {
        const char* mName;
        std::string mCommands;
        std::function<void(LoadedDescriptor&)> mCheck;
    };
    const Case cases[] = {
        {"command names in any case, layer names upper-cased",
         "lAyErSeTiMaGe main 'strip.png'; layersetascent MAIN 3;",
         [](LoadedDescriptor& d) {
             // The command wrote MAIN and the descriptor main; both reach the same layer, since
             // names are upper-cased when they are stored and when they are looked up.
             EXPECT_EQ(d.Layer("Main").mAscent, 3);
             EXPECT_NE(d.Layer("mAIN").GetImage(), nullptr);
         }},
        {"image map, widths and default height",
         "LayerSetCharOffsets Main ('V') ((2, 3));"
         "LayerSetImageMap Main ('V') ((4, 0, 4, 6));",
         [](LoadedDescriptor& d) {
             FontDescriptorLayer& l = d.Layer("MAIN");
             // LayerSetImageMap changes the characters it names and no others, so A keeps the
             // rectangle of the small descriptor.
             EXPECT_EQ(l.mCharData[FontTest::Code('A')].mImageRect, Rect(0, 0, 4, 10));
             EXPECT_EQ(l.mCharData[FontTest::Code('V')].mImageRect, Rect(4, 0, 4, 6));
             // The width of a character is separate from its rectangle: B's rectangle is 6 wide,
             // as the copied layer further down shows.
             EXPECT_EQ(l.mCharData[FontTest::Code('B')].mWidth, 7);
             EXPECT_EQ(l.mCharData[FontTest::Code('V')].mOffset, Point(2, 3));
             EXPECT_EQ(l.mDefaultHeight, 10); // A: 10 + 0 beats V: 6 + 3
             EXPECT_EQ(l.GetImage()->mWidth, 40);
         }},
        {"span rectangles", "CreateHorzSpanRectList Spans (10, 20, 0, 30) (5, 7);",
         [](LoadedDescriptor& d) {
             // The spans lie side by side: the first starts at x = 10 with width 5, the next at 10
             // + 5 = 15 with width 7. Top and height are carried over, and the width 0 of the
             // given rectangle is not used.
             EXPECT_EQ(DefineText(d.mData, "spans"), "((10, 20, 5, 30), (15, 20, 7, 30))");
         }},
        {"defines: lists resolved, names copied, literals kept",
         "Define Two 2; Define List (Two, 'x', 3); Define Copy List; Define Word \"a b\";",
         [](LoadedDescriptor& d) {
             // Two is replaced by its value while the list is being defined. A single-quoted text
             // is printed bare, and the double-quoted one below keeps its quotes.
             EXPECT_EQ(DefineText(d.mData, "LIST"), "(2, x, 3)");
             EXPECT_EQ(DefineText(d.mData, "copy"), "(2, x, 3)");
             EXPECT_EQ(DefineText(d.mData, "Word"), "\"a b\"");
         }},
        {"a define list names its characters",
         "Define Chars ('A', 'B'); LayerSetCharWidths Main Chars (1, 2);",
         [](LoadedDescriptor& d) {
             // The list behind the name is paired with the widths by position, just as a list
             // written in place would be.
             EXPECT_EQ(d.Layer("MAIN").mCharData[FontTest::Code('A')].mWidth, 1);
             EXPECT_EQ(d.Layer("MAIN").mCharData[FontTest::Code('B')].mWidth, 2);
         }},
        {"colour multiplier forms",
         "CreateLayer One; CreateLayer Two; CreateLayer Three;"
         "LayerSetColorMult One 0x40FF0000; LayerSetColorMult Two 0x00FF0000;"
         "LayerSetColorMult Three (1.0, 0.5, 0, 1); LayerSetColorAdd Main (-1, 0, 0, 0);",
         [](LoadedDescriptor& d) {
             // The number is read as alpha, red, green, blue, so the top byte 0x40 gives alpha 64.
             // An alpha byte of 0 counts as opaque, which is why layer TWO gets 255.
             EXPECT_EQ(d.Layer("ONE").mColorMult, Color(255, 0, 0, 64));
             EXPECT_EQ(d.Layer("TWO").mColorMult, Color(255, 0, 0, 255));
             // Parts given as fractions are multiplied by 255 and cut down: 0.5 gives 127.5 and
             // then 127.
             EXPECT_EQ(d.Layer("THREE").mColorMult, Color(255, 127, 0, 255));
             // The colour to add may be negative, so its parts must not be limited to the range
             // from 0 to 255.
             EXPECT_EQ(d.Layer("MAIN").mColorAdd, Color(-255, 0, 0, 0));
         }},
        {"numbers of a layer",
         "LayerSetDrawMode Main 1; LayerSetOffset Main (1, -2); LayerSetSpacing Main 3;"
         "LayerPointRange Main 10 -1; LayerSetAscentPadding Main 2; LayerSetHeight Main 12;"
         "LayerSetLineSpacingOffset Main 4; LayerSetBaseOrder Main -1; SetDefaultPointSize 0x10;",
         [](LoadedDescriptor& d) {
             FontDescriptorLayer& l = d.Layer("MAIN");
             EXPECT_EQ(l.mDrawMode, 1);
             EXPECT_EQ(l.mOffset, Point(1, -2));
             EXPECT_EQ(l.mSpacing, 3);
             EXPECT_EQ(l.mMinPointSize, 10);
             EXPECT_EQ(l.mMaxPointSize, -1);
             EXPECT_EQ(l.mAscentPadding, 2);
             EXPECT_EQ(l.mHeight, 12);
             EXPECT_EQ(l.mLineSpacingOffset, 4);
             EXPECT_EQ(l.mBaseOrder, -1);
             EXPECT_EQ(l.mPointSize, 10);
             // 0x10 is read as a hexadecimal number, 16.
             EXPECT_EQ(d.mData.mDefaultPointSize, 16);
         }},
        {"kerning, orders, tags and the character map",
         "LayerSetKerningPairs Main ('AV', 'VA') (-2, 300); LayerSetCharOrders Main ('B') (5);"
         "LayerRequireTags Main ('bold'); LayerExcludeTags Main ('Italic');"
         "SetCharMap ('a', 'b') ('A', 'B');",
         [](LoadedDescriptor& d) {
             FontDescriptorLayer& l = d.Layer("MAIN");
             // A pair is stored with its first character, under the code of its second: 'AV'
             // belongs to A's table at index V. The order matters, since 'VA' has an entry of its
             // own.
             EXPECT_EQ(l.mCharData[FontTest::Code('A')].mKerningOffsets[FontTest::Code('V')], -2);
             // 300 doesn't fit the signed byte and wraps to 44, without an error.
             EXPECT_EQ(l.mCharData[FontTest::Code('V')].mKerningOffsets[FontTest::Code('A')],
                       300 - 256); // a signed byte
             EXPECT_EQ(l.mCharData[FontTest::Code('B')].mOrder, 5);
             // Tags are upper-cased like layer names, so 'bold' and 'Italic' are found in any
             // case.
             EXPECT_EQ(l.mRequiredTags, std::vector<std::string>{"BOLD"});
             EXPECT_EQ(l.mExcludedTags, std::vector<std::string>{"ITALIC"});
             EXPECT_EQ(d.mData.mCharMap[FontTest::Code('a')], 'A');
             EXPECT_EQ(d.mData.mCharMap[FontTest::Code('b')], 'B');
             // A character that SetCharMap doesn't name maps to itself.
             EXPECT_EQ(d.mData.mCharMap[FontTest::Code('c')], 'c');
         }},
        {"a layer made from another copies every field and shares the image",
         "LayerSetColorAdd Main 0x01020304; CreateLayerFrom Shadow Main;"
         "LayerSetOffset Shadow (1, 1);",
         [](LoadedDescriptor& d) {
             FontDescriptorLayer& copy = d.Layer("SHADOW");
             FontDescriptorLayer& main = d.Layer("MAIN");
             EXPECT_EQ(copy.GetImage(), main.GetImage());
             EXPECT_EQ(copy.mCharData[FontTest::Code('B')].mImageRect, Rect(8, 0, 6, 10));
             // 0x01020304 has alpha 1 in its top byte, followed by red 2, green 3 and blue 4. The
             // copy has it because the colour was set on MAIN before CreateLayerFrom ran.
             EXPECT_EQ(copy.mColorAdd, Color(2, 3, 4, 1));
             EXPECT_EQ(copy.mOffset, Point(1, 1));
             // The copy has its own fields, so moving the shadow must not move the layer it was
             // made from.
             EXPECT_EQ(main.mOffset, Point(0, 0));
             EXPECT_EQ(d.mData.mFontLayerList.size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        LoadedDescriptor d(FontTest::SmallDescriptor(c.mCommands));
        EXPECT_TRUE(d.mLoaded);
        EXPECT_TRUE(d.mData.mInitialized);
        // gtest evaluates the streamed text only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(d.mApp.Popups().empty()) << d.mApp.Popups().front();
        c.mCheck(d);
    }
}

TEST(FontData, ErrorsAndTheirPopups)
{
    struct Case
    {
        std::string mCommand;
        std::vector<std::string> mMessages;
        // Of these cases only "Layer Already Exists" sets this: the popup is shown, but the
        // descriptor still loads.
        bool mLoads = false;
    };
    // Compared with the popup letter for letter, so the spelling here has to be the one FontData
    // uses.
    const std::string kType = "Invalid Paramater Type";
    // Some limits behind the cases: the strip is 40 x 10, so a width of 41, or a height of 10
    // starting at row 1, lies outside it. In the long span list 2147483000 + 700 is 2147483700,
    // more than the 2147483647 an int can hold. An undefined layer gives two popups, its own
    // message and then the parameter error.
    const Case cases[] = {
        {"LayerSetAscent Main;", {"Invalid Number of Parameters"}},
        {"LayerSetGlow Main 1;", {"Unknown Command"}},
        {"LayerSetAscent Main high;", {kType}},
        {"LayerSetAscent Ghost 1;", {"Undefined Layer", kType}},
        {"LayerSetDrawMode Main 2;", {kType}},
        {"LayerSetOffset Main (1);", {kType}},
        {"LayerSetColorMult Main (1, 1, 1);", {kType}},
        {"LayerSetColorMult Main (9999999999, 1, 1, 1);", {kType}},
        {"LayerSetColorAdd Main 'red';", {kType}},
        {"LayerSetCharWidths Main ('A', 'B') (1);", {"List Size Mismatch"}},
        // A list that is no list: a parameter error, not a mismatch.
        {"LayerSetCharWidths Main ('A', 'B') 5;", {kType}},
        {"Define 5 (1);", {kType}},
        {"Define X (Y);", {"Unable to Dereference \"Y\""}},
        {"CreateHorzSpanRectList S (1, 2, 3) (4);", {kType}},
        {"CreateHorzSpanRectList S (2147483000, 0, 0, 1) (700, 100);", {kType}},
        {"CreateLayer Main; LayerSetAscent Main 4;", {"Layer Already Exists"}, true},
        {"CreateLayer Fresh; LayerSetImageMap Fresh ('A') ((0, 0, 1, 1));",
         {"Layer image not set"}},
        {"LayerSetImageMap Main ('A') ((0, 0, 41, 10));", {"Image rectangle out of bounds"}},
        {"LayerSetImageMap Main ('A') ((0, 1, 4, 10));", {"Image rectangle out of bounds"}},
        {"LayerSetImageMap Main ('A') ((4, 0, -4, 10));", {"Image rectangle out of bounds"}},
        {"LayerSetImage Main 'missing.png';", {"Failed to Load Image"}},
        {"LayerSetImage Main '../strip.png';", {"Failed to Load Image"}},
        {"LayerSetImage Main '/etc/strip.png';", {"Failed to Load Image"}},
        {"LayerSetAscent Main (1));", {"Unexpected List End"}},
        {"LayerSetAscent Main 'open;", {"Unterminated Single Quotes"}},
        {"(LayerSetAscent) Main 1;", {"Missing Command"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCommand);
        // The spacing command is put on the line after the tested one, as a marker that shows
        // whether reading went on.
        LoadedDescriptor d(FontTest::SmallDescriptor(c.mCommand + "\nLayerSetSpacing Main 9;"));
        EXPECT_EQ(d.mLoaded, c.mLoads);
        EXPECT_EQ(d.mData.mInitialized, c.mLoads);
        // The whole list is compared, so an extra popup fails the case just as a missing one does.
        EXPECT_EQ(d.Messages(), c.mMessages);
        // A failed command ends the file: nothing after it is read.
        if (d.mData.FindLayer("MAIN")) {
            // 9 means the marker command ran, 0 that reading stopped before it. A descriptor that
            // loads has to reach it.
            EXPECT_EQ(d.mData.FindLayer("MAIN")->mSpacing, c.mLoads ? 9 : 0);
        }
    }
}

TEST(FontData, ParallelListsApplyTheirGoodEntries)
{
    LoadedDescriptor d(
        FontTest::SmallDescriptor("LayerSetCharWidths Main ('A', 'xy', 'B') (1, 2, 3);"));
    // 'xy' is not a single character, so the command fails and with it the load. The entries on
    // both sides of it are still applied, and they stay: a failed command is not undone.
    EXPECT_FALSE(d.mLoaded);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"Invalid Paramater Type"});
    EXPECT_EQ(d.Layer("MAIN").mCharData[FontTest::Code('A')].mWidth, 1);
    // B takes the third width, not the second, because the bad entry still uses up its place in
    // the list.
    EXPECT_EQ(d.Layer("MAIN").mCharData[FontTest::Code('B')].mWidth, 3);
}

TEST(FontData, ErrorTextNamesTheFileAndTheLine)
{
    LoadedDescriptor d("CreateLayer Main;\n# a comment\nLayerSetAscent  Ghost 1;\n");
    // An assertion and not an expectation, since the next check indexes the list. The second popup
    // is the parameter error that follows the unknown layer.
    ASSERT_EQ(d.mApp.Popups().size(), 2u);
    EXPECT_EQ(d.mApp.Popups()[0],
              "Font Descriptor Error in " + d.mFolder.File("font.txt") +
                  "\r\nUndefined Layer on Line 3:\r\n\r\nLayerSetAscent  Ghost 1");
    // Reloading is refused once a descriptor loaded.
    LoadedDescriptor good(FontTest::SmallDescriptor(""));
    EXPECT_TRUE(good.mLoaded);
    // The file itself is good and has just been loaded; the refusal comes from the state of the
    // object.
    EXPECT_FALSE(good.mData.Load(&good.mApp, good.mFolder.File("font.txt")));
}

TEST(FontData, WithoutAnApplicationNothingIsShown)
{
    TestSupport::TempFolder folder;
    FontTest::WriteText(folder.File("font.txt"), "Bogus;");
    FontData data;
    // The unknown command would normally raise a popup. With a null application the error must
    // still make the load fail, without a call through the pointer.
    EXPECT_FALSE(data.Load(nullptr, folder.File("font.txt")));
    EXPECT_FALSE(data.mInitialized);
}

// Each broken fixture descriptor fails with its one message.
TEST(FontData, BrokenFixtureDescriptors)
{
    struct Case
    {
        const char* mFile;
        const char* mMessage;
    };
    const Case cases[] = {
        {"broken_parameter_count.txt", "Invalid Number of Parameters"},
        {"broken_unknown_command.txt", "Unknown Command"},
        {"broken_parameter_type.txt", "Invalid Paramater Type"},
        {"broken_undefined_layer.txt", "Undefined Layer"},
        {"broken_list_size.txt", "List Size Mismatch"},
        {"broken_layer_exists.txt", "Layer Already Exists"},
        {"broken_missing_image.txt", "Failed to Load Image"},
        {"broken_outside_root.txt", "Failed to Load Image"},
        {"broken_image_not_set.txt", "Layer image not set"},
        {"broken_rect_bounds.txt", "Image rectangle out of bounds"},
        {"broken_dereference.txt", "Unable to Dereference \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        PopupApplication app;
        FontData data;
        // The result is not checked, because an existing layer is reported without making the load
        // fail.
        data.Load(&app, std::string(DULCETTA3_TEST_FIXTURES) + "/fonts/" + c.mFile);
        const std::vector<std::string> popups = app.Popups();
        ASSERT_FALSE(popups.empty());
        // Matched from the line break before it to the " on Line " behind it, so the message can't
        // be just a part of a longer one. Only the first popup counts, since an undefined layer
        // raises a second.
        EXPECT_NE(popups[0].find(std::string("\r\n") + c.mMessage + " on Line "), std::string::npos)
            << popups[0];
    }
}

// The legacy form: an image strip and a file of character widths.
struct LegacyStrip
{
    explicit LegacyStrip(const std::string& widths)
    {
        // The image is 40 wide and 12 high; its height becomes the height of every character
        // rectangle.
        mImage.Create(40, 12);
        FontTest::WriteText(mFolder.File("WIDTHS.TXT"), widths);
    }
    // FontData keeps a pointer to mImage and doesn't copy it, so mData is declared last and
    // destroyed first.
    TestSupport::TempFolder mFolder;
    MemoryImage mImage{nullptr};
    FontData mData;
};

TEST(FontData, LegacyWidthFile)
{
    // The first two numbers are the width of the space, 4, and the ascent, 10. Pairs of a
    // character and its width follow, separated by spaces, tabs or line breaks.
    LegacyStrip strip("4 10\na 3 b 5\nc\t2\n");
    // The path helper finds the file whatever the case of its name.
    ASSERT_TRUE(strip.mData.LoadFromImageStrip(&strip.mImage, strip.mFolder.File("widths.txt")));
    const FontDescriptorLayer& layer = strip.mData.mFontLayerList.front();
    // The single layer made from a strip has an empty name.
    EXPECT_EQ(strip.mData.FindLayer(""), &layer);
    EXPECT_EQ(layer.GetImage(), &strip.mImage);
    EXPECT_EQ(layer.mAscent, 10);
    EXPECT_EQ(layer.mDefaultHeight, 12);
    EXPECT_EQ(layer.mCharData[FontTest::Code(' ')].mWidth, 4);
    EXPECT_EQ(layer.mCharData[FontTest::Code('a')].mImageRect, Rect(0, 0, 3, 12));
    // The characters lie in the strip in the order of the file: a starts at 0, b at 3 and c at 3 +
    // 5 = 8.
    EXPECT_EQ(layer.mCharData[FontTest::Code('b')].mImageRect, Rect(3, 0, 5, 12));
    EXPECT_EQ(layer.mCharData[FontTest::Code('c')].mImageRect, Rect(8, 0, 2, 12));
    EXPECT_EQ(layer.mCharData[FontTest::Code('c')].mWidth, 2);
    // Lower-case only: the capitals map to the small letters, the rest stay.
    EXPECT_EQ(strip.mData.mCharMap[FontTest::Code('A')], 'a');
    EXPECT_EQ(strip.mData.mCharMap[FontTest::Code('C')], 'c');
    // The file gives no width for d, so the capital D has no small letter to map to and stays
    // itself.
    EXPECT_EQ(strip.mData.mCharMap[FontTest::Code('D')], 'D');
    EXPECT_EQ(strip.mData.mCharMap[FontTest::Code('a')], 'a');
    // A second load is refused here too, as with descriptors.
    EXPECT_FALSE(strip.mData.LoadFromImageStrip(&strip.mImage, strip.mFolder.File("widths.txt")));
}

TEST(FontData, LegacyWidthFileCases)
{
    struct Case
    {
        const char* mText;
        bool mLoads;
    };
    // The header needs two numbers, and each character after it needs a width that is not negative
    // and fits an int. The end of the strip is not checked: 40 + 41 is 81, well past the 40 pixels
    // of the image, and still loads.
    const Case cases[] = {
        {"6 9", true},                // header only: just the space width
        {"6 9\nA 4 B", false},        // a character without its number
        {"6 9\nA 4 B -3 C 2", false}, // a negative width
        {"-6 9", false},              // a negative space width
        {"6", false},                 // half a header
        {"", false},
        {"6 9\nA 99999999999", false},
        {"6 9\nA 40 B 41", true}, // past the strip: left to the drawing context
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        LegacyStrip strip(c.mText);
        EXPECT_EQ(strip.mData.LoadFromImageStrip(&strip.mImage, strip.mFolder.File("WIDTHS.TXT")),
                  c.mLoads);
        EXPECT_EQ(strip.mData.mInitialized, c.mLoads);
        if (c.mLoads) {
            EXPECT_EQ(strip.mData.mFontLayerList.front().mCharData[FontTest::Code(' ')].mWidth, 6);
            EXPECT_EQ(strip.mData.mFontLayerList.front().mAscent, 9);
        } else {
            // A failed load leaves no layer behind, even when valid entries such as "A 4" came
            // before the bad one.
            EXPECT_TRUE(strip.mData.mFontLayerList.empty());
        }
    }
    FontData missing;
    MemoryImage image(nullptr);
    // A width file that can't be opened makes the load fail like a malformed one.
    EXPECT_FALSE(missing.LoadFromImageStrip(&image, "/nonexistent/widths.txt"));
}

} // namespace
