/*
 * Checks how CakesConfig::Load changes a record that already holds settings. Each case writes a
 * small XML file into a temporary data folder, loads it over the record from Previous(), and
 * compares every field with a second such record altered by the case's own function. A setting
 * that is missing or refused must therefore leave the earlier value, not the default. Two further
 * tests cover files that cannot be used at all and a fixture file that sets every field. The
 * folder must be the current one before a load, since the paths are relative.
 */
#include "game/customers/CakesConfig.h"
#include "tests/support/WorkingDataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::CakesConfig;

// A record unlike the defaults, so that a field left alone is told from one reset.
CakesConfig Previous()
{
    CakesConfig config;
    // The count matches the number of scales below. Load replaces the two together or not at all,
    // so a refused set must leave both as they are here.
    config.max_cakes = 2;
    config.layerScales = {0.5f, 0.4f};
    config.maxDecorLayers = 1;
    config.decorScale = 0.7f;
    config.put_to_unfrosted = true;
    config.centered = false;
    config.scale_offsets = false;
    return config;
}

// A "Cakes" element of `count` layers, all at scale 1.
std::string CakesOfLayers(int count)
{
    std::string element = "<Cakes max_cakes=\"" + std::to_string(count) + "\"";
    // Scale attributes are numbered from 1. A negative count skips the loop and gives an element
    // with that count and no scales.
    for (int layer = 1; layer <= count; ++layer)
        element += " scale" + std::to_string(layer) + "=\"1\"";
    return element + "/>";
}

// One load and its outcome. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; the config is the XML placed inside the Config element. The outcome
// is a plain function pointer, so its lambda cannot capture anything.
struct LoadCase
{
    const char* name;
    std::string config;
    // What the previous record becomes.
    void (*expect)(CakesConfig& config);
};

class CakesConfigLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(CakesConfigLoad, AppliesTheSettingsInOrder)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    root.Write("CakesConfig.xml",
               "<CakesConfig><Config>" + GetParam().config + "</Config></CakesConfig>");
    CakesConfig config = Previous();
    // Load succeeds in every case here, also where each setting is refused: a bad value is passed
    // over and does not fail the file.
    ASSERT_TRUE(CakesConfig::Load(config, "CakesConfig.xml"));

    CakesConfig expected = Previous();
    GetParam().expect(expected);
    EXPECT_EQ(config.max_cakes, expected.max_cakes);
    // The scales are compared exactly, with no tolerance, so a case has to state the very float
    // that Load stores.
    EXPECT_EQ(config.layerScales, expected.layerScales);
    EXPECT_EQ(config.maxDecorLayers, expected.maxDecorLayers);
    EXPECT_FLOAT_EQ(config.decorScale, expected.decorScale);
    EXPECT_EQ(config.put_to_unfrosted, expected.put_to_unfrosted);
    EXPECT_EQ(config.centered, expected.centered);
    EXPECT_EQ(config.scale_offsets, expected.scale_offsets);
}

