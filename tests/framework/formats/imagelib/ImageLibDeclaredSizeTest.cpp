// A header can declare a picture far larger than the data that follows it: such a file is
// refused before the picture is allocated, while a real file that compresses well still reads.
#include "framework/formats/ImageLib.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::PeakMemory;

std::string Fixture(const std::string& name)
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/images/" + name;
}

// A 69-byte PNG and a 799-byte GIF, each declaring 5792 x 5792 pixels (128 MiB decoded).
TEST(ImageLibDeclaredSize, AFewBytesCannotDeclareAHugePicture)
{
    const struct
    {
        const char* file;
        std::unique_ptr<ImageLib::Image> (*reader)(const std::string&);
    } cases[] = {
        {"declares_5792_square.png", ImageLib::GetPNGImage},
        {"declares_5792_square.gif", ImageLib::GetGIFImage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const bool measured = PeakMemory::Reset();
        const int64_t before = PeakMemory::Resident();
        EXPECT_EQ(c.reader(Fixture(c.file)), nullptr);
        if (measured && before > 0)
            EXPECT_LT(PeakMemory::Peak() - before, int64_t{16} << 20);
        else
            GTEST_LOG_(INFO) << "the system does not report peak memory; only the answer checked";
    }
}

// Zeros compress about a thousand to one, near the most deflate can: a 2048 x 2048 picture of
// them still reads back.
TEST(ImageLibDeclaredSize, AWellCompressedPictureStillReads)
{
    constexpr int kSide = 2048;
    ImageLib::Image image(kSide, kSide,
                          std::make_unique<uint32_t[]>(static_cast<size_t>(kSide) * kSide));
    TestSupport::TempFolder folder;
    ASSERT_TRUE(ImageLib::WritePNGImage(folder.File("zeros.png"), image));
    const std::unique_ptr<ImageLib::Image> read = ImageLib::GetPNGImage(folder.File("zeros.png"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mWidth, kSide);
    EXPECT_EQ(read->mHeight, kSide);
    EXPECT_EQ(read->mBits[static_cast<size_t>(kSide) * kSide - 1], 0u);
}

} // namespace
