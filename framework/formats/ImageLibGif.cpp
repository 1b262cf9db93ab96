#include "framework/formats/ImageLib.h"
#include "framework/formats/ImageLibFile.h"
#include "framework/formats/PakInterface.h"

#include <cstring>
#include <vector>

namespace ImageLib {

namespace {

constexpr int kTableSize = 4096;
constexpr int kStackSize = kTableSize + 1;
constexpr int kMaxMinimumCodeSize = 11; // larger sizes would index past the 4096-code tables
constexpr int kNoTransparency = -1;
constexpr int kNoCode = -1;
// A code of w bits stands for at most 2^w pixels, and codes are at most 12 bits wide, so a
// byte of image data gives at most 8 x 4096 / 12 pixels.
constexpr int64_t kMaxPixelsPerByte = (8 * 4096 + 11) / 12;

int ReadByte(PakFile* file)
{
    unsigned char byte = 0;
    return Kite::PakRead(&byte, 1, 1, file) == 1 ? byte : -1;
}

bool ReadWord(PakFile* file, int& value)
{
    unsigned char b[2];
    if (Kite::PakRead(b, 1, 2, file) != 2)
        return false;
    value = b[0] | (b[1] << 8);
    return true;
}

// Reads the length byte and the data of one sub-block; 0 ends a chain (a failed read counts as
// 0). Returns the number of data bytes obtained.
int ReadSubBlock(PakFile* file, unsigned char* buffer)
{
    const int length = ReadByte(file);
    if (length <= 0)
        return 0;
    const int got = Kite::PakRead(buffer, 1, length, file);
    return got > 0 ? got : 0;
}

// The colour table: 256 entries, opaque black where the file supplies none.
struct ColorTable
{
    uint32_t mEntries[256];
    ColorTable()
    {
        for (uint32_t& entry : mEntries)
            entry = 0xFF000000;
    }
};

bool ReadColorTable(PakFile* file, int flags, ColorTable& table)
{
    const int count = 1 << ((flags & 7) + 1);
    for (int i = 0; i < count; ++i) {
        unsigned char rgb[3];
        if (Kite::PakRead(rgb, 1, 3, file) != 3)
            return false;
        table.mEntries[i] =
            0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    }
    return true;
}

// Skips the blocks before the first image descriptor and keeps the transparent index of a
// graphic-control block. False when the file ends, or holds no image, before a descriptor.
bool FindImageDescriptor(PakFile* file, int& transparent)
{
    for (;;) {
        const int introducer = ReadByte(file);
        if (introducer < 0 || introducer == ';')
            return false;
        if (introducer == ',')
            return true;
        if (introducer != '!')
            continue;
        const int label = ReadByte(file);
        unsigned char buffer[256];
        std::memset(buffer, 0, sizeof(buffer));
        while (ReadSubBlock(file, buffer) > 0) {
        }
        if (label == 0xF9 && (buffer[0] & 1))
            transparent = buffer[3];
    }
}

// The LZW decoder of one image's data, reading sub-blocks as it goes.
class LzwDecoder
{
public:
    LzwDecoder(PakFile* file, int minimumCodeSize)
        : mFile(file), mMinimumCodeSize(minimumCodeSize), mClear(1 << minimumCodeSize),
          mEnd(mClear + 1), mPrefix(kTableSize, 0), mSuffix(kTableSize, 0), mStack(kStackSize, 0)
    {
        for (int code = 0; code < mClear; ++code)
            mSuffix[code] = static_cast<uint8_t>(code);
        Reset();
    }

    // The next colour index; false when decoding has ended.
    bool NextIndex(uint8_t& index)
    {
        while (mStackSize == 0)
            if (!HandleNextCode())
                return false;
        index = mStack[--mStackSize];
        return true;
    }

private:
    void Reset()
    {
        mCodeSize = mMinimumCodeSize + 1;
        mMask = (1 << mCodeSize) - 1;
        mNext = mClear + 2;
        mPrevious = kNoCode;
    }

    bool Push(uint8_t value)
    {
        if (mStackSize >= kStackSize)
            return false;
        mStack[mStackSize++] = value;
        return true;
    }

    int NextDataByte()
    {
        if (mBlockPosition >= mBlockLength) {
            mBlockLength = ReadSubBlock(mFile, mBlock);
            mBlockPosition = 0;
            if (mBlockLength == 0)
                return -1;
        }
        return mBlock[mBlockPosition++];
    }

    int ReadCode()
    {
        while (mBitCount < mCodeSize) {
            const int byte = NextDataByte();
            if (byte < 0)
                return kNoCode;
            mBits |= static_cast<uint32_t>(byte) << mBitCount;
            mBitCount += 8;
        }
        const int code = static_cast<int>(mBits & static_cast<uint32_t>(mMask));
        mBits >>= mCodeSize;
        mBitCount -= mCodeSize;
        return code;
    }

