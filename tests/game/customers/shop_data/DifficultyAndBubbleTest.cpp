/*
 * Checks the difficulty levels, the bubble layout and the joint load of the bubble's pictures and
 * layout. Difficulty tables pile up in a list that every successful load extends, while the layout
 * is one object that a successful load replaces and a failed one leaves alone. The manager is
 * shared by the tests, so the fixture empties both around each of them. BubbleResources extends
 * that fixture with a picture loader of its own in the image manager, and the element cases parse
 * text directly, with no file.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/WorkingDataFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::BubbleTemplate;
using Kite::CustomerDifficultyTable;
using Kite::CustomerManager;
using Kite::Point;

// The manager in a fresh data root, its difficulty tables and bubble template emptied.
class ShopDataFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.IsCurrent());
        Reset();
    }
    void TearDown() override { Reset(); }
    // Needed on both sides of a test: loading does not empty the difficulty list, so levels left
    // by one test would be found first by the next.
    void Reset()
    {
        mManager->mDifficultyTables.clear();
        mManager->mBubbleTemplate.reset();
    }

    TestSupport::WorkingDataFolder mRoot;
    CustomerManager* mManager = CustomerManager::Instance();
};

// Tips identify the tables better than ids do, since the fixture file has two levels with id 0.
std::vector<int> Tips(const CustomerManager::DifficultyList& tables)
{
    std::vector<int> tips;
    for (const auto& table : tables)
        tips.push_back(table->tip);
    return tips;
}

TEST_F(ShopDataFiles, DifficultyTablesAppendAndTheFirstMatchIsFound)
{
    // The data root is still empty, so a missing file answers false.
    EXPECT_FALSE(mManager->LoadDifficulty());
    mRoot.CopyFixture("shopdata/Difficulty.xml", CustomerManager::kDifficultyFile);
    ASSERT_TRUE(mManager->LoadDifficulty());
    EXPECT_EQ(Tips(mManager->mDifficultyTables), (std::vector<int>{5, 0, 7, 8, 9}));
    const CustomerDifficultyTable& full = *mManager->mDifficultyTables[0];
    EXPECT_EQ(full.id, 0);
    EXPECT_EQ(full.heartRate, 1);
    EXPECT_EQ(full.heartStart, -1);
    EXPECT_EQ(full.menu, 2);
    EXPECT_EQ(full.treatReaction, 3);
    EXPECT_EQ(full.drinkReaction, -2);
    EXPECT_EQ(full.tvReaction, 4);
    EXPECT_EQ(full.zozuLayers, 2);
    // A level without an id is level 0.
    EXPECT_EQ(mManager->mDifficultyTables[4]->id, 0);

    // A second load appends a second copy; every lookup finds the first match.
    ASSERT_TRUE(mManager->LoadDifficulty());
    // Five levels from each load. The second copy of level 2 is at index 7, but the lookup gives
    // the one at index 2.
    EXPECT_EQ(mManager->mDifficultyTables.size(), 10u);
    EXPECT_EQ(mManager->FindDifficulty(2), mManager->mDifficultyTables[2]);
    EXPECT_EQ(mManager->FindDifficulty(0), mManager->mDifficultyTables[0]);
    EXPECT_EQ(mManager->FindDifficulty(3), nullptr);
    CustomerDifficultyTable out;
    // A marker value that the successful lookup has to overwrite with 7; the failed one after it
    // must leave that 7 in place.
    out.tip = -5;
    ASSERT_TRUE(mManager->GetDifficulty(2, out));
    EXPECT_EQ(out.tip, 7);
    EXPECT_FALSE(mManager->GetDifficulty(-1, out));
    EXPECT_EQ(out.tip, 7);
}

// The comment between levels 0 and 1 is skipped, but the Note element ends the reading, so the
// level with tip 3 is missing from the list. The load still answers true and reports the stop in
// the log under the file's name.
TEST_F(ShopDataFiles, ACommentIsPassedOverAndAnotherElementEndsTheDifficultyLevels)
{
    mRoot.Write(CustomerManager::kDifficultyFile,
                "<D><Level id=\"0\" tip=\"1\"/><!-- hard --><Level id=\"1\" tip=\"2\"/>"
                "<Note/><Level id=\"2\" tip=\"3\"/></D>");
    TestSupport::CapturedLog log;
    ASSERT_TRUE(mManager->LoadDifficulty());
    EXPECT_EQ(Tips(mManager->mDifficultyTables), (std::vector<int>{1, 2}));
    EXPECT_NE(log.Text().find(CustomerManager::kDifficultyFile), std::string::npos) << log.Text();
}

TEST_F(ShopDataFiles, TheBubbleLayout)
{
    mRoot.CopyFixture("shopdata/BubbleTemplate.xml", CustomerManager::kBubbleTemplateFile);
    ASSERT_TRUE(mManager->LoadBubbleTemplates());
    // Fatal, because the pointer is dereferenced on the next line.
    ASSERT_NE(mManager->mBubbleTemplate, nullptr);
    const BubbleTemplate& bubble = *mManager->mBubbleTemplate;
    // Every heart in file order, the one after the other elements too.
    EXPECT_EQ(bubble.heartPositions,
              (std::vector<Point>{Point(10, 5), Point(24, 5), Point(38, 6)}));
    EXPECT_EQ(bubble.heartSizes, (std::vector<Point>{Point(12, 11), Point(13, 10), Point(14, 12)}));
    EXPECT_EQ(bubble.singleTreatPos, Point(30, 40));
    // Only the first two treats count.
    EXPECT_EQ(bubble.treatPos[0], Point(20, 35));
    EXPECT_EQ(bubble.treatPos[1], Point(45, 36));
    // A question without a menu.
    EXPECT_EQ(bubble.questionPos, Point(33, 22));
    // Not in the file, so it stays at zero; question and menu are read independently of each
    // other.
    EXPECT_EQ(bubble.menuPos, Point(0, 0));
    EXPECT_FLOAT_EQ(bubble.boxAnimationTime, 0.75f);
    EXPECT_EQ(bubble.boxBackWall, Point(4, 6));
    EXPECT_EQ(bubble.boxTreatPos, Point(8, 9));
    EXPECT_EQ(bubble.firstDrinkPos, Point(60, 44));
    EXPECT_EQ(bubble.singleRestrict, Point(90, 70));
    // The two defaults that are not zero.
    EXPECT_EQ(bubble.secondDrinkPos, Point(20, 0));
    // The order is x0, y0, x1, y1, as the case with both restrictions below shows, so the 50 is
    // x1.
    EXPECT_EQ(bubble.doubleRestrict, (std::array<int, 4>{0, 0, 50, 0}));
}

TEST(BubbleFile, ElementsAndTheirAttributes)
{
    const struct
    {
        const char* name;
        const char* children;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the layout as their argument.
        void (*expect)(const BubbleTemplate& bubble);
    } cases[] = {
        {"a menu without a question", "<Menu x=\"3\" y=\"4\"/>",
         [](const BubbleTemplate& b) {
             EXPECT_EQ(b.menuPos, Point(3, 4));
             EXPECT_EQ(b.questionPos, Point(0, 0));
         }},
        {"a fourth treat changes nothing",
         "<Treat x=\"1\" y=\"1\"/><Treat x=\"2\" y=\"2\"/><Treat x=\"3\" y=\"3\"/>"
         "<Treat x=\"4\" y=\"4\"/>",
         [](const BubbleTemplate& b) {
             // There are two slots for treats, filled in file order; the third and fourth elements
             // must not write past them.
             EXPECT_EQ(b.treatPos[0], Point(1, 1));
             EXPECT_EQ(b.treatPos[1], Point(2, 2));
         }},
        {"one treat", "<Treat x=\"5\" y=\"6\"/>",
         [](const BubbleTemplate& b) {
             EXPECT_EQ(b.treatPos[0], Point(5, 6));
             // A single treat fills the first slot and is not copied into the second.
             EXPECT_EQ(b.treatPos[1], Point(0, 0));
         }},
        {"both restrictions and the second drink",
         "<DoubleRestrict x0=\"1\" y0=\"2\" x1=\"3\" y1=\"4\"/><SecondDrinkPos x=\"-5\" y=\" 6\"/>",
         [](const BubbleTemplate& b) {
             EXPECT_EQ(b.doubleRestrict, (std::array<int, 4>{1, 2, 3, 4}));
             // The blank in " 6" is skipped and the minus sign kept.
             EXPECT_EQ(b.secondDrinkPos, Point(-5, 6));
         }},
        // A missing attribute of a present element reads as 0.
        {"missing attributes", "<SecondDrinkPos y=\"7\"/><DoubleRestrict x1=\"9\"/><Box/>",
         [](const BubbleTemplate& b) {
             // A present element replaces the default as a whole: x is 20 when the element is
             // absent, but 0 when the element is there without an x. The same goes for the 50 in
             // doubleRestrict, which an empty element would turn into 0.
             EXPECT_EQ(b.secondDrinkPos, Point(0, 7));
             EXPECT_EQ(b.doubleRestrict, (std::array<int, 4>{0, 0, 9, 0}));
             EXPECT_FLOAT_EQ(b.boxAnimationTime, 0.0f);
         }},
        // Wall and treat count only inside the box.
        {"a wall outside the box", "<BackWall x=\"1\" y=\"1\"/><Box><TreatPos x=\"2\"/></Box>",
         [](const BubbleTemplate& b) {
             // The same element name is ignored directly under the root. The treat position inside
             // the box is taken, with its missing y read as 0.
             EXPECT_EQ(b.boxBackWall, Point(0, 0));
             EXPECT_EQ(b.boxTreatPos, Point(2, 0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = std::string("<Bubble>") + c.children + "</Bubble>";
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS);
        // Declared inside the loop, so each case starts from the defaults and not from the values
        // of the case before.
        BubbleTemplate bubble;
        CustomerManager::ReadBubbleDocument(document, bubble);
        c.expect(bubble);
    }
}

TEST_F(ShopDataFiles, ABubbleFileThatFailsKeepsTheCurrentLayout)
{
    mRoot.Write(CustomerManager::kBubbleTemplateFile, "<Bubble><Menu x=\"1\" y=\"2\"/></Bubble>");
    ASSERT_TRUE(mManager->LoadBubbleTemplates());
    // Holding a second reference keeps the first layout alive after the manager drops it, so its
    // address cannot be used again and the pointer comparisons below mean what they say.
    const std::shared_ptr<BubbleTemplate> first = mManager->mBubbleTemplate;
    ASSERT_NE(first, nullptr);

    // Neither element is closed, so parsing fails before there is a layout to install.
    mRoot.Write(CustomerManager::kBubbleTemplateFile, "<Bubble><Menu x=\"1\" y=\"2\">");
    EXPECT_FALSE(mManager->LoadBubbleTemplates());
    EXPECT_EQ(mManager->mBubbleTemplate, first);

    // Every load that works makes a new one.
    mRoot.Write(CustomerManager::kBubbleTemplateFile, "<Bubble><Menu x=\"5\" y=\"6\"/></Bubble>");
    ASSERT_TRUE(mManager->LoadBubbleTemplates());
    EXPECT_NE(mManager->mBubbleTemplate, first);
    EXPECT_EQ(mManager->mBubbleTemplate->menuPos, Point(5, 6));
    // The old object is not written to, so code that still holds it keeps seeing the values it was
    // given.
    EXPECT_EQ(first->menuPos, Point(1, 2));
}

// The bubble resources with a loader that answers a small picture for any path.
class BubbleResources : public ShopDataFiles
{
protected:
    void SetUp() override
    {
        // The base goes first, since it checks the data root and empties the manager.
        ShopDataFiles::SetUp();
        mImages->ClearImages();
        // Pictures named in the lists need no files this way: the lists are read from disk, but
        // each path is answered with an image made in memory.
        mImages->SetImageLoader([](const std::string& path) {
            auto* image = new Kite::MemoryImage();
            // Sixteen values, one per pixel, to match the width and height of 4 passed below.
            const std::vector<uint32_t> bits(4 * 4, 0xFF336699u);
            image->SetBits(bits.data(), 4, 4, true);
            image->mFilePath = path;
            return image;
        });
    }
    // Undoes SetUp in reverse. The image manager is shared as well, so a loader or pictures left
    // behind would reach later tests.
    void TearDown() override
    {
        mImages->SetImageLoader(nullptr);
        mImages->ClearImages();
        ShopDataFiles::TearDown();
    }
    // The part of a path after its last slash names the fixture to copy, and the full path says
    // where it goes. Each path must therefore contain a slash, as strrchr returns null without
    // one.
    void LayOut(const std::vector<const char*>& files)
    {
        for (const char* file : files)
            mRoot.CopyFixture(std::string("shopdata/") + (std::strrchr(file, '/') + 1), file);
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
};

TEST_F(BubbleResources, AllThreeLoad)
{
    // The two picture lists and the layout are separate files, and the load succeeds when all
    // three are there.
    LayOut({CustomerManager::kBubbleImageList, CustomerManager::kAwayImageList,
            CustomerManager::kBubbleTemplateFile});
    ASSERT_TRUE(mManager->LoadBubbleResources());
    EXPECT_NE(mImages->FindImage("BUBBLE_SINGLE"), nullptr);
    EXPECT_NE(mImages->FindImage("AWAY_HAPPY"), nullptr);
    EXPECT_NE(mImages->FindImage("AWAY_ANGRY"), nullptr);
    ASSERT_NE(mManager->mBubbleTemplate, nullptr);
    EXPECT_EQ(mManager->mBubbleTemplate->heartPositions.size(), 3u);
}

// Shows the order of the steps by taking one file away at a time. With the bubble picture list
// missing, neither the away pictures nor the layout is loaded, although their files are present.
// With just the layout missing, both lists have been read by the time the load fails.
TEST_F(BubbleResources, TheFirstFailureStopsTheRest)
{
    LayOut({CustomerManager::kAwayImageList, CustomerManager::kBubbleTemplateFile});
    EXPECT_FALSE(mManager->LoadBubbleResources());
    EXPECT_EQ(mImages->FindImage("AWAY_HAPPY"), nullptr);
    EXPECT_EQ(mManager->mBubbleTemplate, nullptr);

    // The pictures there, the layout missing.
    std::filesystem::remove(CustomerManager::kBubbleTemplateFile);
    LayOut({CustomerManager::kBubbleImageList});
    EXPECT_FALSE(mManager->LoadBubbleResources());
    // A failure does not undo the earlier steps: the pictures stay registered although the load as
    // a whole answered false.
    EXPECT_NE(mImages->FindImage("AWAY_HAPPY"), nullptr);
    EXPECT_EQ(mManager->mBubbleTemplate, nullptr);
}

} // namespace
