#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kite {

// A growable byte array read and written bit by bit: bit i of the stream is bit (i mod 8) of
// byte (i div 8), counting from the least significant bit, and multi-bit fields are stored
// least significant bit first. Writes append at the end; reads past the end give 0 and do not
// move. The demo stream, whole-file reads and the crash upload use it.
class Buffer
{
public:
    Buffer() = default;
    virtual ~Buffer();
    Buffer(const Buffer&) = default;
    Buffer& operator=(const Buffer&) = default;

    // Removes every byte; the data size and both positions become 0.
    void Clear();

    // Eight bits at the write position, whether or not it is byte-aligned.
    void WriteByte(uint8_t value);
    // The low `count` bits of `value`; a count below 1 writes nothing.
    void WriteBits(int value, int count);
    // Four bytes, least significant first.
    void WriteLong(int value);
    // The length as two bytes, low first, then each character as a byte.
    void WriteString(const std::string& text);
    void WriteBytes(const uint8_t* bytes, int count);
    // The bytes become exactly these; the data size follows, the positions stay.
    void SetData(const uint8_t* bytes, int count);

    uint8_t ReadByte();
    // `count` bits; with isSigned a last bit of 1 sets every higher bit (count below 32).
    int ReadBits(int count, bool isSigned);
    int ReadLong();
    // A length that reads as a signed 16-bit number of 0 or less gives an empty string.
    std::string ReadString();
    void ReadBytes(uint8_t* out, int count);

    const uint8_t* GetData() const { return mData.data(); }
    int GetByteCount() const { return static_cast<int>(mData.size()); }
    // The bytes that hold the valid bits: (data bit size + 7) / 8.
    int GetDataByteCount() const { return static_cast<int>((int64_t{mDataBitSize} + 7) / 8); }

    // The largest number of bits a buffer holds: its positions are signed 32-bit numbers.
    static constexpr int kMaxBits = 0x7FFFFFF8;

    std::vector<uint8_t> mData;
    int mDataBitSize = 0;
    int mReadBitPos = 0;
    int mWriteBitPos = 0;

private:
    // Whether `bits` more bits fit below kMaxBits; a write that does not fit is dropped.
    bool HasRoomFor(int bits) const;
    void AdvanceWrite(int bits);
};

} // namespace Kite
