/*
 * Checks which pictures a resource manager marks for a display surface when the application owns
 * an initialised display. One test writes two small PNGs and a manifest into a temporary folder,
 * loads the group and reads the flags of each resulting image. The working directory has to move
 * into that folder first, because the manifest and picture paths are relative.
 */
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"
#include "tests/support/DisplayTestApplication.h"

namespace {

// An unknown id throws from at(), while a picture that is not a surface image comes back null from
// the cast.
Kite::DDImage* ImageOf(const Kite::ResourceManager& manager, const std::string& id)
{
    return dynamic_cast<Kite::DDImage*>(
        static_cast<Kite::ResourceManager::ImageRes&>(*manager.GetImageMap().at(id))
            .mImage.GetMemoryImage());
}

// The application loads the pictures as surface images of its display (over the fake surface
// layer).
TEST(ResourceSurfaces, OnlyAnOpaqueSurfaceImageWantsADisplaySurface)
{
    TestSupport::TempFolder root;
    ResourceTests::ScopedWorkingDirectory inRoot(root.Path());
    TestSupport::DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
    Kite::MakeDirectories(root.File("images"));
    auto write = [&](const char* name, uint32_t right) {
        auto bits = std::make_unique<uint32_t[]>(4);
        // Entries 0 and 2 are the left column, opaque red in both files. Only the right column
        // differs: alpha 0xFF in one, 0x80 in the other.
        bits[0] = bits[2] = 0xFFFF0000;
        bits[1] = bits[3] = right;
        ASSERT_TRUE(
            ImageLib::WritePNGImage(root.File(name), ImageLib::Image(2, 2, std::move(bits))));
    };
    write("images/opaque.png", 0xFF00FF00);
    write("images/soft.png", 0x8000FF00);
    TestSupport::WriteBytes(root.File("resources.xml"), R"(<ResourceManifest><Resources id="Init">
  <Image id="OPAQUE" path="images/opaque.png" ddsurface />
  <Image id="SOFT" path="images/soft.png" ddsurface />
  <Image id="PLAIN" path="images/opaque.png" variant="p"/>
</Resources></ResourceManifest>)");

    Kite::ResourceManager manager(&app);
    ASSERT_TRUE(manager.ParseManifestFile("resources.xml"));
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.GetErrorText();
    ASSERT_NE(ImageOf(manager, "OPAQUE"), nullptr);
    EXPECT_TRUE(ImageOf(manager, "OPAQUE")->mWantDDSurface);
    EXPECT_TRUE(ImageOf(manager, "OPAQUE")->mPurgeBits);
    EXPECT_FALSE(ImageOf(manager, "SOFT")->mWantDDSurface);
    EXPECT_FALSE(ImageOf(manager, "SOFT")->mPurgeBits);
    // Without a surface yet, the default palettizes at once.
    EXPECT_FALSE(ImageOf(manager, "PLAIN")->mWantDDSurface);
    EXPECT_TRUE(ImageOf(manager, "PLAIN")->IsPalettized());
}

} // namespace
