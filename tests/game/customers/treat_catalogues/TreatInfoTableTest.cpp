// The treat catalogue reader and its tables: entries by id, the picture paths each header
// builds, the picture variants of a catalogue over a base, special offsets beside the
// catalogue, the pictures asked of the image manager, and the files that leave a table as it
// was.
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/ImageManager.h"
#include "game/customers/TreatInfo.h"
#include "game/customers/TreatInfoTable.h"
#include "game/toolkit/TextUtils.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kite::TreatInfo;
using Kite::TreatInfoTable;

const std::string kFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/treats/";

// A catalogue of one header with the given attributes and items.
std::string Catalogue(const std::string& header, const std::string& items)
{
    return "<Catalogue><Header " + header + ">" + items + "</Header></Catalogue>";
}

// Hands the text straight to ReadDocument, so the catalogue needs no file on disk; path tells the
// reader where it would lie. A text that does not parse fails the test here, before a false result
// could be taken for the reader's refusal.
bool Read(TreatInfoTable& table, const std::string& xml, const TreatInfoTable* base = nullptr,
          const std::string& path = "Resources/Cakes/Test.xml")
{
    // The document ends with this function while the callers go on reading the table, so the table
    // must hold copies of the texts.
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    return table.ReadDocument(document, base, path);
}

// Two cake layers named A and B, the base of a frosting catalogue.
TreatInfoTable TwoLayers()
{
    // The variants follow the ids: A is variant 0 and B is variant 1 in every frosting table read
    // over these layers.
    TreatInfoTable layers;
    EXPECT_TRUE(Read(layers, Catalogue(R"(amount="2" path="C" image="i" image_type="png")",
                                       R"(<I id="0" name="A"/><I id="1" name="B"/>)")));
    return layers;
}