    // Reads and handles one code; false when decoding ends.
    bool HandleNextCode()
    {
        int code = ReadCode();
        if (code == kNoCode || code > mNext || code == mEnd)
            return false;
        if (code == mClear) {
            Reset();
            return true;
        }
        if (mPrevious == kNoCode) {
            mPrevious = code;
            mFirst = code;
            return Push(mSuffix[code]);
        }
        const int incoming = code;
        if (code == mNext) {
            if (!Push(static_cast<uint8_t>(mFirst)))
                return false;
            code = mPrevious;
        }
        while (code >= mClear) {
            if (!Push(mSuffix[code]))
                return false;
            code = mPrefix[code];
        }
        mFirst = mSuffix[code];
        if (!Push(static_cast<uint8_t>(mFirst)))
            return false;
        // A full table stays as it is: an encoder may go on with 12-bit codes of the entries
        // it has and send the clear code later ("deferred clear").
        if (mNext < kTableSize) {
            mPrefix[mNext] = static_cast<uint16_t>(mPrevious);
            mSuffix[mNext] = static_cast<uint8_t>(mFirst);
            ++mNext;
            if ((mNext & mMask) == 0 && mNext < kTableSize) {
                ++mCodeSize;
                mMask = 2 * mMask + 1;
            }
        }
        mPrevious = incoming;
        return true;
    }

    PakFile* mFile;
    const int mMinimumCodeSize;
    const int mClear;
    const int mEnd;
    int mCodeSize = 0;
    int mMask = 0;
    int mNext = 0;
    int mPrevious = kNoCode;
    int mFirst = 0;
    uint32_t mBits = 0;
    int mBitCount = 0;
    std::vector<uint16_t> mPrefix;
    std::vector<uint8_t> mSuffix;
    std::vector<uint8_t> mStack;
    int mStackSize = 0;
    unsigned char mBlock[256] = {};
    int mBlockLength = 0;
    int mBlockPosition = 0;
};

// The rows in the order the data holds them: top to bottom, or the four interlace passes
// (a pass whose first row lies beyond the picture is skipped).
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

void DecodePixels(LzwDecoder& decoder, const ColorTable& table, int transparent, int width,
                  int height, bool interlaced, uint32_t* bits)
{
    for (int y : RowOrder(height, interlaced)) {
        uint32_t* row = bits + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            uint8_t index = 0;
            if (!decoder.NextIndex(index)) {
                // The row in progress and the rows after it stay undecoded (0).
                std::memset(row, 0, sizeof(uint32_t) * static_cast<size_t>(width));
                return;
            }
            row[x] = index == transparent ? 0 : table.mEntries[index];
        }
    }
}

} // namespace

std::unique_ptr<Image> DecodeGIFImage(PakFile* file)
{
    char signature[6];
    if (Kite::PakRead(signature, 1, 6, file) != 6 ||
        (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0))
        return nullptr;

    int screenWidth = 0;
    int screenHeight = 0;
    unsigned char screen[3];
    if (!ReadWord(file, screenWidth) || !ReadWord(file, screenHeight) ||
        Kite::PakRead(screen, 1, 3, file) != 3)
        return nullptr;
    ColorTable globalTable;
    if ((screen[0] & 0x80) && !ReadColorTable(file, screen[0], globalTable))
        return nullptr;

    int transparent = kNoTransparency;
    if (!FindImageDescriptor(file, transparent))
        return nullptr;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!ReadWord(file, left) || !ReadWord(file, top) || !ReadWord(file, width) ||
        !ReadWord(file, height))
        return nullptr;
    const int flags = ReadByte(file);
    if (flags < 0)
        return nullptr;
    // The sizes are signed 16-bit numbers: 32768 and above are negative and refused.
    width = static_cast<int16_t>(width);
    height = static_cast<int16_t>(height);

    ColorTable localTable;
    const bool hasLocalTable = (flags & 0x80) != 0;
    if (hasLocalTable && !ReadColorTable(file, flags, localTable))
        return nullptr;
    const ColorTable& table = hasLocalTable ? localTable : globalTable;
    const bool interlaced = (flags & 0x40) != 0;

    if (width <= 0 || height <= 0)
        return nullptr;
    const int minimumCodeSize = ReadByte(file);
    if (minimumCodeSize < 0 || minimumCodeSize > kMaxMinimumCodeSize)
        return nullptr;
    // A frame larger than the rest of the file could encode is refused before it is
    // allocated; data that merely ends early still gives a picture of full size.
    if (static_cast<int64_t>(width) * height > BytesLeft(file) * kMaxPixelsPerByte)
        return nullptr;
    std::unique_ptr<uint32_t[]> bits = AllocatePixels(width, height);
    if (!bits)
        return nullptr;

    LzwDecoder decoder(file, minimumCodeSize);
    DecodePixels(decoder, table, transparent, width, height, interlaced, bits.get());
    return std::make_unique<Image>(width, height, std::move(bits));
}

std::unique_ptr<Image> GetGIFImage(const std::string& path)
{
    return DecodeFile(path, DecodeGIFImage);
}

} // namespace ImageLib
