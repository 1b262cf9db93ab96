// The special treat table and the comma lists of the machines' pictures.
#include "tests/game/shopfloor/equipment_templates/TemplateFixture.h"

#include "game/toolkit/TextUtils.h"

#include <string>
#include <vector>

namespace EquipmentTemplatesTest {
namespace {

// Looks up treats with and without an entry for the level. Where nothing applies the treat's own
// id comes back: 100 on level 4 stays 100, and 5, which has no map, stays 5. Without an entry for
// level 0, even level 2003 gives 100.
TEST_F(TemplateFixture, ASpecialTreatIdMapsToTheLevelsTreat)
{
    ReadTemplates("<T><Special id='100'><Level id='3' treatid='7'/></Special></T>");
    struct Case
    {
        int treatId;
        int levelId;
        int expected;
    };
    const Case withoutLevelZero[] = {{100, 3, 7}, {100, 4, 100}, {100, 2003, 100}, {5, 3, 5}};
    for (const Case& c : withoutLevelZero)
        EXPECT_EQ(mManager->GetSpecialTreatId(c.treatId, c.levelId), c.expected)
            << c.treatId << " on " << c.levelId;

    // The expansion packs' levels, from 2000 on, take level 0's entry.
    ReadTemplates("<T><Special id='100'><Level id='3' treatid='7'/><Level id='0' treatid='2'/>"
                  "</Special></T>");
    // 1999 and 2000 lie on either side of the border: the first finds no entry and stays 100, the
    // second takes level 0's treat 2.
    const Case withLevelZero[] = {{100, 2003, 2}, {100, 2000, 2}, {100, 1999, 100}, {100, 0, 2}};
    for (const Case& c : withLevelZero)
        EXPECT_EQ(mManager->GetSpecialTreatId(c.treatId, c.levelId), c.expected)
            << c.treatId << " on " << c.levelId;
}

// The second read names treat 100 again, so its level 4 entry is gone and the lookup gives 100
// back. Within that read level 3 appears twice, and 6 overrides 9. Treat 200, not mentioned again,
// keeps its map.
TEST_F(TemplateFixture, ARepeatedSpecialReplacesItsWholeMapAndALaterLevelWins)
{
    ReadTemplates("<T><Special id='100'><Level id='3' treatid='7'/><Level id='4' treatid='8'/>"
                  "</Special><Special id='200'><Level id='1' treatid='1'/></Special></T>");
    ReadTemplates("<T><Special id='100'><Level id='3' treatid='9'/><Level id='3' treatid='6'/>"
                  "</Special></T>");
    EXPECT_EQ(mManager->GetSpecialTreatId(100, 3), 6);
    EXPECT_EQ(mManager->GetSpecialTreatId(100, 4), 100);
    EXPECT_EQ(mManager->GetSpecialTreatId(200, 1), 1);
    // Special elements go into the treat map alone and add no machine.
    EXPECT_TRUE(mManager->templates.empty());

    tinyxml2::XMLDocument document;
    // A different element name is refused, and no map is started for its id.
    document.Parse("<Specials id='300'><Level id='1' treatid='1'/></Specials>");
    EXPECT_FALSE(mManager->ReadSpecialTreats(document.RootElement()));
    EXPECT_EQ(mManager->specialTreats.count(300), 0u);
}

// A final empty piece is dropped once: "a,," still leaves one empty piece after "a", and ","
// leaves a single empty one. Spaces are kept as they are.
TEST(SplitCommaList, InnerEmptyPiecesStayAndAFinalOneGoes)
{
    using Pieces = std::vector<std::string>;
    const std::pair<const char*, Pieces> cases[] = {
        {"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {"", {}},           {"a", {"a"}},
        {",a", {"", "a"}},        {",", {""}},   {"a,,", {"a", ""}}, {" a , b", {" a ", " b"}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(Kite::SplitCommaList(text), pieces) << '"' << text << '"';
}

} // namespace
} // namespace EquipmentTemplatesTest
