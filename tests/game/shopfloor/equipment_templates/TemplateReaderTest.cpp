// Reading template elements: the kinds their names give, the upgrade steps with their
// defaults, the shared buttons, shadows and prototypes, and the parts of a step.
#include "tests/game/shopfloor/equipment_templates/TemplateFixture.h"

#include "framework/util/StringUtils.h"
#include "game/customers/EquipmentType.h"

#include <vector>

namespace EquipmentTemplatesTest {
namespace {

using Kite::EqButtonTemplate;

// Eleven known element names each yield one template of their kind, in document order, while the
// root may have any name. Comments, loose text and unknown names add nothing. A name has to match
// exactly: oven differs in case, Fridge2 only begins with a known name, and Upgrade means
// something only inside a template.
TEST_F(TemplateFixture, ElementNamesGiveTheKindsAndEverythingElseIsPassedOver)
{
    ReadTemplates("<Whatever>"
                  "<Oven id='1' descriptor='a'/><Froster/><Decorator/><DisplayCase/><TV/>"
                  "<Microwave/><Fridge/><Phone/><DrinkMachine/><Trash/><Shoes/>"
                  "<!-- a comment -->some text<oven/><Fridge2/><Refrigerator/><Upgrade/>"
                  "</Whatever>");
    // Comparing the whole list of kinds at once checks the count, the order and the absence of
    // extra records together.
    std::vector<int> kinds;
    for (const auto& read : mManager->templates)
        kinds.push_back(read->kind);
    EXPECT_EQ(kinds, (std::vector<int>{Kite::kEquipmentOven, Kite::kEquipmentFroster,
                                       Kite::kEquipmentDecorator, Kite::kEquipmentDisplayCase,
                                       Kite::kEquipmentTV, Kite::kEquipmentMicrowave,
                                       Kite::kEquipmentFridge, Kite::kEquipmentPhone,
                                       Kite::kEquipmentDrinkMachine, Kite::kEquipmentTrash,
                                       Kite::kEquipmentShoes}));
    const auto& oven = mManager->templates.front();
    EXPECT_EQ(oven->id, 1);
    EXPECT_EQ(oven->descriptor, "a");
    EXPECT_FALSE(oven->special);

    // The single-element reader itself answers null for an unknown name, so a caller has to test
    // its result before using it.
    tinyxml2::XMLDocument document;
    document.Parse("<oven id='1'/>");
    EXPECT_EQ(mManager->ReadTemplate(document.RootElement()), nullptr);
}

// A second read adds to the list and does not replace records by id: ids 3, then 3 and 4, leave
// three templates, with the repeated 3 kept at index 1. Reading the same document twice would
// therefore double its templates.
TEST_F(TemplateFixture, ReadingAppendsToTheList)
{
    ReadTemplates("<T><Oven id='3'/></T>");
    ReadTemplates("<T><Oven id='3'/><Trash id='4'/></T>");
    ASSERT_EQ(mManager->templates.size(), 3u);
    EXPECT_EQ(mManager->templates[1]->id, 3);
    EXPECT_EQ(mManager->templates[2]->id, 4);
}

// A missing attribute never drops the element that lacks it. Each bare child still produces its
// record, with numbers at 0 and texts empty, so code using templates can't take a record's
// presence as proof that it has an id or a picture.
TEST_F(TemplateFixture, MissingRequiredAttributesReadAsZeroAndEmptyAndTheRecordStays)
{
    const auto read = ReadOne("<Oven><Upgrade><Button/><Statusbar/><TreatPlace/><Reserved/>"
                              "<Door><DoorSegment/></Door><FireAnimation/></Upgrade></Oven>");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->id, 0);
    EXPECT_EQ(read->descriptor, "");
    // The size assertions stop the test before an element that may not exist is indexed; plain
    // expectations would carry on into an empty list.
    ASSERT_EQ(read->upgrades.size(), 1u);
    const auto& upgrade = *read->upgrades.front();
    EXPECT_EQ(upgrade.step, 0);
    EXPECT_EQ(upgrade.cost, 0);
    // A step without a cost is not free, it merely has the price 0; the two are kept as separate
    // facts.
    EXPECT_FALSE(upgrade.free);
    EXPECT_EQ(upgrade.name, "");
    EXPECT_EQ(upgrade.image, "");
    ASSERT_EQ(upgrade.buttons.size(), 1u);
    EXPECT_EQ(upgrade.buttons[0]->treatid, 0);
    ASSERT_EQ(upgrade.statusbars.size(), 1u);
    EXPECT_EQ(upgrade.statusbars[0]->image, "");
    ASSERT_EQ(upgrade.treatPlaces.size(), 1u);
    EXPECT_EQ(upgrade.treatPlaces[0]->width, 0);
    EXPECT_EQ(upgrade.reserved.size(), 1u);
    ASSERT_NE(upgrade.door, nullptr);
    ASSERT_EQ(upgrade.door->segments.size(), 1u);
    EXPECT_EQ(upgrade.door->segments[0].image, "");
    ASSERT_NE(upgrade.fire, nullptr);
    EXPECT_EQ(upgrade.fire->image, "");
}

// Each row gives the attributes of one step and the values expected from them. Numbers are read
// from the front of the text: leading spaces and a sign are accepted and reading stops at the
// first character that doesn't fit, so ' -20coins' gives -20 and '+3x' gives 3.
TEST_F(TemplateFixture, UpgradeAttributesAndTheirDefaults)
{
    struct Case
    {
        const char* attributes;
        bool free;
        int cost;
        float time;
        int step;
        int dx;
        int dy;
    };
    // The time default of 1 applies only when the attribute is absent. Text that is present but
    // holds no number, such as 'soon', gives 0 instead, while '.25s' gives 0.25.
    const Case cases[] = {
        {"cost='FREE' step='2'", true, 0, 1.0f, 2, 0, 0},
        // Only the exact word makes a step free; any other text is a price.
        {"cost='free'", false, 0, 1.0f, 0, 0, 0},
        {"cost=' FREE'", false, 0, 1.0f, 0, 0, 0},
        {"cost='150'", false, 150, 1.0f, 0, 0, 0},
        {"cost=' -20coins' step='+3x'", false, -20, 1.0f, 3, 0, 0},
        {"cost='5' time='2.5' dx='-4' dy='7'", false, 5, 2.5f, 0, -4, 7},
        {"cost='5' time='soon'", false, 5, 0.0f, 0, 0, 0},
        {"cost='5' time='.25s'", false, 5, 0.25f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Reads append, and the fixture expects exactly one template and returns the front one.
        // Without this reset, the second row would be checked against the first row's step.
        Reset();
        const auto upgrade = ReadUpgrade(c.attributes);
        ASSERT_NE(upgrade, nullptr) << c.attributes;
        EXPECT_EQ(upgrade->free, c.free) << c.attributes;
        EXPECT_EQ(upgrade->cost, c.cost) << c.attributes;
        EXPECT_FLOAT_EQ(upgrade->time, c.time) << c.attributes;
        EXPECT_EQ(upgrade->step, c.step) << c.attributes;
        EXPECT_EQ(upgrade->dx, c.dx) << c.attributes;
        EXPECT_EQ(upgrade->dy, c.dy) << c.attributes;
    }
}

// Text counts as the description only if it is the first thing inside the step. Text after a child
// element is ignored and the description stays empty, so the order inside the step matters to
// whoever writes the data.
TEST_F(TemplateFixture, TheDescriptionIsTheTextContentOnlyWhenItComesFirst)
{
    auto upgrade = ReadUpgrade("image='A,B' name='NAME_ID'", "DESC_ID<Button/>");
    ASSERT_NE(upgrade, nullptr);
    // Without a text table a text id shows as itself.
    EXPECT_EQ(upgrade->description, "DESC_ID");
    EXPECT_EQ(upgrade->name, "NAME_ID");
    EXPECT_EQ(upgrade->image, "A,B");

    Reset();
    upgrade = ReadUpgrade("", "<Button/>DESC_ID");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->description, "");
}

// Compares field by field with non-fatal expectations, so one run reports every field that
// differs.
void ExpectButton(const EqButtonTemplate& button, const EqButtonTemplate& expected)
{
    EXPECT_EQ(button.id, expected.id);
    EXPECT_EQ(button.treatid, expected.treatid);
    EXPECT_EQ(button.x, expected.x);
    EXPECT_EQ(button.y, expected.y);
    EXPECT_EQ(button.image, expected.image);
    EXPECT_EQ(button.image_hl, expected.image_hl);
    EXPECT_EQ(button.workAnimation, expected.workAnimation);
    EXPECT_EQ(button.dx_animation, expected.dx_animation);
    EXPECT_EQ(button.dy_animation, expected.dy_animation);
    EXPECT_EQ(button.loopStart, expected.loopStart);
    EXPECT_EQ(button.loopEnd, expected.loopEnd);
    EXPECT_EQ(button.frameRate, expected.frameRate);
}

// Buttons written directly under the template are handed to all its steps, ahead of the step's
// own. The pictures image and image_hl are kept only for a step's own button; on a shared one they
// are dropped even when written, though its workAnimation is kept.
TEST_F(TemplateFixture, SharedButtonsComeFirstInEveryStepAndOnlyAStepsOwnHavePictures)
{
    // The first step stands before both Buttons blocks and still receives their buttons, so the
    // result doesn't depend on where the blocks are placed. The two blocks add up rather than the
    // later one replacing the earlier.
    const auto read = ReadOne(
        "<Oven id='0'>"
        "<Upgrade step='0'><Button id='9' treatid='2' x='1' y='2' image='B' image_hl='BH'/>"
        "</Upgrade>"
        "<Buttons><Button id='0' treatid='5' x='-3' y='4' image='IGNORED' image_hl='IGNORED'/>"
        "</Buttons>"
        "<Upgrade step='1'/>"
        "<Buttons><Button id='1' treatid='6' x='7' y='8' workAnimation='ANIM' dx_animation='3'"
        " dy_animation='-2' loopStart='4' loopEnd='9' frameRate='30'/></Buttons>"
        "</Oven>");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->upgrades.size(), 2u);

