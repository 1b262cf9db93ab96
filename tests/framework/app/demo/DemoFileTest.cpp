/*
 * Checks which demo files ReadDemoFile accepts and what it leaves behind. Each test builds its
 * file with DemoFile, and the fixture saves it under the application's demo file name and parses
 * it. An accepted file fills the seed, length, markers and stream buffer of the application; a
 * refused one leaves its reason in mError. The last two tests go on to replay a record from the
 * loaded stream, for which they set mPlayingDemo by hand after loading.
 */
#include "tests/framework/app/demo/DemoFile.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

using DemoTest::DemoFile;
using TestSupport::TestApplication;

namespace {

class DemoFileRead : public testing::Test
{
protected:
    // Sets only the name. The file appears when a test calls Read or Save, and the missing-file
    // test relies on that.
    void SetUp() override { mApp.mDemoFileName = mApp.mFolder.File("test.dmo"); }

    bool Read(const DemoFile& file)
    {
        file.Save(mApp.mDemoFileName);
        return mApp.ReadDemoFile(mError);
    }

    // A stream of one idle record.
    static Kite::Buffer IdleStream()
    {
        // The record takes 4 + 1 + 5 = 10 bits, so it is stored as two bytes. A file needs some
        // stream: one that ends right after the demo length is refused.
        Kite::Buffer stream;
        DemoTest::Header(stream, 0, false, Kite::DEMO_IDLE);
        return stream;
    }

    TestApplication mApp;
    std::string mError;
};

TEST_F(DemoFileRead, MissingFileNamesIt)
{
    EXPECT_FALSE(mApp.ReadDemoFile(mError));
    EXPECT_EQ(mError, "Demo file not found: " + mApp.mDemoFileName);
}

TEST_F(DemoFileRead, AnotherProductVersionIsNamed)
{
    // The rest of the file is well formed, so the product version is the only ground for refusal.
    EXPECT_FALSE(Read(DemoFile().Header("Other 9.9").Markers({}).U32(5).Stream(IdleStream())));
    EXPECT_EQ(mError, "This demo file appears to be for 'Other 9.9'");
}

TEST_F(DemoFileRead, VersionTwoWithMarkers)
{
    const Kite::Buffer stream = IdleStream();
    ASSERT_TRUE(Read(DemoFile()
                         .Header(mApp.mProductVersion, 2, 4242)
                         .Markers({{"start", 10}, {"boss", 250}})
                         .U32(300)
                         .Stream(stream)));
    EXPECT_EQ(mApp.mRandSeed, 4242u);
    EXPECT_EQ(mApp.mDemoLength, 300);
    ASSERT_EQ(mApp.mDemoMarkers.size(), 2u);
    EXPECT_EQ(mApp.mDemoMarkers.back().mName, "boss");
    EXPECT_EQ(mApp.mDemoMarkers.back().mUpdate, 250);
    EXPECT_EQ(mApp.mDemoBuffer.GetByteCount(), stream.GetDataByteCount());
    EXPECT_EQ(mApp.mDemoBuffer.mReadBitPos, 0);
}

TEST_F(DemoFileRead, VersionOneHasNoMarkerBlock)
{
    // In version 1 the demo length follows the product version text directly, without even a size
    // field for markers.
    ASSERT_TRUE(Read(DemoFile().Header(mApp.mProductVersion, 1).U32(12).Stream(IdleStream())));
    EXPECT_EQ(mApp.mDemoLength, 12);
    EXPECT_TRUE(mApp.mDemoMarkers.empty());
}

// Files that are refused with "Invalid demo file.".
struct InvalidCase
{
    // Names the test case. The maker below receives the application's own product version, so that
    // a file is refused for its intended defect and not for a version mismatch.
    const char* mName;
    std::function<DemoFile(const std::string& version)> mMake;
};

class InvalidDemoFile : public DemoFileRead, public testing::WithParamInterface<InvalidCase>
{
};

TEST_P(InvalidDemoFile, IsRefused)
{
    EXPECT_FALSE(Read(GetParam().mMake(mApp.mProductVersion)));
    EXPECT_EQ(mError, "Invalid demo file.");
}

// Gives the cases below a stream that is not empty, so that a missing stream cannot be what gets
// them refused.
Kite::Buffer OneByteStream()
{
    Kite::Buffer stream;
    stream.WriteByte(0);
    return stream;
}

INSTANTIATE_TEST_SUITE_P(
    Table, InvalidDemoFile,
    testing::Values(
        InvalidCase{"BadMagic",
                    [](const std::string& v) {
                        DemoFile file = DemoFile().Header(v).Markers({}).U32(1);
                        // Flipping all bits of the first byte spoils the magic number whatever its
                        // value, and leaves the other fields intact.
                        file.mBytes[0] ^= 0xFF;
                        return file.Stream(OneByteStream());
                    }},
        InvalidCase{"EmptyFile", [](const std::string&) { return DemoFile(); }},
        InvalidCase{
            "EndsInsideVersionText",
            [](const std::string&) {
                // The length field promises 40 characters, but only five follow.
                return DemoFile().U32(Kite::kDemoFileMagic).U32(2).U32(1).U16(40).Text("short");
            }},
        // The marker block must be smaller than what follows its size field.
        InvalidCase{"MarkerBlockNotSmallerThanRest",
                    [](const std::string& v) {
                        // The size field says 8 and exactly 8 bytes follow, which would leave
                        // nothing for the demo length.
                        DemoFile file = DemoFile().Header(v).U32(8);
                        return file.U32(0).U32(0);
                    }},
        InvalidCase{"NegativeMarkerBlock",
                    [](const std::string& v) {
                        // As a signed 32-bit number this size is -16, which a plain signed
                        // "smaller than the rest" comparison would let through.
                        return DemoFile().Header(v).U32(0xFFFFFFF0u).U32(1).Stream(OneByteStream());
                    }},
        InvalidCase{"MarkerCountDisagrees",
                    [](const std::string& v) {
                        // The block claims three markers and holds one. Its size field matches its
                        // real size, so only the count is wrong.
                        Kite::Buffer block;
                        block.WriteLong(3);
                        block.WriteString("only");
                        block.WriteLong(5);
                        return DemoFile()
                            .Header(v)
                            .U32(static_cast<uint32_t>(block.GetDataByteCount()))
                            .Stream(block)
                            .U32(1)
                            .Stream(OneByteStream());
                    }},
        InvalidCase{"EndsRightAfterDemoLength",
                    [](const std::string& v) { return DemoFile().Header(v).Markers({}).U32(9); }},
        InvalidCase{"EndsInsideDemoLength",
                    [](const std::string& v) { return DemoFile().Header(v).Markers({}).U16(9); }}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.mName); });