// The header's amount sizes the table and an item's id is its index in it, so neither the order of
// the items nor their number decides where an entry lies.
TEST(TreatInfoTable, EntriesAreIndexedByIdAndUnfilledOnesStayDefault)
{
    TreatInfoTable table;
    // With amount 3 the ids 0 to 2 are valid. The last of them comes first in the file, and 3 and
    // -1 are the nearest ids outside.
    ASSERT_TRUE(Read(table, Catalogue(R"(amount="3" path="P" image="i" image_type="png")",
                                      R"(<Item id="2" name="Late" type="Kind" price="12"/>
                                         <Item id="3" name="Beyond" price="99"/>
                                         <Item id="-1" name="Negative" price="99"/>
                                         <Item id="0" name="Plain" price="7" ox="70000" oy="-1"/>)")));
    // Four items were given, yet the size is the amount.
    ASSERT_EQ(table.entries.size(), 3u);

    const TreatInfo* plain = table.GetEntry(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->id, 0);
    EXPECT_EQ(plain->name, "Plain");
    EXPECT_EQ(plain->type, "Plain") << "a type defaults to the name";
    EXPECT_EQ(plain->price, 7);
    // The offsets keep 16 bits: 70000 - 65536 = 4464, while -1 fits and stays -1.
    EXPECT_EQ(plain->ox, 4464) << "the low 16 bits of 70000";
    EXPECT_EQ(plain->oy, -1);

    // A gap in the file is still an entry, so GetEntry returns no null for it. The id tells it
    // apart: -1 here, the index itself in a filled entry.
    const TreatInfo* unfilled = table.GetEntry(1);
    ASSERT_NE(unfilled, nullptr);
    EXPECT_EQ(unfilled->id, -1);
    EXPECT_EQ(unfilled->name, "");
    EXPECT_EQ(unfilled->price, 0);
    EXPECT_TRUE(unfilled->imagePaths.empty());

    const TreatInfo* late = table.GetEntry(2);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->name, "Late") << "ids equal to the amount or negative are ignored";
    EXPECT_EQ(late->type, "Kind");
    EXPECT_EQ(late->price, 12);

    EXPECT_EQ(table.GetEntry(3), nullptr);
    EXPECT_EQ(table.GetEntry(-1), nullptr);
}

TEST(TreatInfoTable, TheHeaderBuildsThePicturePaths)
{
    // The header texts that go in, and the three paths that must come out for an item named Choc.
    struct Case
    {
        const char* header;
        const char* picture;
        const char* button;
        const char* buttonHl;
    };
    // A picture is path\name\image_name.type. The highlighted button takes the button's own name
    // and adds the button_hl text behind it, so btn and hl give btn_Choc_hl.png. With path and
    // type absent, the backslash and the dot still stand, as in the last case.
    const Case cases[] = {
        {R"(path="Cakes" image="img" image_type="png")", "Cakes\\Choc\\img_Choc.png", "", ""},
        {R"(path="Cakes" image="img" button="btn" button_hl="hl" image_type="png")",
         "Cakes\\Choc\\img_Choc.png", "Cakes\\Choc\\btn_Choc.png", "Cakes\\Choc\\btn_Choc_hl.png"},
        {R"(path="Cakes" image="img" button="btn" image_type="png")", "Cakes\\Choc\\img_Choc.png",
         "Cakes\\Choc\\btn_Choc.png", ""},
        // Absent texts are empty.
        {R"(image="img")", "\\Choc\\img_Choc.", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        TreatInfoTable table;
        // The amount is added to every header, because the reader refuses a catalogue without one.
        ASSERT_TRUE(Read(table, Catalogue(std::string("amount=\"1\" ") + c.header,
                                          R"(<Item id="0" name="Choc"/>)")));
        const TreatInfo& entry = table.entries[0];
        // The whole list is compared, so without a base there must be exactly one picture.
        EXPECT_EQ(entry.imagePaths, std::vector<std::string>{c.picture});
        // Without its attribute a button's path is empty, not a half-built name, so an empty path
        // can be read as no button.
        EXPECT_EQ(entry.buttonPath, c.button);
        EXPECT_EQ(entry.buttonHlPath, c.buttonHl);
    }
}

TEST(TreatInfoTable, ACatalogueOverABaseHasOnePictureVariantPerBaseEntry)
{
    const TreatInfoTable layers = TwoLayers();
    TreatInfoTable frostings;
    ASSERT_TRUE(Read(frostings,
                     Catalogue(R"(amount="1" path="F" image="f" image_type="png")",
                               R"(<I id="0" name="Cream"/>)"),
                     &layers));
    // The variant names are the base's entry names in id order, and the picture at index 1 is the
    // one for base entry 1.
    EXPECT_EQ(frostings.variantNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(frostings.entries[0].imagePaths,
              (std::vector<std::string>{"F\\Cream\\f_Cream_A.png", "F\\Cream\\f_Cream_B.png"}));

    // A base entry its file never filled still names a variant, an empty one.
    TreatInfoTable gappy;
    // Amount 2 with just id 1 filled leaves base entry 0 with an empty name.
    ASSERT_TRUE(Read(gappy, Catalogue(R"(amount="2" path="C" image="i" image_type="png")",
                                      R"(<I id="1" name="B"/>)")));
    ASSERT_TRUE(Read(frostings,
                     Catalogue(R"(amount="1" path="F" image="f" image_type="png")",
                               R"(<I id="0" name="Cream"/>)"),
                     &gappy));
    // The nameless variant keeps its place, and with it the underscore: dropping it would move B
    // to index 0 and pair the frosting with the wrong layer.
    EXPECT_EQ(frostings.entries[0].imagePaths,
              (std::vector<std::string>{"F\\Cream\\f_Cream_.png", "F\\Cream\\f_Cream_B.png"}));

    // Loaded again without a base, the variants are gone.
    ASSERT_TRUE(Read(frostings, Catalogue(R"(amount="1" path="F" image="f" image_type="png")",
                                          R"(<I id="0" name="Cream"/>)")));
    EXPECT_TRUE(frostings.variantNames.empty());
    // With no base the underscore goes too: f_Cream.png, against f_Cream_.png for an empty variant
    // name.
    EXPECT_EQ(frostings.entries[0].imagePaths, std::vector<std::string>{"F\\Cream\\f_Cream.png"});
}

// The image manager over the counting loader.
class TreatImages : public ::testing::Test
{
protected:
    // Adds up the loads of all paths, so a test can show that nothing was asked for without
    // knowing which path might have been.
    int TotalLoads() const
    {
        int total = 0;
        for (const auto& [path, count] : mLoader.AllLoads())
            total += count;
        return total;
    }

    // GoogleTest makes a new fixture for each test, so the loads of one test are not counted in
    // the next.
    TestSupport::CountingImageLoader mLoader;
};

// Which 0 is the picture, 1 the button and 2 the highlighted button; the variant matters for the
// picture alone.
TEST_F(TreatImages, GetImageAsksForTheChosenPathWithoutAnId)
{
    const TreatInfoTable layers = TwoLayers();
    TreatInfoTable frostings;
    ASSERT_TRUE(
        Read(frostings,
             Catalogue(R"(amount="2" path="F" image="f" button="b" button_hl="h" image_type="png")",
                       R"(<I id="0" name="Cream"/>)"),
             &layers));

    struct Case
    {
        int which;
        int variant;
        const char* path; // as built; null for no picture
    };
    // Variants 5 and -1 are outside the two there are and fall back to the first picture, A. A
    // which outside 0 to 2 has no picture at all.
    const Case cases[] = {
        {0, 1, "F\\Cream\\f_Cream_B.png"},
        {0, 0, "F\\Cream\\f_Cream_A.png"},
        {0, 5, "F\\Cream\\f_Cream_A.png"},
        {0, -1, "F\\Cream\\f_Cream_A.png"},
        {1, 1, "F\\Cream\\b_Cream.png"},
        {2, -1, "F\\Cream\\b_Cream_h.png"},
        {3, 0, nullptr},
        {-1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "which " << c.which << ", variant " << c.variant);
        Kite::Image* image = frostings.GetImage(0, c.which, c.variant);
        if (c.path == nullptr) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        // The image manager keys a file by its normalised path: asked for with an empty id,
        // the picture is cached under that key, and loaded once.
        const std::string key = Kite::NormalizePath(c.path);
        // Three of the cases end at the A picture, and its count must still be 1: the later
        // requests are answered from the cache.
        EXPECT_EQ(mLoader.Loads(key), 1);
        EXPECT_EQ(Kite::ImageManager::Instance()->FindImage(key), image);
    }

    // Outside the table, and an entry the file never filled: nothing is asked for.
    const int asked = TotalLoads();
    // Amount 2 makes 2 the first id outside the table, while 1 is inside it but was never filled.
    EXPECT_EQ(frostings.GetImage(2, 0, 0), nullptr);
    EXPECT_EQ(frostings.GetImage(-1, 0, 0), nullptr);
    EXPECT_EQ(frostings.GetImage(1, 0, 0), nullptr);
    EXPECT_EQ(frostings.GetImage(1, 1, 0), nullptr);
    // A null alone could also come from a load that failed; the unchanged count shows that no load
    // was tried.
    EXPECT_EQ(TotalLoads(), asked);
}

TEST_F(TreatImages, NamesLeavingTheDataRootAreKeptButNotRead)
{
    TestSupport::WorkingDataFolder root;
    // The paths below are relative, so without this folder as the working one they would be
    // written and read somewhere else.
    ASSERT_TRUE(root.IsCurrent());
    // The offset file is there, one step up: only the data-root check keeps it from being read.
    root.CopyFixture("treats/Offsets.xml", "Resources/x.xml");
    // The offset name is joined to the catalogue's folder, giving Resources/Cakes/../x.xml, which
    // leads to the copy made above. The picture path climbs in the same way.
    root.Write("Resources/Cakes/Decor.xml",
               Catalogue(R"(amount="1" path="..\Images" image="d" image_type="png")",
                         R"(<I id="0" name="Cherry" spec_off="../x.xml"/>)"));
    TestSupport::CapturedLog log;
    TreatInfoTable table;
    // A refused name costs its own offsets or picture, not the catalogue, so the load still
    // succeeds.
    ASSERT_TRUE(table.Load(nullptr, "Resources/Cakes/Decor.xml"));
    const TreatInfo& cherry = table.entries[0];
    EXPECT_TRUE(cherry.specialOffsets.empty());
    EXPECT_EQ(cherry.imagePaths, std::vector<std::string>{"..\\Images\\Cherry\\d_Cherry.png"});
    // The table keeps the path as it was built and the refusal comes when the picture is asked
    // for, before the loader is called.
    EXPECT_EQ(table.GetImage(0, 0, -1), nullptr);
    EXPECT_TRUE(mLoader.AllLoads().empty());
    // The message shows the joined path with its dots, as it was before any normalising.
    EXPECT_NE(log.Text().find("Resources/Cakes/../x.xml lies outside"), std::string::npos)
        << log.Text();
}

TEST(TreatInfoTable, SpecialOffsetsAreReadBesideTheCatalogue)
{
    using Offsets = std::map<int, std::pair<int, int>>;
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    // The fixture: id 1 twice (the later wins), an empty name and a missing one skipped.
    const Offsets fixture = {{0, {1, -2}}, {1, {5, 6}}};
    root.CopyFixture("treats/Offsets.xml", "Resources/Cakes/x.xml");
    // A second x.xml with other offsets lies in the root, so a reader that looked in the wrong
    // folder would return the wrong numbers instead of none.
    root.Write("x.xml", R"(<R><L><O id="7" name="bare" ox="7" oy="8"/></L></R>)");
    const std::string catalogue = Catalogue(R"(amount="1" path="D" image="d" image_type="png")",
                                            R"(<I id="0" name="Cherry" spec_off="x.xml"/>)");
    root.Write("Resources/Cakes/DecorInfo.xml", catalogue);
    root.Write("DecorInfo.xml", catalogue);

    // The folder is cut off at either kind of slash. A bare file name has no folder, so its
    // offsets come from the x.xml in the root.
    const std::pair<const char*, Offsets> cases[] = {
        {"Resources/Cakes/DecorInfo.xml", fixture},
        {"Resources\\Cakes\\DecorInfo.xml", fixture},
        {"DecorInfo.xml", {{7, {7, 8}}}},
    };
    for (const auto& [path, offsets] : cases) {
        SCOPED_TRACE(path);
        TreatInfoTable table;
        ASSERT_TRUE(table.Load(nullptr, path));
        EXPECT_EQ(table.entries[0].specialOffsets, offsets);
    }

    TreatInfoTable table;
    ASSERT_TRUE(table.Load(nullptr, "Resources/Cakes/DecorInfo.xml"));
    const TreatInfo& cherry = table.entries[0];
    // 77 and 88 are in no offset file, so they show whether the call wrote to x and y.
    int x = 77;
    int y = 88;
    EXPECT_TRUE(cherry.GetSpecialOffset(1, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // For a key without an offset the caller's values stay, so a default set before the call
    // survives it.
    for (const int key : {2, 3, 4}) {
        x = 77;
        y = 88;
        EXPECT_FALSE(cherry.GetSpecialOffset(key, &x, &y)) << key;
        EXPECT_EQ(x, 77);
        EXPECT_EQ(y, 88);
    }
}

TEST(TreatInfoTable, ALaterItemOfTheSameIdWinsButKeepsTheEarlierOffsets)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    root.CopyFixture("treats/Offsets.xml", "D/one.xml");
    // Its one id, 9, is not in the first file, so replacing and merging give different results.
    root.Write("D/two.xml", R"(<R><L><O id="9" name="n" ox="3" oy="4"/></L></R>)");
    const std::string header = R"(amount="2" path="D" image="d" image_type="png")";
    // The second item of id 0 names no offset file, so it takes over name and price and leaves the
    // offsets alone. Id 1 reads one.xml, then two.xml, then a file that does not exist.
    root.Write("D/Decor.xml",
               Catalogue(header, R"(<I id="0" name="First" price="1" spec_off="one.xml"/>
                                                   <I id="0" name="Second" price="2"/>
                                                   <I id="1" name="Own" spec_off="one.xml"/>
                                                   <I id="1" name="Own" spec_off="two.xml"/>
                                                   <I id="1" name="Own" spec_off="missing.xml"/>)"));
    TreatInfoTable table;
    ASSERT_TRUE(table.Load(nullptr, "D/Decor.xml"));
    EXPECT_EQ(table.entries[0].name, "Second");
    EXPECT_EQ(table.entries[0].price, 2);
    // Name and price come from the second item and the offsets from the first, so one entry can be
    // made up of two items.
    EXPECT_EQ(table.entries[0].specialOffsets.size(), 2u) << "the first item's offsets stay";
    // The second file replaced the first; the missing third left it.
    EXPECT_EQ(table.entries[1].specialOffsets, (std::map<int, std::pair<int, int>>{{9, {3, 4}}}));
}

// Load must find the file good before it changes the table: a failure halfway would leave the game
// with part of a catalogue.
TEST(TreatInfoTable, ABadFileLeavesTheTableAsItWas)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    const std::string items = R"(<I id="0" name="New"/>)";
    struct Case
    {
        // Names the case in the trace and is also the file's name.
        const char* what;
        std::string text; // empty: no file
    };
    // The cap is 4096, so 4097 is the first amount refused. The last amount is too large for a
    // 32-bit int and must be refused as well, not cut down to a number that would pass.
    const Case cases[] = {
        {"missing", ""},
        {"unparsable", "<Catalogue><Header amount=\"1\">"},
        {"no header", "<Catalogue>text only</Catalogue>"},
        {"no amount", Catalogue(R"(path="P")", items)},
        {"amount 0", Catalogue(R"(amount="0")", items)},
        {"negative amount", Catalogue(R"(amount="-2")", items)},
        {"amount beyond the cap", Catalogue(R"(amount="4097")", items)},
        {"amount of many digits", Catalogue(R"(amount="99999999999999")", items)},
    };
    // The old table is read over a base, so that it has variant names to lose as well as entries.
    const TreatInfoTable layers = TwoLayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case, so that damage done by one file cannot show up under the
        // next.
        TreatInfoTable table;
        ASSERT_TRUE(Read(table,
                         Catalogue(R"(amount="2" path="Old" image="o" image_type="png")",
                                   R"(<I id="1" name="Old"/>)"),
                         &layers));
        const std::string path = std::string("Resources/") + c.what + ".xml";
        if (!c.text.empty())
            root.Write(path, c.text);
        TestSupport::CapturedLog log;
        // No base is passed, so a reader that cleared the variants before it checked the file
        // would lose A and B here.
        EXPECT_FALSE(table.Load(nullptr, path));
        EXPECT_NE(log.Text().find(path), std::string::npos) << log.Text();
        ASSERT_EQ(table.entries.size(), 2u);
        EXPECT_EQ(table.entries[1].name, "Old");
        EXPECT_EQ(table.entries[1].imagePaths.size(), 2u);
        EXPECT_EQ(table.variantNames, (std::vector<std::string>{"A", "B"}));
    }

    // The cap itself is a catalogue.
    root.Write("Resources/cap.xml", Catalogue(R"(amount="4096")", items));
    TreatInfoTable table;
    EXPECT_TRUE(table.Load(nullptr, "Resources/cap.xml"));
    // The cap is inclusive, and one item is enough: the other 4095 entries stay unfilled.
    EXPECT_EQ(table.entries.size(), 4096u);
}

TEST(TreatInfoTable, ABadOffsetFileLeavesTheOffsets)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    root.CopyFixture("treats/Offsets.xml", "good.xml");
    // The text breaks off inside an element, after an id and a name that could already have been
    // taken in.
    root.Write("broken.xml", "<R><L><O id=\"4\" name=\"n\"");
    TreatInfo entry;
    // Called on the entry itself, the path is used from the working folder, with no catalogue
    // folder put before it.
    entry.LoadSpecialOffsets("good.xml");
    ASSERT_EQ(entry.specialOffsets.size(), 2u);
    entry.LoadSpecialOffsets("broken.xml");
    entry.LoadSpecialOffsets("absent.xml");
    EXPECT_EQ(entry.specialOffsets.size(), 2u);
    // A file without offsets empties them.
    root.Write("empty.xml", "<R/>");
    // Unlike the broken file this one parses, so its empty list is a valid answer and replaces the
    // two offsets.
    entry.LoadSpecialOffsets("empty.xml");
    EXPECT_TRUE(entry.specialOffsets.empty());
}

} // namespace
