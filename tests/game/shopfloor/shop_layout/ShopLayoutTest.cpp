// The shop layout reader of a scene: bands, paths, work spots, default machines, the hint
// anchors and the tutorial's hints, from small layouts written for each case and from the
// fixtures of tests/fixtures/scene.
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/DamagedDataFile.h"
#include "tests/support/PlacementFields.h"
#include "tests/support/TempFolder.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/TextManager.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::Scene;

// The path ends with a separator, so a test appends the bare folder name.
const std::string kFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/scene/";

// One node and one spot, wrapped around the elements a case gives.
std::string Layout(const std::string& body, const std::string& rootAttributes = "")
{
    return "<?xml version=\"1.0\"?><Layout " + rootAttributes + ">" + body + "</Layout>";
}

// A single node at (1, 2) without edges, which gives the spots' nearest="0" a node to name.
const std::string kOneNode =
    "<Paths nodes=\"1\"><Node id=\"0\" x=\"1\" y=\"2\" path=\"\"/></Paths>";

// The amount sets how many spots the scene holds, whatever the entries list. With the default 6
// the ids 0 to 5 are valid, and a spot without an entry keeps its default values.
std::string Spots(const std::string& entries, int amount = 6)
{
    return "<WorkSpots amount=\"" + std::to_string(amount) + "\">" + entries + "</WorkSpots>";
}

// Returns the lowest y of each band in the list's own order. Nothing is sorted here, so the tests
// can check that order too.
std::vector<int> Thresholds(const Dulcetta3HelperLib::LayeredDrawList& list)
{
    std::vector<int> thresholds;
    for (const Dulcetta3HelperLib::LayerBand& band : list.GetBands())
        thresholds.push_back(band.mMinY);
    return thresholds;
}

class ShopLayout : public ::testing::Test
{
protected:
    // Writes the layout as the folder's "Layout.xml" and reads it into the scene.
    bool Read(const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scene reads it.
        std::ofstream(mFolder.File("Layout.xml")) << text;
        // The temporary folder's path ends with a separator, which is cut off here because the
        // reader is normally given a folder without one.
        return mScene.LoadLayout(&mDrawList, mFolder.Path().substr(0, mFolder.Path().size() - 1));
    }

    TestSupport::TempFolder mFolder;
    Scene mScene;
    Dulcetta3HelperLib::LayeredDrawList mDrawList;
};

struct LayoutCase
{
    const char* name;
    std::string text;
    // The expected result of LoadLayout. A case that fails to load has no check function.
    bool loads;
    std::function<void(const Scene&, const Dulcetta3HelperLib::LayeredDrawList&)> check;
};

