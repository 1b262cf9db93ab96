// Numbers at and beyond the ends of their types, as an animation file can give them: the reader
// holds positions within the coordinate range and scales within the float range, and a
// compound built from them updates, draws and answers hit tests without overflowing.
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageObjectCompound.h"
#include "tests/game/app/compound_object/CompoundTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectCompound;

using AnimationEdgeValues = CompoundTest::CompoundFixture;

struct EdgeCase
{
    const char* text;
    int coordinate;
    float scale;
};

const EdgeCase kEdgeCases[] = {
    {"2147483648", Kite::kMaxCoordinate, 2147483648.0f},
    {"-2147483649", -Kite::kMaxCoordinate, -2147483649.0f},
    {"1e39", 1, FLT_MAX},
    {"-1e39", -1, -FLT_MAX},
    {"inf", 0, 0.0f},
    {"nan", 0, 0.0f},
};

// A single picture and a strip of cells, both at (v, v), the strip walking from (v, v) to the
// origin.
std::string EdgeImages(const std::string& v)
{
    return "<Image id=\"A\" img=\"pics/a\" xdec=\"" + v + "\" ydec=\"" + v + "\" scale=\"" + v +
           "\"><Timing framestart=\"0\" frameend=\"0\" time=\"" + v +
           "\"/></Image>"
           "<Image id=\"B\" img=\"pics/b\" cols=\"2\" rows=\"1\" xdec=\"" +
           v + "\" ydec=\"" + v + "\"><Moving points=\"(" + v + "," + v +
           ")(0,0)\" time=\"100\" step=\"" + v + "\"/></Image>";
}

TEST_F(AnimationEdgeValues, TheReaderHoldsPositionsAndScalesInRange)
{
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.text);
        Kite::CustomerAnimationSet set;
        Kite::CustomerAnimationSet::LoadAnimationFile(Images(EdgeImages(c.text)).c_str(), set);
        ASSERT_EQ(set.images.size(), 2u);
        for (const auto& record : set.images) {
            EXPECT_EQ(record->xdec, c.coordinate);
            EXPECT_EQ(record->ydec, c.coordinate);
        }
        EXPECT_EQ(set.images[0]->scale, c.scale);
    }
}

TEST_F(AnimationEdgeValues, ACompoundFromThemUpdatesDrawsAndHitTests)
{
    // The design viewport, one that scales, and one whose own offset is far off.
    const Kite::Rect viewports[] = {
        {0, 0, 800, 600}, {13, 7, 1024, 768}, {-Kite::kMaxCoordinate, 0, 800, 600}};
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.text);
        ImageObjectCompound compound;
        compound.LoadFromXml(Images(EdgeImages(c.text)));
        ASSERT_EQ(compound.mChildren.size(), 2u);
        EXPECT_EQ(compound.mChildren[0]->mX, static_cast<float>(c.coordinate));
        EXPECT_EQ(compound.mChildren[1]->mX, static_cast<float>(c.coordinate));
        const auto target = ImageObjectTest::Target(64, 64, 0xFF000000u);
        Kite::Graphics graphics(target.get());
        for (const int rotation : {0, 45}) {
            for (ImageObject* child : compound.mChildren)
                child->mRotation = rotation;
            for (const Kite::Rect& viewport : viewports) {
                compound.Play(false);
                for (int update = 0; update < 30; ++update)
                    compound.Update(viewport);
                compound.Draw(&graphics);
                compound.HitTestPixel(10, 10, 1, -1);
                compound.HitTestPixel(c.coordinate, c.coordinate, 1, -1);
            }
        }
    }
}

} // namespace
