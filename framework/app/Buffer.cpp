/*
 * Packs integers, strings and raw bytes into a bit stream and unpacks them again. Longs, strings
 * and byte runs all pass through WriteByte and ReadByte, while WriteBits and ReadBits walk the
 * stream one bit at a time. Reading and writing keep separate positions over the same bytes. The
 * stream stores no types or widths, so a reader must ask for fields in the order and sizes they
 * were written.
 */
#include "framework/app/Buffer.h"

#include <algorithm>

namespace Kite {

Buffer::~Buffer() = default;

void Buffer::Clear()
{
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

bool Buffer::HasRoomFor(int bits) const
{
    // Subtracting from the limit avoids the signed overflow that adding to the position could
    // cause.
    return mWriteBitPos <= kMaxBits - bits;
}

void Buffer::AdvanceWrite(int bits)
{
    mWriteBitPos += bits;
    // After SetData the size can exceed the write position, so a write never shrinks it.
    mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

void Buffer::WriteByte(uint8_t value)
{
    if (!HasRoomFor(8))
        return;
    const int k = mWriteBitPos % 8;
    if (k == 0 || mData.empty()) {
        mData.push_back(value);
    } else {
        // The low bits fill the top of the last byte and the rest start a new one: with k = 3,
        // 0xFF adds 0xF8 here and then pushes 0x07.
        mData.back() |= static_cast<uint8_t>(value << k);
        mData.push_back(static_cast<uint8_t>(value >> (8 - k)));
    }
    AdvanceWrite(8);
}

void Buffer::WriteBits(int value, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!HasRoomFor(1))
            return;
        if (mWriteBitPos % 8 == 0)
            mData.push_back(0);
        const size_t byte = static_cast<size_t>(mWriteBitPos / 8);
        // After SetData the write position may lie beyond the bytes; the array grows to it.
        if (byte >= mData.size())
            mData.resize(byte + 1, 0);
        // Shifting a 32-bit value by 32 or more is undefined, so bits past the 32nd are written as
        // 0.
        if (i < 32 && ((static_cast<uint32_t>(value) >> i) & 1u) != 0)
            mData[byte] |= static_cast<uint8_t>(1u << (mWriteBitPos % 8));
        AdvanceWrite(1);
    }
}

void Buffer::WriteLong(int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(static_cast<uint8_t>(bits >> shift));
}

void Buffer::WriteString(const std::string& text)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    WriteByte(static_cast<uint8_t>(length));
    WriteByte(static_cast<uint8_t>(length >> 8));
    for (const char c : text)
        WriteByte(static_cast<uint8_t>(c));
}

void Buffer::WriteBytes(const uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        WriteByte(bytes[i]);
}

void Buffer::SetData(const uint8_t* bytes, int count)
{
    // The upper bound keeps count * 8 within an int; a negative count empties the buffer.
    count = std::clamp(count, 0, kMaxBits / 8);
    mData.assign(bytes, bytes + count);
    mDataBitSize = count * 8;
}

uint8_t Buffer::ReadByte()
{
    const int64_t bytes = static_cast<int64_t>(mData.size());
    // An unaligned read needs the next byte too: at bit 3 of a one-byte buffer this gives 0,
    // though five bits remain.
    if ((int64_t{mReadBitPos} + 7) / 8 >= bytes)
        return 0;
    const size_t p = static_cast<size_t>(mReadBitPos / 8);
    const int k = mReadBitPos % 8;
    uint8_t value = mData[p];
    if (k != 0)
        value = static_cast<uint8_t>((mData[p] >> k) | (mData[p + 1] << (8 - k)));
    mReadBitPos += 8;
    return value;
}

int Buffer::ReadBits(int count, bool isSigned)
{
    uint32_t result = 0;
    bool lastBit = false;
    bool readAny = false;
    const int64_t bytes = static_cast<int64_t>(mData.size());
    for (int i = 0; i < count; ++i) {
        if (mReadBitPos / 8 >= bytes)
            break;
        lastBit = ((mData[static_cast<size_t>(mReadBitPos / 8)] >> (mReadBitPos % 8)) & 1) != 0;
        readAny = true;
        if (lastBit && i < 32)
            result |= 1u << i;
        ++mReadBitPos;
    }
    // Four bits 1101 read as 13; setting the bits above them gives -3.
    if (isSigned && readAny && lastBit && count < 32)
        result |= ~0u << count;
    return static_cast<int>(result);
}

int Buffer::ReadLong()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return static_cast<int>(value);
}

std::string Buffer::ReadString()
{
    const uint8_t low = ReadByte();
    const uint8_t high = ReadByte();
    const int length = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    std::string text;
    if (length > 0) {
        text.reserve(static_cast<size_t>(length));
        // Past the end ReadByte gives 0, so a cut-off string keeps its stated length, padded with
        // NUL characters.
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(ReadByte());
    }
    return text;
}

void Buffer::ReadBytes(uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = ReadByte();
}

} // namespace Kite
