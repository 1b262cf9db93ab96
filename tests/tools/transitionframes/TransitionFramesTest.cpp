// The frame-dump tool over the fixture pictures: three of its frames, checked by eye once,
// are the golden pictures of the blend, the circle reveal and the dissolve.
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// One golden case: the tool runs for type mType with `--every` mEvery, and the picture numbered
// mUpdate is compared with mGolden. In each case below mUpdate is a multiple of mEvery, as 300 is
// of 50.
struct Frame
{
    int mType;
    int mEvery;
    int mUpdate;
    const char* mGolden;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Frame's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Frame& frame, std::ostream* out)
{
    *out << frame.mGolden;
}

class TransitionFrameGolden : public ::testing::TestWithParam<Frame>
{
};

TEST_P(TransitionFrameGolden, MatchesTheGolden)
{
    const Frame& frame = GetParam();
    TestSupport::TempFolder out;
    const TestSupport::ChildResult result =
        TestSupport::RunChild(DULCETTA3_TRANSITIONFRAMES,
                              {out.Path(), "--type", std::to_string(frame.mType), "--every",
                               std::to_string(frame.mEvery)},
                              {}, out.Path(), 120000);
    ASSERT_TRUE(result.mFinished);
    ASSERT_EQ(result.mExitCode, 0) << result.mOutput;
    std::string number = std::to_string(frame.mUpdate);
    // Pads to four digits: 60 gets two zeros and becomes 0060. A number of five digits would make
    // the unsigned count wrap round, so updates must stay below 10000.
    number.insert(0, 4 - number.size(), '0');
    char folder[16];
    // Type 2 at update 300 is read from type02/0300.png.
    std::snprintf(folder, sizeof folder, "type%02d/", frame.mType);
    std::unique_ptr<ImageLib::Image> written =
        ImageLib::GetPNGImage(out.File(folder + number + ".png"));
    ASSERT_NE(written, nullptr) << folder << number;
    Kite::MemoryImage image;
    image.SetBits(written->GetBits(), written->mWidth, written->mHeight, true);
    TestSupport::ExpectMatchesGolden(image, std::string("transitions/") + frame.mGolden);
}

INSTANTIATE_TEST_SUITE_P(Frames, TransitionFrameGolden,
                         ::testing::Values(Frame{2, 50, 300, "type02_0300.png"},
                                           Frame{16, 20, 60, "type16_0060.png"},
                                           Frame{19, 20, 40, "type19_0040.png"}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             // Test names allow no dots, so mGolden cannot serve; this gives
                             // Type2At300, which must be unique in the suite.
                             return "Type" + std::to_string(info.param.mType) + "At" +
                                    std::to_string(info.param.mUpdate);
                         });

} // namespace
