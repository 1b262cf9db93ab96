// The local high-score tables as the save carries them, and the cake descriptions of a
// profile's wedding cakes.
#include "game/app/HSDB.h"
#include "game/app/LocalDate.h"
#include "game/app/ZozuElements.h"
#include "tests/support/HighScoreNames.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cfloat>

namespace {

using TestSupport::HighScoreNames;

// Loading sorts from the highest score down and is stable. The file gives a 5, b 9, c 5 and a
// nameless 9, so the table reads b, nameless, a, c.
TEST(LocalTables, ReadingSortsByScoreKeepingEqualScoresInFileOrder)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(
                  "<HighScores><CopyZozu>"
                  "<Score playerName=\"a\" scores=\"5\"/><Score playerName=\"b\" scores=\"9\"/>"
                  "<Score playerName=\"c\" scores=\"5\" day=\"3\"/><Score scores=\"9\"/>"
                  "</CopyZozu></HighScores>"),
              tinyxml2::XML_SUCCESS);
    Kite::HSDB scores;
    // This score goes into table 0, for which the document has no element, to show that loading
    // replaces only the tables it finds.
    scores.AddScore("kept", 1, 0, 0);
    ASSERT_TRUE(scores.LoadLocalTables(document.RootElement()));
    EXPECT_EQ(HighScoreNames(scores.GetLocalTable(1)),
              (std::vector<std::string>{"b", "", "a", "c"}));
    EXPECT_EQ(scores.GetLocalTable(1)[3]->day, 3);
    EXPECT_EQ(scores.GetLocalTable(1)[2]->year, 2008) << "absent: the default date";
    EXPECT_EQ(HighScoreNames(scores.GetLocalTable(0)), (std::vector<std::string>{"kept"}))
        << "a table without its element stays";
    EXPECT_TRUE(scores.GetLocalTable(4).empty());
}

TEST(LocalTables, ANewScoreGoesAboveEqualOnesAndATableHoldsNinetyNine)
{
    // The date source is shared by the whole process, so the test pins it here and has to put it
    // back at the end. The fields are day, month, year.
    Kite::SetLocalDateSourceForTesting([] { return Kite::LocalDate{2, 3, 2027}; });
    Kite::HSDB scores;
    // Twelve scores of each value from 0 to 9 go in, and p119 is the last of the nines. With "new"
    // that makes 121, so the 22 lowest drop out.
    for (int i = 0; i < 120; ++i)
        scores.AddScore("p" + std::to_string(i), i % 10, 2, 0);
    scores.AddScore("new", 9, 2, 0);
    // There is no table 4: the score has to vanish rather than land in table 2, where it would
    // take the top place.
    scores.AddScore("outside", 9, 4, 0);
    const Kite::HighScoreTable& table = scores.GetLocalTable(2);
    ASSERT_EQ(table.size(), 99u);
    EXPECT_EQ(table[0]->playerName, "new");
    EXPECT_EQ(table[0]->month, 3);
    EXPECT_EQ(table[1]->playerName, "p119");
    // The result is a position counted from 0, and -1 means no match. The last argument takes part
    // in the search: with 1 or 2 the same score is not found.
    EXPECT_EQ(scores.FindScore("new", 9, 2, 0), 0);
    EXPECT_EQ(scores.FindScore("new", 9, 2, 1), -1);
    EXPECT_EQ(scores.FindScore("new", 9, 2, 2), -1);
    Kite::SetLocalDateSourceForTesting(nullptr);
}

TEST(ZozuDescription, AScaleBeyondTheFloatRangeReadsAsTheLargestFloat)
{
    // 1e300 fits a double but not a float, and the reader clamps it to the float limit with its
    // sign kept. The XML comment is skipped while the unknown X element still counts, which makes
    // three elements.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<WeddingZozu><ZozuDescription time=\"0\">"
                             "<Element type=\"OBJ_TYPE_TROPHY\" id=\"4\" scale=\"1e300\"/>"
                             "<Element type=\"other\" scale=\"-1e300\"/><!-- c --><X/>"
                             "</ZozuDescription></WeddingZozu>"),
              tinyxml2::XML_SUCCESS);
    const std::vector<Kite::ZozuElementsPtr> cakes =
        Kite::ReadZozuDescriptions(document.RootElement());
    ASSERT_EQ(cakes.size(), 1u);
    const Kite::ZozuElements& cake = *cakes[0];
    EXPECT_EQ(cake.time, 0) << "a hand-written 0 stays";
    ASSERT_EQ(cake.elements.size(), 3u);
    EXPECT_EQ(cake.elements[0].type, 4);
    EXPECT_EQ(cake.elements[0].scale, FLT_MAX);
    EXPECT_EQ(cake.elements[1].type, 0);
    EXPECT_EQ(cake.elements[1].scale, -FLT_MAX);
    EXPECT_EQ(cake.elements[2].scale, 1.0f);
}

} // namespace
