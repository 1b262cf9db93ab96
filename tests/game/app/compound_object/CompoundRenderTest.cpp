#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "game/app/ImageObjectCompound.h"
#include "tests/game/app/compound_object/CompoundTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Dulcetta3HelperLib::ImageObjectCompound;

// The fixture's pictures, read from its folder through the image manager's loader.
class CompoundRender : public CompoundTest::CompoundFixture
{
protected:
    Kite::MemoryImage* Load(const std::string& path) override
    {
        const std::unique_ptr<ImageLib::Image> loaded =
            ImageLib::GetImage(CompoundTest::kToolkitFixtures + path, true);
        if (!loaded)
            return nullptr;
        auto* image = new Kite::MemoryImage();
        image->SetBits(loaded->GetBits(), loaded->mWidth, loaded->mHeight, true);
        image->mFilePath = path;
        return image;
    }
};

// The fixture at (100, 100) after 0, 100 and 300 updates. Before the first update no child
// has its drawn rectangle, so nothing shows; then the panel always; the first star
// playing once and then resting on its last cell; the second star hidden until it plays at
// the 200th update; the dot walking from x 20 to x 300; the blinking dot shown only on the
// updates that start its cycle, every 100th.
TEST_F(CompoundRender, TheRichFixtureOverTime)
{
    ImageObjectCompound compound;
    ASSERT_EQ(compound.LoadFromXml(CompoundTest::kToolkitFixtures + "compound/rich.xml"), "second");
    ASSERT_EQ(compound.mChildren.size(), 5u);
    compound.SetPosition(100, 100, false);
    int done = 0;
    for (const int updates : {0, 100, 300}) {
        SCOPED_TRACE(updates);
        ImageObjectTest::Tick(compound, updates - done);
        done = updates;
        auto target = ImageObjectTest::Target(800, 600, 0xFF203040u);
        Kite::Graphics graphics(target.get());
        compound.Draw(&graphics);
        TestSupport::ExpectMatchesGolden(*target,
                                         "toolkit/compound_" + std::to_string(updates) + ".png");
    }
}

} // namespace