    // The trailing values are the defaults for absent attributes: offsets 0, loopStart and loopEnd
    // -1, and frameRate 20.
    const EqButtonTemplate first{0, 5, -3, 4, "", "", "", 0, 0, -1, -1, 20};
    const EqButtonTemplate second{1, 6, 7, 8, "", "", "ANIM", 3, -2, 4, 9, 30};
    const auto& own = read->upgrades[0]->buttons;
    ASSERT_EQ(own.size(), 3u);
    ExpectButton(*own[0], first);
    ExpectButton(*own[1], second);
    // The step's own button is written first in the document but lands at index 2, after the two
    // shared ones.
    ExpectButton(*own[2], EqButtonTemplate{9, 2, 1, 2, "B", "BH", "", 0, 0, -1, -1, 20});
    const auto& shared = read->upgrades[1]->buttons;
    ASSERT_EQ(shared.size(), 2u);
    // One record of each shared button serves every step.
    EXPECT_EQ(shared[0], own[0]);
    EXPECT_EQ(shared[1], own[1]);
}

// Of several shadows or prototypes directly under the template, the first is used: S and P win
// over S2 and P2. A step that has its own uses that one, and the steps around it keep the shared
// one.
TEST_F(TemplateFixture, AStepsOwnShadowAndPrototypeReplaceTheTemplatesShared)
{
    const auto read = ReadOne("<Oven id='0'>"
                              "<Shadow image='S' dx='2' dy='3'/><Shadow image='S2'/>"
                              "<Prototype image='P'/><Prototype image='P2'/>"
                              "<Upgrade step='0'/>"
                              "<Upgrade step='1'><Shadow image='OWN' dx='-1'/>"
                              "<Prototype image='OWNP' dy='5'/></Upgrade>"
                              "<Upgrade step='2'/>"
                              "</Oven>");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->upgrades.size(), 3u);
    const auto& plain = *read->upgrades[0];
    ASSERT_NE(plain.shadow, nullptr);
    EXPECT_EQ(plain.shadow->image, "S");
    EXPECT_EQ(plain.shadow->dx, 2);
    EXPECT_EQ(plain.shadow->dy, 3);
    ASSERT_NE(plain.prototype, nullptr);
    EXPECT_EQ(plain.prototype->image, "P");
    EXPECT_EQ(plain.prototype->dx, 0);
    // These compare pointers, not contents: steps without their own shadow or prototype point to
    // the same record, so changing it through one step would change it for the others.
    EXPECT_EQ(read->upgrades[2]->shadow, plain.shadow);
    EXPECT_EQ(read->upgrades[2]->prototype, plain.prototype);

    const auto& own = *read->upgrades[1];
    ASSERT_NE(own.shadow, nullptr);
    EXPECT_EQ(own.shadow->image, "OWN");
    EXPECT_EQ(own.shadow->dx, -1);
    ASSERT_NE(own.prototype, nullptr);
    EXPECT_EQ(own.prototype->image, "OWNP");
    EXPECT_EQ(own.prototype->dy, 5);

    // With neither a shared nor an own element, the pointers stay null instead of pointing to
    // empty records, so users of a step have to check them first.
    Reset();
    const auto bare = ReadUpgrade("step='0'");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->shadow, nullptr);
    EXPECT_EQ(bare->prototype, nullptr);
    EXPECT_EQ(bare->door, nullptr);
    EXPECT_EQ(bare->fire, nullptr);
}

