// The AES-128 block cipher: the standard's vectors, the openssl command as an independent
// reference over random keys and buffers, electronic codebook blocks, and its failures.
#include "game/ecard/CRijndael.h"
#include "tests/support/OpensslCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e. An odd last digit is
// dropped, an empty string gives no bytes, and a pair such as "zz" makes std::stoi throw.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // Written as `i + 1 < size` because `size - 1` would wrap round to a huge number for an empty
    // string.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const Bytes& bytes)
{
    return TestSupport::LowerHex(std::string(bytes.begin(), bytes.end()));
}

TEST(CRijndael, ReproducesTheStandardsVectorsInPlaceAndApart)
{
    const struct
    {
        const char* mKey;
        const char* mPlain;
        const char* mCipher;
    } vectors[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
    };
    for (const auto& v : vectors) {
        CRijndael cipher;
        const Bytes key = FromHex(v.mKey);
        cipher.SetKey(key.data());
        const Bytes plain = FromHex(v.mPlain);
        Bytes apart(16);
        cipher.EncryptBlock(plain.data(), apart.data());
        EXPECT_EQ(ToHex(apart), v.mCipher);
        // Source and destination are the same memory here, so the cipher may not read a plain byte
        // again once it has written over it.
        Bytes inPlace = plain;
        cipher.EncryptBlock(inPlace.data(), inPlace.data());
        EXPECT_EQ(ToHex(inPlace), v.mCipher);
        Bytes buffer(16);
        cipher.Encrypt(plain.data(), buffer.data(), 16);
        EXPECT_EQ(ToHex(buffer), v.mCipher);
    }
}

// The openssl command's encryption of `plain` under `key`, empty when it failed.
Bytes OpensslEncrypt(const Bytes& key, const Bytes& plain)
{
    const std::string cipher = TestSupport::OpensslAes128Ecb(
        true, std::string(key.begin(), key.end()), std::string(plain.begin(), plain.end()));
    return Bytes(cipher.begin(), cipher.end());
}

// Each round encrypts 16 KB, which is 1024 blocks under one key, so 20 rounds compare 20480
// blocks.
TEST(CRijndael, AgreesWithTheOpensslCommandOverRandomKeys)
{
    // The fixed seed gives the same keys and buffers on every run, so a failing round can be
    // repeated.
    std::mt19937 random(20061);
    for (int round = 0; round < 20; ++round) {
        Bytes key(16);
        Bytes plain(16 * 1024);
        for (unsigned char& b : key)
            b = static_cast<unsigned char>(random());
        for (unsigned char& b : plain)
            b = static_cast<unsigned char>(random());
        CRijndael cipher;
        cipher.SetKey(key.data());
        Bytes ours(plain.size());
        cipher.Encrypt(plain.data(), ours.data(), plain.size());
        const Bytes reference = OpensslEncrypt(key, plain);
        // An empty reference has the wrong size, so this stops the test with the true cause before
        // a failed command could look like a wrong cipher.
        ASSERT_EQ(reference.size(), plain.size()) << "the openssl command failed";
        ASSERT_EQ(ours, reference) << "key " << ToHex(key);
    }
}

// The same 16 bytes stand twice in the buffer. A mode that chained blocks would make the second
// half differ from the first.
TEST(CRijndael, EqualBlocksGiveEqualBlocks)
{
    CRijndael cipher;
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    cipher.SetKey(key.data());
    Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    plain.insert(plain.end(), plain.begin(), plain.end());
    Bytes out(32);
    cipher.Encrypt(plain.data(), out.data(), 32);
    Bytes one(16);
    cipher.EncryptBlock(plain.data(), one.data());
    // Both halves are compared with a block encrypted on its own, so an error that spoils them
    // alike is still seen.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), one);
    EXPECT_EQ(Bytes(out.begin() + 16, out.end()), one);
}

// The message of what `action` throws, or "" when it throws nothing.
template <typename Action> std::string Thrown(Action action)
{
    // Only std::runtime_error and its children are caught. Another exception type leaves this
    // function and fails the calling test.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return std::string();
}

TEST(CRijndael, FailuresThrowTheirMessageInOrderAndChangeNothing)
{
    unsigned char in[48] = {};
    unsigned char out[48];
    CRijndael unkeyed;
    EXPECT_EQ(Thrown([&] { unkeyed.SetKey(nullptr); }), "Empty key");
    EXPECT_FALSE(unkeyed.IsInitialized());
    EXPECT_EQ(Thrown([&] { unkeyed.EncryptBlock(in, out); }), "Object not Initialized");
    EXPECT_EQ(Thrown([&] { unkeyed.EncryptBlockAnySize(in, out); }), "Object not Initialized");
    // A length of 0 is refused too, so the message tells which of the two checks comes first.
    EXPECT_EQ(Thrown([&] { unkeyed.Encrypt(in, out, 0); }), "Object not Initialized")
        << "the key is tested before the length";

    CRijndael keyed;
    keyed.SetKey(in);
    // 0 divides evenly by 16 and is refused all the same, like 17 and 31.
    for (size_t n : {size_t(0), size_t(17), size_t(31)})
        EXPECT_EQ(Thrown([&] { keyed.Encrypt(in, out, n); }), "Data not multiple of Block Size")
            << n;
    // Fills the buffer with a known byte so that a write past the one block asked for shows in
    // bytes 16 to 47.
    std::memset(out, 0xa5, sizeof out);
    EXPECT_EQ(Thrown([&] { keyed.Encrypt(in, out, 16); }), "");
    for (size_t i = 16; i < sizeof out; ++i)
        ASSERT_EQ(out[i], 0xa5) << "guard byte " << i;
}

TEST(CRijndael, ASecondKeyTakesOverFromTheNextBlock)
{
    const Bytes first = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes second = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    CRijndael cipher;
    cipher.SetKey(first.data());
    Bytes before(16);
    cipher.EncryptBlock(plain.data(), before.data());
    cipher.SetKey(second.data());
    Bytes after(16);
    cipher.EncryptBlock(plain.data(), after.data());
    // The standard's vector for the second key comes out only if nothing of the first key's
    // schedule is left in the object.
    EXPECT_EQ(ToHex(after), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_NE(before, after);
}

} // namespace
