/*
 * Checks how Kite::Buffer packs values bit by bit and hands them back. The round-trip tests read
 * fields in the order they were written, with the same widths, since nothing in the data marks
 * where a field starts. Writing and reading keep separate bit positions, and mDataBitSize tells
 * how many bits count as data.
 */
#include "framework/app/Buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kite::Buffer;

namespace {

TEST(Buffer, ByteAfterFiveBitsReadsBack)
{
    Buffer buffer;
    buffer.WriteBits(0x15, 5);
    buffer.WriteByte(0xFF);
    EXPECT_EQ(buffer.mDataBitSize, 13);
    EXPECT_EQ(buffer.GetByteCount(), 2);
    // The value 0x15 fills bits 0 to 4, so the low three bits of 0xFF land in bits 5 to 7 (0xE0)
    // and its other five open the next byte (0x1F).
    EXPECT_EQ(buffer.GetData()[0], 0x15 | 0xE0);
    EXPECT_EQ(buffer.GetData()[1], 0x1F);
    EXPECT_EQ(buffer.ReadBits(5, false), 0x15);
    EXPECT_EQ(buffer.ReadByte(), 0xFF);
}

// Six bits 0, 1, 1, 1, 1, 1 in reading order.
TEST(Buffer, SignedAndUnsignedBitFields)
{
    for (const bool isSigned : {true, false}) {
        Buffer buffer;
        for (const int bit : {0, 1, 1, 1, 1, 1})
            buffer.WriteBits(bit, 1);
        // The first bit is the lowest: 2 + 4 + 8 + 16 + 32 = 62. Signed, the top bit counts as
        // -32, which gives 30 - 32 = -2.
        EXPECT_EQ(buffer.ReadBits(6, isSigned), isSigned ? -2 : 62);
    }
}

TEST(Buffer, FieldsAreLeastSignificantFirstAndRoundTrip)
{
    Buffer buffer;
    buffer.WriteBits(3, 2);
    buffer.WriteLong(-123456789);
    buffer.WriteString("demo");
    buffer.WriteBits(-5, 6);
    buffer.WriteByte(0x81);

    EXPECT_EQ(buffer.ReadBits(2, false), 3);
    EXPECT_EQ(buffer.ReadLong(), -123456789);
    EXPECT_EQ(buffer.ReadString(), "demo");
    EXPECT_EQ(buffer.ReadBits(6, true), -5);
    EXPECT_EQ(buffer.ReadByte(), 0x81);
    EXPECT_EQ(buffer.mReadBitPos, buffer.mDataBitSize);
}

TEST(Buffer, ReadsPastTheEndGiveZeroWithoutMoving)
{
    Buffer buffer;
    buffer.WriteByte(0xAB);
    buffer.WriteBits(1, 3); // a second byte with three valid bits
    EXPECT_EQ(buffer.ReadByte(), 0xAB);
    // A byte read needs the whole next byte: at bit 9 there is none.
    buffer.mReadBitPos = 9;
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.mReadBitPos, 9);
    // Bit reads stop at the end of the bytes, not at the data size.
    buffer.mReadBitPos = 8;
    // Bits 8 to 15 hold 1. The four bits asked for beyond them add nothing, and the position stops
    // at 16, not 20.
    EXPECT_EQ(buffer.ReadBits(12, false), 1);
    EXPECT_EQ(buffer.mReadBitPos, 16);
    EXPECT_EQ(buffer.ReadBits(4, true), 0);
    EXPECT_EQ(buffer.ReadLong(), 0);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.mReadBitPos, 16);
}

TEST(Buffer, LongStringReadsBackEmpty)
{
    // 40000 is 0x9C40: read as a signed 16-bit length it is negative.
    Buffer buffer;
    buffer.WriteString(std::string(40000, 'x'));
    EXPECT_EQ(buffer.GetByteCount(), 40002);
    EXPECT_EQ(buffer.ReadString(), "");
    // Only the length was consumed; the characters still lie ahead of the read position.
    EXPECT_EQ(buffer.mReadBitPos, 16);
}

TEST(Buffer, SetDataKeepsPositionsAndClearEmpties)
{
    Buffer buffer;
    buffer.WriteBits(0, 3);
    buffer.ReadBits(2, false);
    const std::vector<uint8_t> bytes = {1, 2, 3};
    buffer.SetData(bytes.data(), 3);
    // Three bytes make 24 bits, while both positions stay where the earlier calls left them.
    EXPECT_EQ(buffer.mDataBitSize, 24);
    EXPECT_EQ(buffer.mWriteBitPos, 3);
    EXPECT_EQ(buffer.mReadBitPos, 2);
    EXPECT_EQ(buffer.GetDataByteCount(), 3);

    buffer.Clear();
    EXPECT_EQ(buffer.GetByteCount(), 0);
    EXPECT_EQ(buffer.mDataBitSize, 0);
    EXPECT_EQ(buffer.mReadBitPos, 0);
    EXPECT_EQ(buffer.mWriteBitPos, 0);
}

TEST(Buffer, CountsBelowOneWriteNothing)
{
    Buffer buffer;
    buffer.WriteBits(7, 0);
    buffer.WriteBits(7, -3);
    EXPECT_EQ(buffer.GetByteCount(), 0);
    EXPECT_EQ(buffer.mDataBitSize, 0);
}

} // namespace
