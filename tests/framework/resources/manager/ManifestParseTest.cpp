/*
 * Checks how ResourceManager reads a manifest, without loading the resources it names. The sample
 * manifest is compared as a whole through DumpManifest with a stored dump, while a table of broken
 * manifests pins the text, line and file of the error that stops each parse. Other tests cover
 * what stays registered after an error, the limit on cel counts and the comma list parser. The
 * ManifestParse fixture gives each test a new application and manager, so no records or errors
 * carry over between tests.
 */
#include "framework/resources/ResourceManager.h"
#include "framework/util/StringUtils.h"
#include "tests/framework/resources/manager/ManifestDump.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using Kite::ResourceManager;

std::string Fixture(const std::string& name)
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/resources/" + name;
}

class ManifestParse : public ::testing::Test
{
protected:
    // The message as the manager reports it: the text, the line (when above 0) and the file.
    static std::string At(const std::string& text, int line, const std::string& file)
    {
        std::string message = text;
        if (line > 0)
            message += " on Line " + std::to_string(line);
        return message + " in File '" + file + "'";
    }

    TestSupport::ImageTestApplication mApp;
    // Takes the address of mApp, so mApp must stay declared above it: members are built in
    // declaration order and destroyed in reverse.
    ResourceManager mManager{&mApp};
};

TEST_F(ManifestParse, SampleManifestGivesTheExpectedRecords)
{
    ASSERT_TRUE(mManager.ParseManifestFile(Fixture("sample.xml"))) << mManager.GetErrorText();
    EXPECT_EQ(mManager.GetErrorText(), "");
    const std::string dump = ResourceTests::DumpManifest(mManager);
    // Setting the variable to exactly "1" rewrites the stored dump before it is read back below,
    // so such a run compares the dump with itself and proves nothing. Check the changed file by
    // hand afterwards. Binary mode keeps the line ends as DumpManifest wrote them.
    if (const char* regenerate = std::getenv("DULCETTA3_REGENERATE_GOLDEN");
        regenerate && std::string(regenerate) == "1")
        std::ofstream(Fixture("sample.dump"), std::ios::binary) << dump;
    EXPECT_EQ(dump, TestSupport::ReadFile(Fixture("sample.dump")));
}

TEST_F(ManifestParse, NoBitsFlagsFollowTheDisplaysThreeDModeAtParseTime)
{
    // Must come before the parse, since mPurgeBits is settled while the manifest is read and later
    // mode changes are not what this test covers.
    mApp.Display().Set3D(true);
    ASSERT_TRUE(mManager.ParseManifestFile(Fixture("sample.xml")));
    const auto& map = mManager.GetImageMap();
    // In 3D mode the 3D-only flag takes effect and the 2D-only one does not.
    EXPECT_TRUE(static_cast<ResourceManager::ImageRes&>(*map.at("IMAGE_NOBITS3D")).mPurgeBits);
    EXPECT_FALSE(static_cast<ResourceManager::ImageRes&>(*map.at("IMAGE_NOBITS2D")).mPurgeBits);
}

TEST_F(ManifestParse, CelCountsBeyondTheLargestPictureSideAreHeldThere)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File("resources.xml");
    std::ofstream(path) << R"(<ResourceManifest><Resources id="Init">
      <Image id="HUGE" path="a.png" rows="2000000000" cols="3" anim="pingpong" enddelay="5"/>
    </Resources></ResourceManifest>)";
    ASSERT_TRUE(mManager.ParseManifestFile(path)) << mManager.GetErrorText();
    const auto& res = static_cast<ResourceManager::ImageRes&>(*mManager.GetImageMap().at("HUGE"));
    EXPECT_EQ(res.mRows, 16384);
    EXPECT_EQ(res.mCols, 3);
    // A ping-pong run over n cels has 2n - 2 frames, as the two end cels are not repeated: 4 cels
    // give 6. Here that is 32766, worked out from the held row count; the raw 2000000000 would
    // overflow a 32-bit int when doubled.
    EXPECT_EQ(res.mAnimInfo.mFrameCount, 2 * 16384 - 2);
}

// One broken manifest under errors/, with the bare message and the line the parser should report;
// At adds the line and file wording.
struct ErrorCase
{
    const char* file;
    const char* message;
    int line;
};

class ManifestErrors : public ManifestParse, public ::testing::WithParamInterface<ErrorCase>
{
};

