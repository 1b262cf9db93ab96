#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"
#include "tests/support/DisplayTestApplication.h"

namespace {

// Images loaded as surface images on a real display interface (over the fake surface layer),
// as the application's image loader makes them.
class SurfaceManager : public Kite::ResourceManager
{
public:
    SurfaceManager(Kite::KiteAppBase* app, Kite::DDInterface* display)
        : ResourceManager(app), mDisplay(display)
    {
    }
    std::unique_ptr<Kite::Image> AcquireImage(const std::string& path) override
    {
        std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(path, true);
        if (!picture)
            return nullptr;
        auto image = std::make_unique<Kite::DDImage>(mDisplay);
        image->SetBits(picture->GetBits(), picture->mWidth, picture->mHeight, false);
        return image;
    }
    Kite::DDImage* ImageOf(const std::string& id)
    {
        return dynamic_cast<Kite::DDImage*>(
            static_cast<ImageRes&>(*GetImageMap().at(id)).mImage.GetMemoryImage());
    }
    Kite::DDInterface* mDisplay;
};

TEST(ResourceSurfaces, OnlyAnOpaqueSurfaceImageWantsADisplaySurface)
{
    TestSupport::TempFolder root;
    ResourceTests::ScopedWorkingDirectory inRoot(root.Path());
    TestSupport::DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
    Kite::MakeDirectories(root.File("images"));
    auto write = [&](const char* name, uint32_t right) {
        auto bits = std::make_unique<uint32_t[]>(4);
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

    SurfaceManager manager(&app, &app.DD());
    ASSERT_TRUE(manager.ParseManifestFile("resources.xml"));
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.GetErrorText();
    ASSERT_NE(manager.ImageOf("OPAQUE"), nullptr);
    EXPECT_TRUE(manager.ImageOf("OPAQUE")->mWantDDSurface);
    EXPECT_TRUE(manager.ImageOf("OPAQUE")->mPurgeBits);
    EXPECT_FALSE(manager.ImageOf("SOFT")->mWantDDSurface);
    EXPECT_FALSE(manager.ImageOf("SOFT")->mPurgeBits);
    // Without a surface yet, the default palettizes at once.
    EXPECT_FALSE(manager.ImageOf("PLAIN")->mWantDDSurface);
    EXPECT_TRUE(manager.ImageOf("PLAIN")->IsPalettized());
}

} // namespace
