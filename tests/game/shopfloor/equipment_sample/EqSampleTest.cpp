// The machine previews of the equipment shop: the picture of the upgrade, the button icons by
// kind and level, the prototype, the fridge's front, the shadow and overlay rectangles, steps
// outside the template, the placement round trip, and three previews against their goldens.
#include "tests/game/shopfloor/equipment_sample/SampleFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"
#include "game/app/EquipmentPlacement.h"
#include "game/customers/EquipmentType.h"

#include <cstdlib>

namespace EquipmentSampleTest {
namespace {

using ImageObjectTest::kDesign;
using ImageObjectTest::PixelAt;
using ImageObjectTest::Target;

// Special treat 100 is the heart cake on level 1 only; treat 9 is in no catalogue.
const char* const kOven = "<Oven id='3' descriptor='OVEN_SAMPLE'>"
                          "<Shadow image='%shadow.png' dx='-5' dy='100'/>"
                          "<Buttons><Button id='0' treatid='100' x='8' y='80'/>"
                          "<Button id='1' treatid='1' x='35' y='80'/>"
                          "<Button id='2' treatid='9' x='62' y='80'/></Buttons>"
                          "<Upgrade step='0' image='SAMPLE_OVEN'/>"
                          "<Upgrade step='1' image='SAMPLE_OVEN'>"
                          "<Prototype image='%prototype.png' dx='3' dy='4'/></Upgrade>"
                          "</Oven>";
// The first button sits at (10, 80), which is the position the level-one test expects to find
// moved to (15, 85); the second, at (50, 80), is the one that must stay put.
const char* const kFroster = "<Froster id='1' descriptor='FROSTER_SAMPLE'>"
                             "<Buttons><Button id='0' treatid='0' x='10' y='80'/>"
                             "<Button id='1' treatid='1' x='50' y='80'/></Buttons>"
                             "<Upgrade step='0' image='SAMPLE_FROSTER'/></Froster>";
// The step's image is a comma list of two pictures, the body and then the front. There are no
// buttons, so any part beyond these two would be a mistake in how the list is read.
const char* const kFridge = "<Fridge id='0' descriptor='FRIDGE_SAMPLE'>"
                            "<Shadow image='%shadow.png' dx='-5' dy='100'/>"
                            "<Upgrade step='0' image='SAMPLE_FRIDGE,SAMPLE_FRIDGE_FRONT'/>"
                            "</Fridge>";

using EqSample = SampleFixture;

// Runs one template through three level settings and compares the parts built for it. The buttons
// carry treats 100, 1 and 9; what changes from case to case is whether treat 100 is translated to
// cake 2 before the catalogue is asked for its icon.
TEST_F(EqSample, AnOvensIconsAreTheButtonsOfTheCakesTheLevelMapsItsTreatsTo)
{
    // Maps treat 100 to cake 2 on level 1 and on no other level. The fixture has swapped the real
    // map away, so this is its sole entry, and it has to be there before a sample is built.
    mManager->specialTreats[100][1] = 2;
    Kite::EqTemplate& oven = Template(kOven);
    Kite::Image* body = ImageOf("SAMPLE_OVEN");
    // Parts are compared by picture pointer, so the expected icons are fetched from the same
    // catalogue the sample is expected to use. The assertions below keep a failed load from
    // turning into an expected part with a null picture.
    Kite::Image* heart = Kite::gCakesInfo.GetImage(2, 1, 0);
    Kite::Image* square = Kite::gCakesInfo.GetImage(1, 1, 0);
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(square, nullptr);
    struct Case
    {
        int level; // -1: no level is current
        std::vector<Part> parts;
    };
    // Unmapped, treat 100 is no cake of the catalogue and shows nothing; treat 9 never does.
    const Case cases[] = {
        {1, {{body, 0, 0}, {heart, 8, 80}, {square, 35, 80}}},
        {2, {{body, 0, 0}, {square, 35, 80}}},
        {-1, {{body, 0, 0}, {square, 35, 80}}},
    };
    for (const Case& c : cases) {
        // The level is set before the sample is constructed, because the parts are read straight
        // after construction. The last case has to clear the level itself, since the case before
        // it left level 2 current.
        if (c.level >= 0)
            EnterLevel(c.level);
        else
            Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        Kite::EqSample sample(oven, 0);
        EXPECT_EQ(PartsOf(sample), c.parts) << "level " << c.level;
        // The size stays 90 by 110 in each case, whether two icons show or one: icons do not
        // change the measured size.
        EXPECT_EQ(sample.GetWidth(), 90);
        EXPECT_EQ(sample.GetHeight(), 110);
    }
}

// Builds the same froster under two levels. On level 1 the first button's frosting icon gives way
// to the defrost picture, and its place moves from (10, 80) to (15, 85); the second button keeps
// picture and place. Level 0 brings the frosting icon back at (10, 80), so it is the level's id
// that decides, not merely that some level is current.
TEST_F(EqSample, OnLevelOneAFrostersFirstButtonShowsTheDefrostIconFivePixelsFurther)
{
    Kite::EqTemplate& froster = Template(kFroster);
    Kite::Image* body = ImageOf("SAMPLE_FROSTER");
    Kite::Image* defrost = ImageOf("FROSTER_SPECIAL_BUTTON");
    Kite::Image* cream = Kite::gFrostInfo.GetImage(0, 1, 0);
    Kite::Image* mint = Kite::gFrostInfo.GetImage(1, 1, 0);
    ASSERT_NE(cream, nullptr);
    ASSERT_NE(mint, nullptr);

    EnterLevel(1);
    EXPECT_EQ(PartsOf(Kite::EqSample(froster, 0)),
              (std::vector<Part>{{body, 0, 0}, {defrost, 15, 85}, {mint, 50, 80}}));
    EnterLevel(0);
    EXPECT_EQ(PartsOf(Kite::EqSample(froster, 0)),
              (std::vector<Part>{{body, 0, 0}, {cream, 10, 80}, {mint, 50, 80}}));
}

// Wraps one identical step in a different element name each time, so the kind alone can account
// for a different icon. The button stands directly inside the step here, unlike the oven's and
// froster's buttons, which the template lists for itself. No level is made current.
TEST_F(EqSample, EachKindTakesItsIconFromItsOwnCatalogue)
{
    struct Case
    {
        const char* element;
        Kite::Image* icon; // null: no icon
    };
    const Case cases[] = {
        {"Decorator", Kite::gDecorInfo.GetImage(0, 0, 0)},
        {"Microwave", Kite::gCookiesInfo.GetImage(0, 1, 0)},
        {"DrinkMachine", Kite::gDrinksInfo.GetImage(0, 1, 0)},
        {"DisplayCase", nullptr},
        {"Trash", nullptr},
    };
    Kite::Image* body = ImageOf("SAMPLE_OVEN");
    for (const Case& c : cases) {
        const std::string name = c.element;
        // The element name becomes both the opening and the closing tag, for example a Microwave
        // with id 0 whose single step has a button for treat 0 at (4, 6).
        Kite::EqTemplate& model = Template("<" + name +
                                           " id='0'><Upgrade step='0' "
                                           "image='SAMPLE_OVEN'><Button treatid='0' x='4' y='6'/>"
                                           "</Upgrade></" +
                                           name + ">");
        std::vector<Part> expected{{body, 0, 0}};
        // A kind without an icon is expected to yield the body alone, not a part with a null
        // picture.
        if (c.icon)
            expected.push_back({c.icon, 4, 6});
        EXPECT_EQ(PartsOf(Kite::EqSample(model, 0)), expected) << name;
    }
}

// Uses the oven's second step, whose prototype is placed at (3, 4). Level 1 and the mapping of
// treat 100 are set up so that body and icons would all have something to show if the prototype
// did not replace them.
TEST_F(EqSample, AStepWithAPrototypeShowsThePrototypeAlone)
{
    EnterLevel(1);
    mManager->specialTreats[100][1] = 2;
    Kite::EqSample sample(Template(kOven), 1);
    // The comparison is by pointer, so it holds only if loading this path again returns the very
    // picture the sample took.
    Kite::Image* prototype = File("prototype.png");
    EXPECT_EQ(PartsOf(sample), (std::vector<Part>{{prototype, 3, 4}}));
    // The size follows the picture actually shown, the prototype's and not that of the machine it
    // replaces.
    EXPECT_EQ(sample.GetWidth(), prototype->GetWidth());

    // A prototype whose picture is missing leaves the machine's own picture and icons.
    Kite::EqTemplate& missing = Template("<Oven id='4'><Upgrade step='0' image='SAMPLE_OVEN'>"
                                         "<Prototype image='%absent.png'/>"
                                         "<Button treatid='1' x='2' y='2'/></Upgrade></Oven>");
    EXPECT_EQ(PartsOf(Kite::EqSample(missing, 0)),
              (std::vector<Part>{{ImageOf("SAMPLE_OVEN"), 0, 0},
                                 {Kite::gCakesInfo.GetImage(1, 1, 0), 2, 2}}));
}

// Both pictures lie at (0, 0), so only their order in the part list puts the front over the body.
// The vectors are compared in order, and swapping the two would fail the test.
TEST_F(EqSample, AFridgeShowsItsFrontOverItsBody)
{
    Kite::EqSample sample(Template(kFridge), 0);
    EXPECT_EQ(PartsOf(sample), (std::vector<Part>{{ImageOf("SAMPLE_FRIDGE"), 0, 0},
                                                  {ImageOf("SAMPLE_FRIDGE_FRONT"), 0, 0}}));
    // Any other kind shows only the first picture of its list.
    Kite::EqTemplate& display = Template("<DisplayCase id='0'><Upgrade step='0' "
                                         "image='SAMPLE_FRIDGE,SAMPLE_FRIDGE_FRONT'/>"
                                         "</DisplayCase>");
    EXPECT_EQ(PartsOf(Kite::EqSample(display, 0)),
              (std::vector<Part>{{ImageOf("SAMPLE_FRIDGE"), 0, 0}}));
}

// Checks the rectangles in three stages: moved, scaled, and seen through a larger viewport. Each
// is read after an Update, which has to follow every change of position or scale before the
// rectangles are checked.
TEST_F(EqSample, TheShadowAndOverlayScaleWithTheSampleAboutTheirCentres)
{
    Kite::EqSample sample(Template(kOven), 0);
    ASSERT_EQ(sample.GetShadowImage(), File("shadow.png"));
    // Before any placing, the shadow lies at the template's own offset, with a size of 100 by 20.
    EXPECT_EQ(sample.shadowRect, Kite::Rect(-5, 100, 100, 20));
    sample.SetOverlayImage(File("prototype.png"));
    sample.overlayDx = 10;
    sample.overlayDy = -20;

    sample.SetPosition(200, 100, true);
    sample.Update(kDesign);
    // The sample's position plus the shadow's offset: 200 - 5 = 195 and 100 + 100 = 200. The
    // overlay below adds its own offset in the same way: 200 + 10 = 210 and 100 - 20 = 80.
    EXPECT_EQ(sample.shadowRect, Kite::Rect(195, 200, 100, 20));
    EXPECT_EQ(sample.overlayRect, Kite::Rect(210, 80, 90, 110));

    sample.SetScale(1.2f);
    sample.Update(kDesign);
    // The centre stays at (245, 210) while the size grows from 100 by 20 to 120 by 24, so the
    // corner moves to 245 - 60 = 185 and 210 - 12 = 198.
    EXPECT_EQ(sample.shadowRect, Kite::Rect(185, 198, 120, 24));
    // Likewise about (255, 135): 90 by 110 becomes 108 by 132, and the corner 255 - 54 = 201 and
    // 135 - 66 = 69.
    EXPECT_EQ(sample.overlayRect, Kite::Rect(201, 69, 108, 132));

    // A viewport twice the design space doubles the rectangles.
    sample.SetScale(1.0f);
    sample.Update(Kite::Rect(0, 0, 1600, 1200));
    // With the scale back at 1, the rectangle (195, 200, 100, 20) has position and size both
    // doubled.
    EXPECT_EQ(sample.shadowRect, Kite::Rect(390, 400, 200, 40));
}

// Draws onto one target three times and probes a pixel of the shadow and one of the overlay after
// each step. Nothing is cleared in between, so the order matters: each probe must still show the
// ground until the step that is meant to paint it.
TEST_F(EqSample, TheShadowIsDrawnWithItsAlphaAndTheOverlayOnlyOnRequest)
{
    Kite::EqSample sample(Template(kOven), 0);
    sample.SetOverlayImage(File("prototype.png"));
    // Moves the overlay to x = 220, clear of the body, which ends at 20 + 90 = 110. A painted
    // overlay pixel can then come from nothing else.
    sample.overlayDx = 200;
    sample.overlayAlpha = 255;
    sample.SetPosition(20, 20, true);
    sample.Update(kDesign);
    const uint32_t ground = 0xFFFFFFFF;
    // Each channel of a tinted copy within one level of the picture's.
    auto near = [](uint32_t a, uint32_t b) {
        // Compares the four bytes of the two colours one by one, at shifts 0, 8, 16 and 24; a
        // difference of 1 passes and 2 fails.
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                         static_cast<int>((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    auto target = Target(400, 200, ground);
    Kite::Graphics g(target.get());
    const int shadowX = sample.shadowRect.mX + 50;
    // The shadow starts at y = 120 and the body ends at 20 + 110 = 130, so the probe at y = 135
    // lies on the uncovered part of the shadow.
    const int shadowY = sample.shadowRect.mY + 15; // below the body
    const int overlayX = sample.overlayRect.mX + 45;
    const int overlayY = sample.overlayRect.mY + 55;

    // The overlay's alpha is already 255 here, so its absence shows that Draw leaves it out, not
    // that it is transparent.
    sample.Draw(&g); // the shadow's alpha is still 0
    EXPECT_EQ(PixelAt(*target, shadowX, shadowY), ground);
    EXPECT_EQ(PixelAt(*target, overlayX, overlayY), ground);
    EXPECT_NE(PixelAt(*target, 65, 60), ground); // the oven itself

    sample.shadowAlpha = 255;
    sample.Draw(&g);
    EXPECT_NE(PixelAt(*target, shadowX, shadowY), ground);
    EXPECT_EQ(PixelAt(*target, overlayX, overlayY), ground);

    sample.DrawOverlay(&g);
    EXPECT_PRED2(near, PixelAt(*target, overlayX, overlayY),
                 PixelAt(*File("prototype.png"), 45, 55));
}

// The oven has steps 0 and 1, so -1 and 2 are the nearest values on either side, and the largest
// int catches arithmetic on the step that would overflow. The mapping and the level are set so
// that a valid step would have had icons to show.
TEST_F(EqSample, AStepThatIsNoPositionOfTheListBuildsNothing)
{
    mManager->specialTreats[100][1] = 2;
    EnterLevel(1);
    Kite::EqTemplate& oven = Template(kOven);
    for (int step : {-1, 2, 1000, 2147483647}) {
        Kite::EqSample sample(oven, step);
        EXPECT_TRUE(sample.mParts.empty()) << step;
        EXPECT_EQ(sample.mCanvas, nullptr) << step;
        EXPECT_EQ(sample.GetShadowImage(), nullptr) << step;
        // The step is kept as it was given, neither clamped nor reset.
        EXPECT_EQ(sample.GetUpgradeStep(), step);
        // Update and Draw have to cope with a sample that has no canvas; reaching the end of the
        // loop is the check.
        sample.Update(kDesign);
        auto target = Target(50, 50, 0xFF000000);
        Kite::Graphics g(target.get());
        sample.Draw(&g);
    }
    // A saved machine with such a step likewise.
    Kite::EqSample placed(Kite::EquipmentPlacement{"EQUIPMENT_OVEN", 5, 3, 2});
    EXPECT_TRUE(placed.mParts.empty());
    // The template is still found by kind and id; step 5 alone is out of range.
    EXPECT_EQ(placed.templateRef, &oven);
}

// A placement's values are, in order, the type name, the step, the template's id and the bind
// point. The test goes from placement to template and back, then through the other ways of reading
// a sample.
TEST_F(EqSample, APlacementFindsItsTemplateByKindAndIdAndComesBackOnBindPointZero)
{
    // This froster shares id 3 with the oven and is listed first, so a search that ignored the
    // kind would return it.
    Template("<Froster id='3' descriptor='OTHER_KIND'><Upgrade step='0'/></Froster>");
    Kite::EqTemplate& oven = Template(kOven);

    Kite::EqSample unknown(Kite::EquipmentPlacement{"EQUIPMENT_OVEN", 0, 7, 1});
    EXPECT_EQ(unknown.templateRef, nullptr);
    EXPECT_TRUE(unknown.mParts.empty());
    EXPECT_EQ(unknown.GetKind(), 0);
    EXPECT_EQ(unknown.descriptor, 0);
    EXPECT_EQ(unknown.descriptorText, "");

    Kite::EqSample sample(Kite::EquipmentPlacement{"EQUIPMENT_OVEN", 0, 3, 4});
    EXPECT_EQ(sample.templateRef, &oven);
    EXPECT_EQ(sample.GetKind(), Kite::kEquipmentOven);
    EXPECT_EQ(PartsOf(sample).front(), (Part{ImageOf("SAMPLE_OVEN"), 0, 0}));

    Kite::EquipmentPlacement back;
    // The 9 proves that GetPlacement writes the bind point. The result is 0, not the 4 the sample
    // was created from.
    back.bindPoint = 9;
    sample.GetPlacement(back);
    EXPECT_EQ(back.type, "EQUIPMENT_OVEN");
    // The placement's descriptor is the template's numeric id; the text OVEN_SAMPLE is reported
    // separately by GetInfo.
    EXPECT_EQ(back.descriptor, 3);
    EXPECT_EQ(back.upgradeStep, 0);
    EXPECT_EQ(back.bindPoint, 0);

    int descriptor = -1;
    int kind = -1;
    int step = -1;
    std::string text;
    sample.GetInfo(descriptor, kind, text, step);
    EXPECT_EQ(descriptor, 3);
    EXPECT_EQ(kind, Kite::kEquipmentOven);
    EXPECT_EQ(text, "OVEN_SAMPLE");
    EXPECT_EQ(step, 0);

    Kite::EqTemplate copy;
    int copiedStep = -1;
    // Step 1 is used because the sample above has step 0, which makes the copied step tell the two
    // apart.
    Kite::EqSample(oven, 1).GetTemplate(copy, copiedStep);
    EXPECT_EQ(copy.kind, Kite::kEquipmentOven);
    EXPECT_EQ(copy.id, 3);
    EXPECT_EQ(copy.descriptor, "OVEN_SAMPLE");
    // The list holds pointers, so equality means the copy shares the template's step objects.
    EXPECT_EQ(copy.upgrades, oven.upgrades);
    EXPECT_EQ(copiedStep, 1);

    // Without a template nothing is copied.
    copy.id = -5;
    copiedStep = -5;
    unknown.GetTemplate(copy, copiedStep);
    EXPECT_EQ(copy.id, -5);
    EXPECT_EQ(copiedStep, -5);
}

// Level 1 and the mapping bring the heart icon into the oven's picture and the defrost icon into
// the froster's, so the goldens depend on both.
TEST_F(EqSample, ThreePreviewsMatchTheirGoldens)
{
    mManager->specialTreats[100][1] = 2;
    EnterLevel(1);
    struct Case
    {
        const char* element;
        const char* golden;
    };
    const Case cases[] = {
        {kOven, "samples/oven_sample.png"},
        {kFridge, "samples/fridge_sample.png"},
        {kFroster, "samples/froster_sample.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Kite::EqSample sample(Template(c.element), 0);
        // The shadow's alpha starts at 0, which would leave the shadow out of the pictures.
        sample.shadowAlpha = 255;
        // Leaves room for the shadow: it spans x from 10 to 110 and y from 110 to 130, inside the
        // target of 130 by 140.
        sample.SetPosition(15, 10, true);
        sample.Update(kDesign);
        auto target = Target(130, 140, 0xFF202838);
        Kite::Graphics g(target.get());
        sample.Draw(&g);
        TestSupport::ExpectMatchesGolden(*target, c.golden);
    }
}

} // namespace
} // namespace EquipmentSampleTest