// A failed parse must return false, set the error flag and leave one complete message, so all
// three are checked.
TEST_P(ManifestErrors, ReportTheFirstErrorWithItsLineAndFile)
{
    const ErrorCase& c = GetParam();
    const std::string path = Fixture(std::string("errors/") + c.file);
    EXPECT_FALSE(mManager.ParseManifestFile(path));
    EXPECT_TRUE(mManager.HadError());
    EXPECT_EQ(mManager.GetErrorText(), At(c.message, c.line, path));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManifestErrors,
    ::testing::Values(ErrorCase{"empty.xml", "Expecting ResourceManifest tag", 1},
                      ErrorCase{"only_declaration.xml", "Expecting ResourceManifest tag", 2},
                      ErrorCase{"wrong_root.xml", "Expecting ResourceManifest tag", 2},
                      ErrorCase{"no_group_id.xml", "No id specified.", 2},
                      ErrorCase{"music_in_section.xml", "Invalid Section 'Music'", 4},
                      ErrorCase{"music_at_root.xml", "Invalid Section 'Music'", 2},
                      ErrorCase{"text_in_section.xml", "Element Not Expected 'stray words'", 4},
                      ErrorCase{"text_at_root.xml", "Element Not Expected 'loose text'", 3},
                      ErrorCase{"nested_element.xml", "Unexpected element found.", 4},
                      ErrorCase{"no_path.xml", "No path specified.", 3},
                      ErrorCase{"empty_path.xml", "No path specified.", 3},
                      ErrorCase{"duplicate_image.xml", "Resource already defined.", 8},
                      ErrorCase{"bad_anim.xml", "Invalid animation type.", 3},
                      ErrorCase{"sysfont_no_size.xml", "SysFont needs point size", 3},
                      ErrorCase{"sysfont_size_zero.xml", "SysFont needs point size", 3},
                      ErrorCase{"mismatched_end.xml", "End 'Sound' Doesn't Match Start 'Image'", 3},
                      ErrorCase{"truncated_tag.xml", "Unexpected End of File", 4},
                      ErrorCase{"truncated_section.xml", "Unexpected End of File", 4},
                      ErrorCase{"truncated_element.xml", "Unexpected End of File", 4},
                      ErrorCase{"truncated_root.xml", "Unexpected End of File", 5},
                      ErrorCase{"truncated_after_root_tag.xml", "Unexpected End of File", 1}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        // The part before the first dot becomes the test name, "no_path.xml" giving "no_path",
        // because GoogleTest accepts only letters, digits and underscores there. File names in the
        // table must therefore be unique up to that dot.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(ManifestParse, MissingManifestIsReportedWithoutLineOrFile)
{
    EXPECT_FALSE(mManager.ParseManifestFile("/nonexistent/resources.xml"));
    // The message already holds the path and no line was read, so At is not used here.
    EXPECT_EQ(mManager.GetErrorText(), "Resource file not found: /nonexistent/resources.xml");
}

TEST_F(ManifestParse, RecordsBeforeAnErrorStayAndAFailedAttributeKeepsItsRecord)
{
    EXPECT_FALSE(mManager.ParseManifestFile(Fixture("errors/duplicate_image.xml")));
    // The image and the sound of the same id coexist; the second image was never registered.
    EXPECT_EQ(mManager.GetImageMap().count("X"), 1u);
    EXPECT_EQ(mManager.GetSoundMap().count("X"), 1u);
    // The path shows which of the two images was kept: the first.
    EXPECT_EQ(mManager.GetImageMap().at("X")->mPath, "a.png");

    // A second manager starts without the records and the error left by the first parse.
    ResourceManager other(&mApp);
    EXPECT_FALSE(other.ParseManifestFile(Fixture("errors/bad_anim.xml")));
    // The record is registered before its animation type is checked, so it is still there although
    // the parse failed.
    EXPECT_EQ(other.GetImageMap().count("a"), 1u);
}

TEST_F(ManifestParse, ParsingTheSameManifestAgainFailsOnItsFirstRecord)
{
    ASSERT_TRUE(mManager.ParseManifestFile(Fixture("sample.xml")));
    EXPECT_FALSE(mManager.ParseManifestFile(Fixture("sample.xml")));
    EXPECT_EQ(mManager.GetErrorText(), At("Resource already defined.", 6, Fixture("sample.xml")));
}

TEST(ParseCommaIntList, ReadsEveryPartTheCLibrarysWay)
{
    struct Case
    {
        const char* text;
        std::vector<int> values;
    };
    // Every comma ends a part, so "," has two parts and even "" has one. A part is read as its
    // leading number, with spaces before it skipped and the rest ignored: " 7x" gives 7, while an
    // empty part or "junk" gives 0.
    const Case cases[] = {
        {"1,2,,3", {1, 2, 0, 3}}, {"", {0}}, {" 7x, -4", {7, -4}}, {",", {0, 0}}, {"12", {12}},
        {"junk,5", {0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kite::ParseCommaIntList(c.text), c.values) << c.text;
}

} // namespace
