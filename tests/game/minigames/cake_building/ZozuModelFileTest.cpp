// The readers of model cakes: the description of a parent element by name and the first
// description of a model file.
#include "game/app/ZozuElements.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace {

using Kite::ZozuElements;

// Checks how a cake description is picked by name from parsed XML or from a file, and what happens
// to the record passed in. A found description is appended to the record; a failed or fruitless
// search must leave it exactly as it was.
const std::string kFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/";

// The leading element shares a name with the first description but has another tag, so it must be
// skipped. The last two names differ only in case.
const char* const kTwoCakes =
    "<Model><Other name=\"First\"/>"
    "<ZozuDescription name=\"First\" time=\"45\"><Element type=\"OBJ_TYPE_DECOR\" id=\"1\"/>"
    "</ZozuDescription>"
    "<ZozuDescription name=\"Second\" time=\"30\"><Element type=\"OBJ_TYPE_FROST\" id=\"2\"/>"
    "<Element type=\"OBJ_TYPE_ZOZU\" id=\"3\"/></ZozuDescription>"
    "<ZozuDescription name=\"second\" time=\"20\"/></Model>";

// Holds values that no description here has, so comparing with a fresh one reveals any write to
// the record.
ZozuElements Untouched()
{
    ZozuElements cake;
    cake.name = "kept";
    cake.time = 99;
    cake.Add(3, 4, 5, 6, 2.0f);
    return cake;
}

// The expected name, time and part count together identify which description was taken.
struct FindCase
{
    const char* name;
    std::string wanted;
    std::string foundName;
    int foundTime;
    size_t foundParts;
};

TEST(ZozuModelFile, ADescriptionIsFoundByItsExactName)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(kTwoCakes), tinyxml2::XML_SUCCESS);
    const FindCase cases[] = {
        {"an empty name takes the first description", "", "First", 45, 1},
        {"a name takes the first that carries it", "Second", "Second", 30, 2},
        {"names compare case by case", "second", "second", 20, 0},
    };
    for (const FindCase& find : cases) {
        SCOPED_TRACE(find.name);
        ZozuElements cake;
        EXPECT_TRUE(Kite::FindZozuDescription(cake, document.RootElement(), find.wanted));
        EXPECT_EQ(cake.name, find.foundName);
        EXPECT_EQ(cake.time, find.foundTime);
        EXPECT_EQ(cake.elements.size(), find.foundParts);
    }
}

TEST(ZozuModelFile, NoMatchAnswersTrueAndLeavesTheRecordAndNoParentAnswersFalse)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(kTwoCakes), tinyxml2::XML_SUCCESS);
    ZozuElements cake = Untouched();
    // Finding nothing is not a failure: the answer is true, and only the unchanged record tells
    // the caller.
    EXPECT_TRUE(Kite::FindZozuDescription(cake, document.RootElement(), "Third"));
    EXPECT_EQ(cake, Untouched());

    EXPECT_FALSE(Kite::FindZozuDescription(cake, nullptr, ""));
    EXPECT_EQ(cake, Untouched());
}

TEST(ZozuModelFile, AModelFileWithADeclarationAndACommentGivesItsFirstDescription)
{
    ZozuElements cake;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(cake, kFixtures + "model.xml", ""));
    EXPECT_EQ(cake.name, "First");
    EXPECT_EQ(cake.time, 45);
    EXPECT_EQ(cake.width, 330);
    EXPECT_EQ(cake.height, 360);
    ASSERT_EQ(cake.elements.size(), 2u);
    // The fields run type, id, x, y and one more factor.
    EXPECT_EQ(cake.elements[1], (Kite::ZozuElement{1, 2, 0, 0, 1.0f}));

    ZozuElements second;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(second, kFixtures + "model.xml", "Second"));
    ASSERT_EQ(second.elements.size(), 3u);
    EXPECT_EQ(second.elements[1], (Kite::ZozuElement{3, 4, 10, 20, 0.5f}));
}

TEST(ZozuModelFile, LoadingAppendsToWhatTheRecordHolds)
{
    ZozuElements cake;
    // One part is there beforehand and the first description brings two, so three are expected
    // with the old one still in front.
    cake.Add(0, 7, 0, 0, 1.0f);
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(cake, kFixtures + "model.xml", ""));
    ASSERT_EQ(cake.elements.size(), 3u);
    EXPECT_EQ(cake.elements[0].id, 7);
}

TEST(ZozuModelFile, AFileThatDoesNotLoadAnswersFalseWithTheRecordUnchanged)
{
    const std::string broken[] = {
        kFixtures + "missing.xml",
        kFixtures + "broken/FrostInfo.xml",
        "../outside.xml",
    };
    for (const std::string& path : broken) {
        SCOPED_TRACE(path);
        // Made afresh for each path, so a change made by one failure cannot carry over into the
        // next.
        ZozuElements cake = Untouched();
        EXPECT_FALSE(Kite::LoadZozuDescriptionFile(cake, path, ""));
        EXPECT_EQ(cake, Untouched());
    }
}

} // namespace