// Repeated elements are settled in opposite ways: a later Door replaces the earlier one, while a
// later FireAnimation is ignored.
TEST_F(TemplateFixture, TheLastDoorAndTheFirstFireOfAStep)
{
    const auto upgrade =
        ReadUpgrade("step='0'", "<Door x='1' y='2'><DoorSegment image='A'/></Door>"
                                "<FireAnimation image='F1' dx='3' dy='4'/>"
                                "<Door x='5' y='6'><DoorSegment image='B' dx='7' dy='-8'/>"
                                "<DoorSegment image='C'/></Door>"
                                "<FireAnimation image='F2'/>");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upgrade->door, nullptr);
    EXPECT_EQ(upgrade->door->x, 5);
    EXPECT_EQ(upgrade->door->y, 6);
    // Two segments, B and C, show that the later door replaces the earlier one whole; had they
    // been merged, segment A would make three.
    ASSERT_EQ(upgrade->door->segments.size(), 2u);
    EXPECT_EQ(upgrade->door->segments[0].image, "B");
    EXPECT_EQ(upgrade->door->segments[0].dx, 7);
    EXPECT_EQ(upgrade->door->segments[0].dy, -8);
    EXPECT_EQ(upgrade->door->segments[1].image, "C");
    EXPECT_EQ(upgrade->door->segments[1].dx, 0);
    ASSERT_NE(upgrade->fire, nullptr);
    EXPECT_EQ(upgrade->fire->image, "F1");
    EXPECT_EQ(upgrade->fire->dx, 3);
    EXPECT_EQ(upgrade->fire->dy, 4);
}

