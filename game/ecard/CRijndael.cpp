/*
 * Encrypts whole 16-byte blocks with AES-128, using lookup tables that are computed at compile
 * time. SetKey expands the key into eleven round keys and must come before any encryption; the
 * encrypting methods throw until it has. Encrypt cuts the data into blocks and handles each on its
 * own, with nothing carried from one to the next.
 */
#include "game/ecard/CRijndael.h"

#include <array>
#include <stdexcept>

namespace {

constexpr int kBlockBytes = 16;
constexpr int kKeyBytes = 16;
constexpr int kRounds = 10;

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Times(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        // Doubles a; a bit pushed out at the top is folded back by the polynomial, so 0x80 becomes
        // 0x1b.
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return product;
}

// The S-box: the multiplicative inverse followed by the affine map of FIPS-197 section 5.1.1.
// The powers of 3 run through every non-zero element, so the inverse of 3^i is 3^(255-i); a walk
// along them keeps the compile-time evaluation short.
constexpr std::array<uint8_t, 256> MakeSBox()
{
    std::array<uint8_t, 256> power{};
    power[0] = 1;
    for (int i = 1; i < 255; ++i)
        power[i] = Times(power[i - 1], 3);
    std::array<uint8_t, 256> inverses{};
    // The remainder matters for i = 0, where 255 % 255 picks power[0], making 1 its own inverse.
    // inverses[0] is never written and stays 0, the value the S-box needs for 0.
    for (int i = 0; i < 255; ++i)
        inverses[power[i]] = power[(255 - i) % 255];
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t inverse = inverses[x];
        uint8_t s = inverse;
        // Each pass mixes in the inverse rotated left by one more bit; the cast drops what the
        // shift pushes past eight bits. For x = 0 all terms are 0 and the entry is 0x63.
        for (int shift = 1; shift <= 4; ++shift)
            s ^= static_cast<uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
        box[x] = static_cast<uint8_t>(s ^ 0x63);
    }
    return box;
}

constexpr std::array<uint8_t, 256> kSBox = MakeSBox();

constexpr uint32_t RotateRight(uint32_t word, int bits)
{
    // Zero is handled apart because shifting a 32-bit word by 32 is undefined.
    return bits == 0 ? word : (word >> bits) | (word << (32 - bits));
}

// Table t maps x to (2·S(x), S(x), S(x), 3·S(x)), most significant byte first, rotated right by
// 8·t bits: SubBytes and MixColumns for one byte position of a column.
constexpr std::array<uint32_t, 256> MakeTable(int t)
{
    std::array<uint32_t, 256> table{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = kSBox[x];
        const uint32_t word = (uint32_t(Times(s, 2)) << 24) | (uint32_t(s) << 16) |
                              (uint32_t(s) << 8) | uint32_t(Times(s, 3));
        // For x = 0, S is 0x63, its double 0xc6 and its triple 0xa5, so table 0 holds 0xc66363a5
        // and table 1 holds 0xa5c66363.
        table[x] = RotateRight(word, 8 * t);
    }
    return table;
}

constexpr std::array<uint32_t, 256> kT0 = MakeTable(0);
constexpr std::array<uint32_t, 256> kT1 = MakeTable(1);
constexpr std::array<uint32_t, 256> kT2 = MakeTable(2);
constexpr std::array<uint32_t, 256> kT3 = MakeTable(3);

constexpr uint8_t kRoundConstants[kRounds] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                              0x20, 0x40, 0x80, 0x1b, 0x36};

// Stops the build if the S-box generation is changed in a way that alters these known entries.
static_assert(kSBox[0x00] == 0x63 && kSBox[0x53] == 0xed && kSBox[0xff] == 0x16);

// Puts the first byte on top whatever the byte order of the machine; ByteOf counts in the same
// direction, with j = 0 the top byte.
uint32_t LoadWord(const unsigned char* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}