// An empty function means that the record must stay as Previous() made it. With scale3 missing, or
// with a negative scale2, the count stays 2 as well as the scales staying 0.5 and 0.4, so a set is
// taken whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    Settings, CakesConfigLoad,
    ::testing::Values(
        LoadCase{"FullLayerSet",
                 "<Cakes max_cakes=\"4\" scale1=\"1.0\" scale2=\"0.9\" scale3=\"0.8\" "
                 "scale4=\" 0.7x\"/>",
                 [](CakesConfig& c) {
                     // All four scales are present, so the set is taken. The last is written with
                     // a leading space and a trailing letter, and still reads as 0.7.
                     c.max_cakes = 4;
                     c.layerScales = {1.0f, 0.9f, 0.8f, 0.7f};
                 }},
        LoadCase{"TwoOfThreeScalesKeepThePrevious",
                 "<Cakes max_cakes=\"3\" scale1=\"1.0\" scale2=\"0.9\"/>", [](CakesConfig&) {}},
        LoadCase{"ScalesAreCutToHundredths",
                 "<Cakes max_cakes=\"2\" scale1=\"0.456\" scale2=\"0.29\"/>",
                 [](CakesConfig& c) {
                     c.max_cakes = 2;
                     // Digits past the hundredths are dropped, not rounded: 0.456 gives 45
                     // hundredths. 0.29 has no exact binary form, and times 100 it is
                     // 28.999999999999996 as a double, which is cut to 28.
                     c.layerScales = {static_cast<float>(0.45), static_cast<float>(0.28)};
                 }},
        LoadCase{"ANegativeScaleStopsTheSet",
                 "<Cakes max_cakes=\"2\" scale1=\"1\" scale2=\"-0.5\"/>", [](CakesConfig&) {}},
        LoadCase{"NoLayerCount", "<Cakes scale1=\"1\"/><Cakes max_cakes=\"0\"/>",
                 [](CakesConfig&) {}},
        // A byte holds the count: 300 would wrap to 44 beside 300 scales.
        LoadCase{"ACountBeyondAByteIsIgnored", CakesOfLayers(300) + CakesOfLayers(-1),
                 [](CakesConfig&) {}},
        LoadCase{"TheLargestCount", CakesOfLayers(255),
                 [](CakesConfig& c) {
                     // 255 is the largest number a byte holds, so this set is still accepted, with
                     // one scale for each layer.
                     c.max_cakes = 255;
                     c.layerScales.assign(255, 1.0f);
                 }},
        LoadCase{"Decor", "<Decor max_cakes=\"3\" scale=\"0.85\"/>",
                 [](CakesConfig& c) {
                     // The attribute is called max_cakes in this element too, but here it sets the
                     // decoration limit and leaves the layer count at 2.
                     c.maxDecorLayers = 3;
                     c.decorScale = 0.85f;
                 }},
        LoadCase{"ANegativeDecorScaleAndABadCountAreIgnored",
                 "<Decor max_cakes=\"0\" scale=\"-1\"/><Decor max_cakes=\"256\"/>",
                 [](CakesConfig&) {}},
        LoadCase{
            "OnlyTheExactTrue",
            "<Frost put_to_unfrosted=\"True\"/><Common centered=\"true\" scale_offsets=\"1\"/>",
            [](CakesConfig& c) {
                // "True" with a capital counts as false and replaces the earlier true. The "1" is
                // not the exact word either, so scale_offsets keeps the false it had.
                c.put_to_unfrosted = false;
                c.centered = true;
            }},
        LoadCase{"AbsentSwitchesStay", "<Frost/><Common/>", [](CakesConfig&) {}},
        // Settings apply in file order, twice when given twice; other nodes are passed over.
        LoadCase{"RepeatedSettingsApplyInOrder",
                 "<Frost put_to_unfrosted=\"false\"/><!-- note -->text<Other max_cakes=\"9\"/>"
                 "<Decor max_cakes=\"4\"/><Decor max_cakes=\"5\"/>",
                 [](CakesConfig& c) {
                     c.put_to_unfrosted = false;
                     // The second Decor element overrides the 4 of the first. The 9 in the unknown
                     // element reaches no field.
                     c.maxDecorLayers = 5;
                 }}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(CakesConfigFile, AFileWithoutTheRootOrTheConfigChangesNothing)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    // The settings sit directly under the root, without the Config element around them.
    root.Write("NoConfig.xml", "<CakesConfig><Cakes max_cakes=\"1\" scale1=\"1\"/></CakesConfig>");
    root.Write("OtherRoot.xml",
               "<Cakes><Config><Cakes max_cakes=\"1\" scale1=\"1\"/></Config></Cakes>");
    // The Cakes element is complete, but the closing tags after it are missing. The whole file is
    // refused, so nothing read before the error may reach the record.
    root.Write("Broken.xml", "<CakesConfig><Config><Cakes max_cakes=\"1\" scale1=\"1\"/>");
    for (const char* file : {"NoConfig.xml", "OtherRoot.xml", "Broken.xml", "Missing.xml"}) {
        SCOPED_TRACE(file);
        CakesConfig config = Previous();
        EXPECT_FALSE(CakesConfig::Load(config, file));
        // Each written file asks for one layer, so a count of 2 shows that none of its settings
        // got through.
        EXPECT_EQ(config.max_cakes, 2);
        EXPECT_EQ(config.layerScales, Previous().layerScales);
        EXPECT_TRUE(config.put_to_unfrosted);
    }
}

TEST(CakesConfigFile, TheDefaultsAndAFileOfEveryField)
{
    const CakesConfig defaults;
    EXPECT_EQ(defaults.max_cakes, 3);
    EXPECT_EQ(defaults.layerScales, (std::vector<float>{1.0f, 0.9f, 0.8f}));
    EXPECT_EQ(defaults.maxDecorLayers, 2);
    EXPECT_FLOAT_EQ(defaults.decorScale, 1.0f);
    EXPECT_FALSE(defaults.put_to_unfrosted);
    EXPECT_TRUE(defaults.centered);
    EXPECT_TRUE(defaults.scale_offsets);

    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    root.CopyFixture("shopdata/CakesConfig.xml", "Resources/Cakes/CakesConfig.xml");
    // Starts from the defaults checked above. Every value expected below differs from its default,
    // so a field that Load did not read would fail its check.
    CakesConfig config;
    ASSERT_TRUE(CakesConfig::Load(config, "Resources/Cakes/CakesConfig.xml"));
    EXPECT_EQ(config.max_cakes, 4);
    EXPECT_EQ(config.layerScales, (std::vector<float>{1.0f, 0.9f, 0.8f, 0.7f}));
    EXPECT_EQ(config.maxDecorLayers, 3);
    EXPECT_FLOAT_EQ(config.decorScale, 0.9f);
    EXPECT_TRUE(config.put_to_unfrosted);
    EXPECT_FALSE(config.centered);
    EXPECT_FALSE(config.scale_offsets);
}

} // namespace