// The stream's bit counter cannot hold 256 MiB: such a file is refused before it is read.
TEST_F(DemoFileRead, FileOf256MiBIsRefusedUnread)
{
    DemoFile().Header(mApp.mProductVersion).Markers({}).U32(1).Save(mApp.mDemoFileName);
    // The file grows behind an intact header, so only its size can be at fault: 268435456 bytes
    // are 2147483648 bits, one more than a signed 32-bit integer holds.
    std::filesystem::resize_file(mApp.mDemoFileName, 256u * 1024 * 1024);
    EXPECT_FALSE(mApp.ReadDemoFile(mError));
    EXPECT_EQ(mError, "Invalid demo file.");
    EXPECT_EQ(mApp.mDemoBuffer.GetByteCount(), 0);
}

// Corrupt counts inside records ask for no more than the stream holds.
TEST_F(DemoFileRead, HugeBufferCountEndsAtTheStreamsEnd)
{
    // Header, count and value take 10 + 32 + 32 = 74 bits, stored as 10 bytes. After the count 38
    // bits remain: four whole bytes and six bits of padding.
    Kite::Buffer stream;
    DemoTest::Header(stream, 0, false, Kite::DEMO_BUFFER);
    stream.WriteLong(std::numeric_limits<int>::max());
    stream.WriteLong(0x01020304);
    ASSERT_TRUE(Read(DemoFile().Header(mApp.mProductVersion).Markers({}).U32(1).Stream(stream)));
    mApp.mPlayingDemo = true;

    Kite::Buffer replayed;
    // Live content that the replay must replace, not extend.
    replayed.WriteString("live");
    mApp.RecordOrReplayBuffer(replayed);
    // Four whole bytes follow the count.
    EXPECT_EQ(replayed.GetByteCount(), 4);
    EXPECT_EQ(replayed.ReadLong(), 0x01020304);
}

TEST_F(DemoFileRead, HugeRegistryLengthCopiesNoMoreThanTheCallersBuffer)
{
    Kite::Buffer stream;
    DemoTest::Header(stream, 0, false, Kite::DEMO_REGISTRY_READ);
    // The recorded result follows the header: a success bit, the value type, the length and then
    // the data bytes.
    stream.WriteBits(1, 1);
    stream.WriteLong(Kite::REG_DWORD);
    stream.WriteLong(std::numeric_limits<int>::max());
    for (int i = 0; i < 12; ++i)
        stream.WriteByte(static_cast<uint8_t>(0xA0 + i));
    ASSERT_TRUE(Read(DemoFile().Header(mApp.mProductVersion).Markers({}).U32(1).Stream(stream)));
    mApp.mPlayingDemo = true;
    mApp.mRegistryKey = "Maker\\Game";

    // The array is larger than the length passed in, so a copy that ran past four bytes would show
    // in data[4].
    uint8_t data[8] = {};
    int type = 0;
    int length = 4;
    ASSERT_TRUE(mApp.ReadRegistryValue("MusicVolume", &type, data, &length));
    EXPECT_EQ(type, Kite::REG_DWORD);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(data[0], 0xA0);
    EXPECT_EQ(data[3], 0xA3);
    EXPECT_EQ(data[4], 0);
    // Everything the stream held was consumed, and nothing more was asked for.
    EXPECT_GE(mApp.mDemoBuffer.mReadBitPos + 8, mApp.mDemoBuffer.mDataBitSize);
}

} // namespace