uint32_t SubWord(uint32_t word)
{
    return (uint32_t(kSBox[word >> 24]) << 24) | (uint32_t(kSBox[(word >> 16) & 0xff]) << 16) |
           (uint32_t(kSBox[(word >> 8) & 0xff]) << 8) | uint32_t(kSBox[word & 0xff]);
}

uint8_t ByteOf(uint32_t word, int j)
{
    return static_cast<uint8_t>(word >> (24 - 8 * j));
}

} // namespace

// Reads exactly sixteen bytes from `key`, so the caller must supply that many; only null is
// checked.
void CRijndael::SetKey(const unsigned char* key)
{
    if (key == nullptr)
        throw std::runtime_error("Empty key");
    uint32_t words[4 * (kRounds + 1)];
    for (int i = 0; i < 4; ++i)
        words[i] = LoadWord(key + 4 * i);
    for (int i = 4; i < 4 * (kRounds + 1); ++i) {
        uint32_t previous = words[i - 1];
        // Every fourth word gets the extra step. Rotating right by 24 is the left rotation by one
        // byte that AES asks for. i runs to 43, so the constant's index goes from 0 at i = 4 to 9
        // at i = 40, the last entry.
        if (i % 4 == 0)
            previous =
                SubWord(RotateRight(previous, 24)) ^ (uint32_t(kRoundConstants[i / 4 - 1]) << 24);
        words[i] = words[i - 4] ^ previous;
    }
    for (int r = 0; r <= kRounds; ++r)
        for (int c = 0; c < 4; ++c)
            mEncryptKeys[r][c] = words[4 * r + c];
    mKeyLength = kKeyBytes;
    mBlockLength = kBlockBytes;
    mRounds = kRounds;
    mInitialized = true;
}

void CRijndael::CheckInitialized() const
{
    if (!mInitialized)
        throw std::runtime_error("Object not Initialized");
}

void CRijndael::EncryptBlock(const unsigned char* in, unsigned char* out)
{
    CheckInitialized();
    uint32_t state[4];
    // The whole input block is read into the state before any output is written, so `in` and `out`
    // may be the same buffer.
    for (int c = 0; c < 4; ++c)
        state[c] = LoadWord(in + 4 * c) ^ mEncryptKeys[0][c];
    for (int r = 1; r < mRounds; ++r) {
        // Every new column draws on four old ones, the offsets c + j performing ShiftRows, so the
        // results are collected apart before the state is replaced.
        uint32_t next[4];
        for (int c = 0; c < 4; ++c)
            next[c] = kT0[ByteOf(state[c], 0)] ^ kT1[ByteOf(state[(c + 1) % 4], 1)] ^
                      kT2[ByteOf(state[(c + 2) % 4], 2)] ^ kT3[ByteOf(state[(c + 3) % 4], 3)] ^
                      mEncryptKeys[r][c];
        for (int c = 0; c < 4; ++c)
            state[c] = next[c];
    }
    // The last round has no MixColumns, so it uses the plain S-box instead of the tables, which
    // have that step built in.
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 4; ++j)
            out[4 * c + j] = static_cast<unsigned char>(kSBox[ByteOf(state[(c + j) % 4], j)] ^
                                                        ByteOf(mEncryptKeys[mRounds][c], j));
}

void CRijndael::EncryptBlockAnySize(const unsigned char* in, unsigned char* out)
{
    CheckInitialized();
    EncryptBlock(in, out); // the only block length this cipher sets is 16
}

void CRijndael::Encrypt(const unsigned char* in, unsigned char* out, size_t n)
{
    CheckInitialized();
    // Padding is left to the caller, and an empty input is refused too. `out` must have room for n
    // bytes.
    if (n == 0 || n % static_cast<size_t>(mBlockLength) != 0)
        throw std::runtime_error("Data not multiple of Block Size");
    for (size_t at = 0; at < n; at += static_cast<size_t>(mBlockLength))
        EncryptBlockAnySize(in + at, out + at);
}