TEST_F(ShopLayout, ReadsEachCaseAsTheFileSays)
{
    // Band 0 starts at y 0 and band 1 at y 300, so a spot at y 350 belongs to band 1.
    const std::string bands0And300 =
        "<Layers amount=\"2\"><Layer id=\"0\" val=\"0\"/><Layer id=\"1\" val=\"300\"/></Layers>";
    const std::vector<LayoutCase> cases = {
        {"no type leaves the double queue off", Layout(kOneNode + Spots("")), true,
         [](const Scene& scene, const auto&) { EXPECT_FALSE(scene.mDoubleQueue); }},
        {"band entries out of range or below 0 are skipped, the rest kept in file order",
         Layout("<Layers amount=\"3\"><Layer id=\"0\" val=\"0\"/><Layer id=\"1\" val=\"300\"/>"
                "<Layer id=\"5\" val=\"400\"/><Layer id=\"2\" val=\"-1\"/></Layers>" +
                kOneNode),
         true,
         [](const Scene&, const auto& list) {
             // With an amount of 3 the ids run from 0 to 2. Id 5 is out of range and the value -1
             // is below 0, which leaves 0 and 300.
             EXPECT_EQ(Thresholds(list), (std::vector<int>{0, 300}));
         }},
        {"a path to a node beyond the count is dropped, and edges run as written",
         Layout("<Paths nodes=\"3\"><Node id=\"0\" x=\"0\" y=\"0\" path=\"1,2,99\"/>"
                "<Node id=\"1\" x=\"50\" y=\"0\" path=\"2\"/><Node id=\"2\" x=\"90\" y=\"0\"/>"
                "</Paths>"),
         true,
         [](const Scene& scene, const auto&) {
             // Row 0 comes from the path "1,2,99": nodes 1 and 2 are set and 99 is dropped without
             // failing the load. Edges run one way: node 1 lists only 2, so its row has no way
             // back to 0. Node 2 has no path attribute at all, which is accepted.
             ASSERT_EQ(scene.mPathAdjacency.size(), 3u);
             EXPECT_EQ(scene.mPathAdjacency[0], (std::vector<int>{0, 1, 1}));
             EXPECT_EQ(scene.mPathAdjacency[1], (std::vector<int>{0, 0, 1}));
             EXPECT_EQ(scene.mPathNodes[1], Kite::Point(50, 0));
             EXPECT_EQ(scene.mPathNetwork.mNodeCount, 3);
             // The radius is kept squared: 40000 is 200 times 200.
             EXPECT_EQ(scene.mPathNetwork.mSnapRadiusSquared, 40000);
         }},
        {"a node id equal to the count fails the load",
         Layout("<Paths nodes=\"3\"><Node id=\"3\" x=\"0\" y=\"0\" path=\"1\"/></Paths>"), false,
         nullptr},
        {"band -1 takes the band of the spot's y, bands read first wherever they stand",
         Layout(
             Spots(
                 "<Spot id=\"2\" layer=\"-1\" x=\"10\" y=\"350\" nearest=\"0\" allow=\"oven\"/>") +
             bands0And300 + kOneNode),
         true,
         [](const Scene& scene, const auto&) {
             // The spot is written before the bands in this file and still finds its band: y 350
             // lies at or above the threshold 300, which gives 1 in place of -1.
             ASSERT_EQ(scene.mWorkSpots.size(), 6u);
             EXPECT_EQ(scene.mWorkSpots[2].layer, 1);
             EXPECT_EQ(scene.mWorkSpots[0].layer, -1) << "a spot the file does not list";
         }},
        {"a second point needs both x1 and y1",
         Layout(kOneNode + Spots("<Spot id=\"1\" layer=\"0\" x=\"10\" y=\"20\" x1=\"99\" "
                                 "nearest=\"0\" allow=\"order\" flip=\"True\"/>"
                                 "<Spot id=\"3\" layer=\"0\" x=\"10\" y=\"20\" x1=\"30\" y1=\"40\" "
                                 "nearest=\"0\" allow=\"order\" flip=\"true\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // Without y1 the given x1 of 99 is ignored too, and the second point falls back to
             // the spot's own 10 and 20. Half a point is never mixed with the other half of the
             // first one.
             EXPECT_EQ(scene.mWorkSpots[1].x1, 10);
             EXPECT_EQ(scene.mWorkSpots[1].y1, 20);
             // Only the lower-case "true" sets the flag. "True" reads as false.
             EXPECT_FALSE(scene.mWorkSpots[1].flip);
             EXPECT_EQ(scene.mWorkSpots[3].x1, 30);
             EXPECT_EQ(scene.mWorkSpots[3].y1, 40);
             EXPECT_TRUE(scene.mWorkSpots[3].flip);
         }},
        {"allow splits at comma, full stop and space, and knows only its exact names",
         Layout(
             kOneNode +
             Spots(
                 "<Spot id=\"0\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0;1\" allow=\"customer, "
                 "money\"/>"
                 "<Spot id=\"1\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven.froster\"/>"
                 "<Spot id=\"2\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"Oven\"/>"
                 "<Spot id=\"3\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven;tv\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // "customer, money" gives the kinds 14 and 16. The comma and the space after it both
             // split, and the empty piece between them adds no kind.
             EXPECT_EQ(scene.mWorkSpots[0].GetAllowedKinds(), (std::vector<int>{14, 16}));
             // The nearest list splits at the semicolon, which the allow list does not.
             EXPECT_EQ(scene.mWorkSpots[0].GetNearest(), (std::vector<int>{0, 1}));
             EXPECT_EQ(scene.mWorkSpots[1].GetAllowedKinds(), (std::vector<int>{0, 1}));
             EXPECT_TRUE(scene.mWorkSpots[2].GetAllowedKinds().empty());
             // As the semicolon does not split here, "oven;tv" is one unknown name, and the spot
             // allows neither of the two.
             EXPECT_TRUE(scene.mWorkSpots[3].GetAllowedKinds().empty());
         }},
        {"a default machine needs all three attributes and its exact kind name",
         Layout(
             kOneNode +
             Spots("<Spot id=\"4\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven\" "
                   "deftype=\"oven\" defid=\"2\" defstep=\"1\"/>"
                   "<Spot id=\"5\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven\" "
                   "deftype=\"Oven\" defid=\"2\" defstep=\"1\"/>"
                   "<Spot id=\"1\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven\" "
                   "deftype=\"oven\" defid=\"2\"/>"
                   "<Spot id=\"2\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"orderPhone\" "
                   "deftype=\"orderPhone\" defid=\"0\" defstep=\"0\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // Four spots give three machines, in file order: spots 4, 5 and 2. Spot 1 has no
             // defstep and adds none.
             ASSERT_EQ(scene.mEquipmentPlacements.size(), 3u);
             // The step stands before the descriptor in a placement, so defid 2 and defstep 1
             // become 1, 2, followed by the spot's id 4 as the bind point.
             EXPECT_EQ(TestSupport::PlacementFields(scene.mEquipmentPlacements[0]),
                       TestSupport::PlacementFields({"EQUIPMENT_OVEN", 1, 2, 4}));
             // A kind name that is not known exactly still adds a placement, but with the type
             // "EQUIPMENT_NULL". Code that walks the list must expect such entries.
             EXPECT_EQ(TestSupport::PlacementFields(scene.mEquipmentPlacements[1]),
                       TestSupport::PlacementFields({"EQUIPMENT_NULL", 1, 2, 5}));
             EXPECT_EQ(scene.mEquipmentPlacements[2].type, "EQUIPMENT_NULL");
         }},
        {"a later entry of the same id replaces the spot",
         Layout(kOneNode +
                Spots("<Spot id=\"1\" layer=\"0\" x=\"5\" y=\"5\" nearest=\"0\" allow=\"oven\"/>"
                      "<!-- a comment among the spots -->"
                      "<Spot id=\"1\" layer=\"0\" x=\"7\" y=\"8\" nearest=\"0\" allow=\"tv\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // The second entry wins as a whole: position and allowed kinds both come from it, and
             // the oven of the first is gone. The XML comment between the two is passed over.
             EXPECT_EQ(scene.mWorkSpots[1].x, 7);
             EXPECT_EQ(scene.mWorkSpots[1].GetAllowedKinds(), (std::vector<int>{4}));
         }},
        {"a missing paths element leaves an empty network",
         Layout(Spots("<Spot id=\"0\" layer=\"0\" x=\"0\" y=\"0\" nearest=\"0\" allow=\"oven\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // The spot names node 0, which does not exist here, and the layout loads all the
             // same. Without a start element the heroine's node is -1.
             EXPECT_TRUE(scene.mPathNodes.empty());
             EXPECT_EQ(scene.mPathNetwork.mNodeCount, 0);
             EXPECT_EQ(scene.mDefaultHeroineNode, -1);
         }},
        {"the sugar-rush anchor keeps its direction whatever follows it",
         Layout(kOneNode +
                Spots("<Spot id=\"0\" layer=\"0\" x=\"400\" y=\"360\" x1=\"380\" y1=\"540\" "
                      "nearest=\"3\" allow=\"ShugarRushInfo\"/>"
                      "<Spot id=\"1\" layer=\"0\" x=\"620\" y=\"420\" nearest=\"0\" "
                      "allow=\"SpecialCustomerInfo\"/>"
                      "<Spot id=\"2\" layer=\"0\" x=\"9\" y=\"9\" nearest=\"7\" "
                      "allow=\"ShugarRushInfo,oven\"/>")),
         true,
         [](const Scene& scene, const auto&) {
             // The anchor is written as a spot: x and y place the hint, x1 and y1 its arrow, and
             // nearest is read as the arrow's direction.
             EXPECT_EQ(scene.mSugarRushHintPoint, Kite::Point(400, 360));
             EXPECT_EQ(scene.mSugarRushArrowPoint, Kite::Point(380, 540));
             EXPECT_EQ(scene.mSugarRushArrowDirection, 3);
             EXPECT_EQ(scene.mSpecialCustomerHintPoint, Kite::Point(620, 420));
             // A spot that is only an anchor accepts no machine. The third spot names the anchor
             // together with an oven: it counts as an oven spot and leaves the point (400, 360)
             // and the direction 3 as they were, not (9, 9) and 7.
             EXPECT_TRUE(scene.mWorkSpots[0].GetAllowedKinds().empty());
             EXPECT_EQ(scene.mWorkSpots[2].GetAllowedKinds(), (std::vector<int>{0}));
         }},
        {"the heroine's start node and shoes",
         Layout(kOneNode + "<DefaultTamselPoint index=\"4\"/><DefaultTamselShoes index=\"258\"/>"),
         true,
         [](const Scene& scene, const auto&) {
             EXPECT_EQ(scene.mDefaultHeroineNode, 4);
             // The shoes index is kept in 8 bits, so 258 becomes 258 - 256 = 2.
             EXPECT_EQ(scene.mLayoutShoesIndex, 2);
         }},
    };
    for (const LayoutCase& layoutCase : cases) {
        SCOPED_TRACE(layoutCase.name);
        // Each case reads into a scene and a draw list of its own, not the fixture's, so no spots
        // or bands carry over from the case before.
        Scene scene;
        Dulcetta3HelperLib::LayeredDrawList list;
        std::ofstream(mFolder.File("Layout.xml"), std::ios::trunc) << layoutCase.text;
        const std::string folder = mFolder.Path().substr(0, mFolder.Path().size() - 1);
        EXPECT_EQ(scene.LoadLayout(&list, folder), layoutCase.loads);
        // An empty std::function must not be called, as it would throw. An ASSERT inside a check
        // leaves only that function, so the remaining cases still run.
        if (layoutCase.check)
            layoutCase.check(scene, list);
    }
}

TEST_F(ShopLayout, TheDoubleQueueTypeSetsItsFlag)
{
    EXPECT_TRUE(mScene.LoadLayout(&mDrawList, kFixtures + "double_queue"));
    EXPECT_TRUE(mScene.mDoubleQueue);
}

TEST_F(ShopLayout, CountsBeyondTheLimitsFailWithALineNamingTheFile)
{
    {
        // The block ends this capture before the next one starts, so each failure is looked for in
        // its own log.
        TestSupport::CapturedLog log;
        EXPECT_FALSE(mScene.LoadLayout(&mDrawList, kFixtures + "many_nodes"));
        EXPECT_NE(log.Text().find("many_nodes/Layout.xml"), std::string::npos) << log.Text();
        EXPECT_TRUE(mScene.mPathNodes.empty());
    }
    TestSupport::CapturedLog log;
    // The limit itself is allowed: 1025 spots fail and 1024 load. The same scene reads the good
    // layout after two failed ones, so a failure does not block a later load.
    EXPECT_FALSE(Read(Layout(kOneNode + Spots("", 1025))));
    EXPECT_NE(log.Text().find("Layout.xml"), std::string::npos) << log.Text();
    EXPECT_TRUE(mScene.mWorkSpots.empty());
    EXPECT_TRUE(Read(Layout(kOneNode + Spots("", 1024))));
    EXPECT_EQ(mScene.mWorkSpots.size(), 1024u);
}

// The serving and boxing games name their layout's folder with its final separator: a
// damaged layout is named in the log by its own path, not one with a doubled separator.
TEST_F(ShopLayout, AMiniGameLayoutCutShortIsNamedByItsPath)
{
    for (const char* folder :
         {"Resources/Screens/MiniGames/Roruz-e-Veda/", "Resources/Screens/MiniGames/VuzevOdado/"}) {
        SCOPED_TRACE(folder);
        // Without its closing tag the layout is no longer well-formed XML, so the parser itself
        // reports the error and its line.
        const TestSupport::DamagedDataFile damaged(std::string(folder) + "Layout.xml", "</Layout>",
                                                   "");
        // The cut goes one past the last slash, so the folder keeps its final separator, unlike
        // the folders in the tests above.
        const std::string copy = damaged.Path().substr(0, damaged.Path().rfind('/') + 1);
        TestSupport::CapturedLog log;
        EXPECT_FALSE(mScene.LoadLayout(&mDrawList, copy));
        // The text must match from "XML file " through the path to ", line ". A doubled separator
        // would make the count 0, and a failure logged twice would make it 2.
        EXPECT_EQ(
            TestSupport::CountOccurrences(log.Text(), "XML file " + damaged.Path() + ", line "), 1u)
            << log.Text();
        EXPECT_NE(log.Text().find("not well-formed"), std::string::npos) << log.Text();
    }
}

TEST_F(ShopLayout, AMissingFileChangesNothing)
{
    // Two spots are put in beforehand as a marker: a load that cleared the scene before finding
    // the file missing would lose them.
    mScene.mWorkSpots.resize(2);
    EXPECT_FALSE(mScene.LoadLayout(&mDrawList, kFixtures + "no_such_folder"));
    EXPECT_EQ(mScene.mWorkSpots.size(), 2u);
}

// The new band goes to the end of the list, even when its threshold 100 is below the 300 before
// it. Its id is 0, not its place in the list.
TEST_F(ShopLayout, PushIdPairAppendsUnsorted)
{
    Kite::PushIdPair(&mDrawList, 300);
    Kite::PushIdPair(&mDrawList, 100);
    EXPECT_EQ(Thresholds(mDrawList), (std::vector<int>{300, 100}));
    EXPECT_EQ(mDrawList.GetBands()[1].mId, 0);
}

// The tutorial screen's hints: the first of an id stays (ids kept in 8 bits), pictures are
// already loaded ones, the named arrow wins over every hint's own, and a two-number colour
// and an unknown font give the defaults.
class TutorialHints : public ShopLayout
{
protected:
    void SetUp() override
    {
        // The texts and both pictures must be there before a test reads the layout, because the
        // hints look them up while they are read.
        Kite::TextManager::Instance()->LoadText((kFixtures + "tutorial_hints/Texts.xml").c_str());
        mScene.mTutorial = true;
        Kite::ImageManager* images = Kite::ImageManager::Instance();
        mPicture = images->LoadImage("hint/picture.png", "HINT_PICTURE", false);
        mArrow = images->LoadImage("hint/arrow.png", "HINT_ARROW", false);
    }

    // As a member, the loader exists before SetUp runs, so the two pictures made there already go
    // through it.
    TestSupport::CountingImageLoader mLoader;
    Kite::MemoryImage* mPicture = nullptr;
    Kite::MemoryImage* mArrow = nullptr;
};

TEST_F(TutorialHints, TheFirstHintOfAnIdStays)
{
    ASSERT_TRUE(mScene.LoadLayout(&mDrawList, kFixtures + "tutorial_hints"));
    // A single entry under key 3 is left. With ids cut to 8 bits, 259 would fall on the same key,
    // as 259 - 256 = 3.
    ASSERT_EQ(mScene.mTutorialHints.size(), 1u);
    const Kite::TutorialHint& hint = *mScene.mTutorialHints.at(3);
    // The pointers are compared, not the contents: the hint must hold the very pictures loaded in
    // SetUp.
    EXPECT_EQ(hint.picture, mPicture);
    EXPECT_EQ(hint.arrowPicture, mArrow);
    EXPECT_EQ(hint.text, "Click the oven");
    EXPECT_EQ(hint.w, 30);
    EXPECT_EQ(hint.textH, 41);
    EXPECT_EQ(hint.arrowY, 6);
    EXPECT_EQ(hint.arrowDirection, 2);
    // These are the defaults for a colour or font that cannot be used: opaque white and the
    // 16-point Georgia.
    EXPECT_EQ(mScene.mTutorialTextColor, Kite::Color(255, 255, 255, 255));
    EXPECT_EQ(mScene.mTutorialFont, Kite::GetFontByName("FONT_GEORGIA16"));
}

TEST_F(TutorialHints, TheNamedArrowOverridesEveryHint)
{
    Kite::MemoryImage* named =
        Kite::ImageManager::Instance()->LoadImage("hint/named.png", "", false);
    auto arrow = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    arrow->AddImage(named);
    // The arrow must be among the scene's named objects before the layout is read. The same
    // fixture gives HINT_ARROW in the test above, so the change comes from this object alone.
    mScene.mNamedObjects["ID_IMAGE_TUTORIAL_ARROW"] = std::move(arrow);
    ASSERT_TRUE(mScene.LoadLayout(&mDrawList, kFixtures + "tutorial_hints"));
    EXPECT_EQ(mScene.mTutorialHints.at(3)->arrowPicture, named);
}

TEST_F(TutorialHints, WithoutTheTutorialFlagNoHintIsRead)
{
    // The flag that SetUp switched on is taken back, so the hint in the file is well formed but
    // passed over, and the load still succeeds.
    mScene.mTutorial = false;
    std::ofstream(mFolder.File("Layout.xml"))
        << Layout(kOneNode + "<TutorialInfo><Hint id=\"1\"/></TutorialInfo>");
    EXPECT_TRUE(mScene.LoadLayout(&mDrawList, mFolder.Path()));
    EXPECT_TRUE(mScene.mTutorialHints.empty());
    // Called directly without an element, the hint reader reports failure through its result and
    // does not crash.
    EXPECT_FALSE(mScene.LoadTutorialInfo(nullptr));
}

} // namespace