// The kinds are interleaved on purpose: each goes to its own list, which keeps the document's
// order. Several Decorations blocks flatten into one list, here two entries and then one, making
// three.
TEST_F(TemplateFixture, PlacesBarsReservedPointsAndDecorationsInDocumentOrder)
{
    const auto upgrade = ReadUpgrade(
        "step='0'", "<TreatPlace id='0' x='1' y='2' width='30' height='40'/>"
                    "<Statusbar id='4' x='5' y='-6' image='BAR'/>"
                    "<Decorations><Decoration x='1' y='2' image='D1'/><Decoration/></Decorations>"
                    "<TreatPlace id='1' x='3' y='4' width='50' height='60' scale='0.85'/>"
                    "<Reserved id='7' x='8' y='9'/>"
                    "<Decorations><Decoration image='D3'/></Decorations>"
                    "<Statusbar id='5' image='BAR2'/>");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_EQ(upgrade->treatPlaces.size(), 2u);
    const auto& first = *upgrade->treatPlaces[0];
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.y, 2);
    EXPECT_EQ(first.width, 30);
    EXPECT_EQ(first.height, 40);
    // A place without a scale gets 1, not the 0 that other missing numbers get.
    EXPECT_FLOAT_EQ(first.scale, 1.0f);
    EXPECT_FLOAT_EQ(upgrade->treatPlaces[1]->scale, 0.85f);

    ASSERT_EQ(upgrade->statusbars.size(), 2u);
    EXPECT_EQ(upgrade->statusbars[0]->id, 4);
    EXPECT_EQ(upgrade->statusbars[0]->y, -6);
    EXPECT_EQ(upgrade->statusbars[0]->image, "BAR");
    EXPECT_EQ(upgrade->statusbars[1]->image, "BAR2");

    ASSERT_EQ(upgrade->reserved.size(), 1u);
    EXPECT_EQ(upgrade->reserved[0].id, 7);
    EXPECT_EQ(upgrade->reserved[0].y, 9);

    ASSERT_EQ(upgrade->decorations.size(), 3u);
    EXPECT_EQ(upgrade->decorations[0]->image, "D1");
    EXPECT_EQ(upgrade->decorations[0]->x, 1);
    // The empty Decoration keeps its place in the list, which is why D3 is found at index 2.
    EXPECT_EQ(upgrade->decorations[1]->image, "");
    EXPECT_EQ(upgrade->decorations[1]->x, 0);
    EXPECT_EQ(upgrade->decorations[2]->image, "D3");
}

// Out-of-range numbers are pulled to the nearest limit instead of wrapping or being rejected. The
// range is symmetric, so a huge negative width becomes the negative limit, not 0. The limits hold
// for a step's offsets as well as for the sizes of its places.
TEST_F(TemplateFixture, PositionsFromDataStayWithinTheCoordinateRange)
{
    const auto upgrade =
        ReadUpgrade("dx='99999999999'", "<TreatPlace width='-99999999999' height='2147483647'/>");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_EQ(upgrade->treatPlaces.size(), 1u);
    EXPECT_EQ(upgrade->dx, Kite::kMaxCoordinate);
    EXPECT_EQ(upgrade->treatPlaces[0]->width, -Kite::kMaxCoordinate);
    EXPECT_EQ(upgrade->treatPlaces[0]->height, Kite::kMaxCoordinate);
}

} // namespace
} // namespace EquipmentTemplatesTest
