/*
 * Loads fonts through manifest groups and checks the objects that come out: descriptor fonts with
 * tagged layers, old strip fonts with a separate image, and system fonts. The fixture writes one
 * glyph picture and two font files that share it; each test then parses a manifest, loads its
 * group and looks fonts up by id. The second test covers records that parse well but fail when
 * their group is loaded.
 */
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/fonts/SysFont.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"

#include <algorithm>

namespace {

using Kite::ResourceManagerException;
using ResourceTests::ResourceFixture;

class ResourceFonts : public ResourceFixture
{
protected:
    ResourceFonts()
    {
        // One 20x10 picture serves both font files: A takes the first 5 columns and B the next 6.
        WriteSolidPng("fonts/glyphs.png", 20, 10, 0xFFFFFFFF);
        // A face layer, and one more drawn only for fonts tagged "OUTLINE".
        WriteFile("fonts/dialog.txt", R"(SetDefaultPointSize 10;
CreateLayer Main;
LayerSetImage Main 'glyphs.png';
LayerSetAscent Main 8;
LayerSetImageMap Main ('A', 'B') ((0, 0, 5, 10), (5, 0, 6, 10));
LayerSetCharWidths Main ('A', 'B') (5, 6);
CreateLayerFrom Outline Main;
LayerRequireTags Outline ('OUTLINE');
)");
        // The leading 4 is the width of a space; A and B have the same widths as in the
        // descriptor.
        WriteFile("fonts/legacy.txt", "4 8\nA 5\nB 6\n");
    }

    Kite::ImageFont& ImageFontOf(const std::string& id)
    {
        // Throws if the font is not loaded, and the reference cast throws std::bad_cast if it is
        // not an ImageFont, so a wrong type fails the test instead of giving a null pointer.
        return dynamic_cast<Kite::ImageFont&>(*mManager.FindFontOrThrow(id));
    }
};

TEST_F(ResourceFonts, DescriptorAndStripFontsLoadWithTheirTags)
{
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <SetDefaults path="fonts" idprefix="FONT_"/>
    <Font id="PLAIN" path="dialog.txt"/>
    <Font id="TAGGED" path="dialog.txt" tags=" outline,,Shadow
	 big "/>
    <Font id="LEGACY" path="legacy.txt" image="fonts/glyphs.png"/>
    <Font id="BOLD" path="!sys:Arial" size="11" bold />
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();

    EXPECT_TRUE(ImageFontOf("FONT_PLAIN").mTagVector.empty());
    // Commas, spaces, tabs and line breaks all separate tags. Empty parts are dropped and the rest
    // is put in upper case, so " outline,,Shadow" followed by "big" gives three tags, and OUTLINE
    // matches the layer's required tag.
    EXPECT_EQ(ImageFontOf("FONT_TAGGED").mTagVector,
              (std::vector<std::string>{"OUTLINE", "SHADOW", "BIG"}));
    // Prepared with the tags: the tagged font draws both layers, the plain one only the face.
    EXPECT_EQ(ImageFontOf("FONT_TAGGED").mActiveLayerList.size(), 2u);
    // A is 5 wide and B 6.
    EXPECT_EQ(ImageFontOf("FONT_PLAIN").StringWidth("AB"), 11);

    Kite::ImageFont& legacy = ImageFontOf("FONT_LEGACY");
    EXPECT_EQ(legacy.StringWidth("AB A"), 5 + 6 + 4 + 5);
    // The record belongs to the manager and outlives the release below, which is why it can still
    // be read through this reference afterwards.
    const auto& record =
        static_cast<Kite::ResourceManager::FontRes&>(*mManager.GetFontMap().at("FONT_LEGACY"));
    ASSERT_NE(record.mImage, nullptr);
    EXPECT_EQ(record.mImage->mWidth, 20);

    // Bold system fonts are bold faces here, never simulated.
    auto& bold = dynamic_cast<Kite::SysFont&>(*mManager.FindFontOrThrow("FONT_BOLD"));
    EXPECT_FALSE(bold.mSimulateBold);

    mManager.ReleaseGroup("Init");
    // Releasing the group also drops the strip image held for the font, but keeps the record
    // itself.
    EXPECT_EQ(record.mImage, nullptr);
    EXPECT_THROW(mManager.FindFontOrThrow("FONT_LEGACY"), ResourceManagerException);
}

TEST_F(ResourceFonts, FontsThatDoNotLoadAreReported)
{
    struct Case
    {
        const char* record;
        const char* message;
    };
    const Case cases[] = {
        {R"(<Font id="F" path="fonts/missing.txt"/>)", "Failed to load font: fonts/missing.txt"},
        {R"(<Font id="F" path="../fonts/dialog.txt"/>)",
         "Failed to load font: ../fonts/dialog.txt"},
        {R"(<Font id="F" path="fonts/legacy.txt" image="fonts/none.png"/>)",
         "Failed to load image: fonts/none.png"},
        {R"(<Font id="F" path="fonts/nowidths.txt" image="fonts/glyphs.png"/>)",
         "Failed to load font: fonts/nowidths.txt"},
    };
    for (const Case& c : cases) {
        // Every case reuses the id F, so each needs a manager of its own; a shared one would
        // report a duplicate id.
        Kite::ResourceManager manager(&mApp);
        WriteFile("properties/resources.xml",
                  std::string("<ResourceManifest><Resources id=\"G\">") + c.record +
                      "</Resources></ResourceManifest>");
        // Parsing succeeds even for paths that cannot be loaded, because font and image files are
        // first opened by LoadGroup.
        ASSERT_TRUE(manager.ParseManifestFile("properties/resources.xml"));
        EXPECT_FALSE(manager.LoadGroup("G"));
        EXPECT_EQ(manager.GetErrorText(), c.message);
        EXPECT_THROW(manager.FindFontOrThrow("F"), ResourceManagerException);
    }
}

} // namespace
