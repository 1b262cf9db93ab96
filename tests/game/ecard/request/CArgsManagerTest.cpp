// The request document: its inner document as the openssl command decrypts it, the padding and
// the hexadecimal form, the escaping, and the encryption's failures.
#include "game/ecard/CArgsManager.h"
#include "tests/support/OpensslCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sixteen characters, one for each byte of an AES-128 key. EncryptParameters refuses nine
// characters or seventeen with E_INVALIDARG, so changing the length breaks every test here that
// encrypts.
const std::string kCertificate = "{0A1B2C3D-4E5F-6";

// The default fields carry characters that need escaping (angle brackets in a name, an ampersand
// in the title) and one byte outside ASCII, so a single built document covers both the escaping
// and the bytes that must pass through untouched. The two empty arguments in Build come out as the
// empty email and password elements.
struct Card
{
    int mGameId = 2055;
    std::string mToName = "Ann <Bee>";
    std::string mToAddress = "ann@example.invalid";
    std::string mFromName = "Zo\xeb";
    std::string mFromAddress = "zoe@example.invalid";
    std::string mTitle = "Cakes & Ale";

    std::string Build(CArgsManager& builder) const
    {
        return builder.BuildRequestXml(kCertificate, mGameId, mToName, mToAddress, mFromName,
                                       mFromAddress, mTitle, "", "");
    }
};

// The data element's hexadecimal text of an outer document.
std::string DataOf(const std::string& outer)
{
    // Six is the length of the opening tag, so the text starts right after it. Both tags must be
    // present; an empty element gives an empty string.
    const size_t from = outer.find("<data>") + 6;
    return outer.substr(from, outer.find("</data>") - from);
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Two digits make one byte, so "9F01" gives 0x9F and 0x01. The i + 1 bound leaves out an odd
    // last digit instead of reading half a pair.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST(CArgsManager, TheOpensslCommandDecryptsTheInnerDocumentWrittenByHand)
{
    CArgsManager builder;
    const std::string outer = Card().Build(builder);
    const std::string hex = DataOf(outer);
    EXPECT_EQ(outer, "<parameters><id>2055</id><data>" + hex + "</data></parameters>");
    // A 16-byte block takes 32 digits, so any other remainder would mean a broken block.
    ASSERT_EQ(hex.size() % 32, 0u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    std::string inner = TestSupport::OpensslAes128Ecb(false, kCertificate, FromHex(hex));
    ASSERT_FALSE(inner.empty());
    // The padding is zero bytes, with no count of them stored, so they are stripped from the end
    // before comparing.
    inner.erase(inner.find_last_not_of('\0') + 1);
    EXPECT_EQ(inner, "<parameters><id>2055</id><toname>Ann &lt;Bee&gt;</toname>"
                     "<toaddr>ann@example.invalid</toaddr><fromname>Zo\xeb</fromname>"
                     "<fromaddr>zoe@example.invalid</fromaddr><title>Cakes &amp; Ale</title>"
                     "<email></email><password></password></parameters>");
}

TEST(CArgsManager, TextsArePaddedToWholeBlocksOnly)
{
    CArgsManager builder;
    for (size_t length : {1u, 15u, 16u, 32u, 33u}) {
        // The old text shows that success replaces the string rather than appending to it: one
        // block gives 32 digits, not 41.
        std::string hex = "unchanged";
        ASSERT_EQ(builder.EncryptParameters(std::string(length, 'a'), kCertificate, hex),
                  Kite::S_OK);
        // Rounds up to whole blocks: 15 and 16 bytes both give 32 digits, and 33 bytes give 48 /
        // 16 * 32 = 96. A text that exactly fills its blocks gets no extra one.
        EXPECT_EQ(hex.size(), (length + 15) / 16 * 32) << length;
    }
    // The last block of 33 bytes holds one byte of text and fifteen zero bytes.
    std::string hex;
    builder.EncryptParameters(std::string(33, 'a'), kCertificate, hex);
    std::string lastBlock;
    builder.EncryptParameters("a" + std::string(15, '\0'), kCertificate, lastBlock);
    // ECB encrypts each block on its own, so the third block, after 64 digits, must equal the same
    // sixteen bytes encrypted alone.
    EXPECT_EQ(hex.substr(64), lastBlock);
}

TEST(CArgsManager, TheSameCardGivesTheSameTextAndATitleTouchesOnlyItsBlock)
{
    CArgsManager builder;
    Card card;
    const std::string first = DataOf(card.Build(builder));
    EXPECT_EQ(DataOf(card.Build(builder)), first);
    // One letter replaces another and neither needs escaping, so the length stays the same and the
    // blocks still line up for the comparison.
    card.mTitle.back() = 'X';
    const std::string second = DataOf(card.Build(builder));
    ASSERT_EQ(second.size(), first.size());
    int differing = 0;
    for (size_t block = 0; block < first.size(); block += 32)
        differing += first.compare(block, 32, second, block, 32) != 0;
    EXPECT_EQ(differing, 1);
}

TEST(CArgsManager, EncryptionFailuresLeaveTheTextAsItWas)
{
    CArgsManager builder;
    std::string hex = "unchanged";
    // Nine characters of key, then seventeen, then an empty text: each is refused, and the one
    // string passed to all three calls must keep its content.
    EXPECT_EQ(builder.EncryptParameters("plain", "short key", hex), Kite::E_INVALIDARG);
    EXPECT_EQ(builder.EncryptParameters("plain", kCertificate + "x", hex), Kite::E_INVALIDARG);
    EXPECT_EQ(builder.EncryptParameters("", kCertificate, hex), Kite::E_INVALIDARG);
    EXPECT_EQ(hex, "unchanged");
    // A refused key does not stop the outer document: the id is still written and the data element
    // stays empty.
    EXPECT_EQ(builder.BuildRequestXml("short", 7, "", "", "", "", "", "", ""),
              "<parameters><id>7</id><data></data></parameters>");
}

TEST(CArgsManager, ElementsAndDigits)
{
    // FormatElement writes its text as given. The escaping seen in the inner document therefore
    // happens before or outside this call.
    EXPECT_EQ(CArgsManager::FormatElement("t", "a<b"), "<t>a<b</t>");
    EXPECT_EQ(CArgsManager::FormatIntElement("id", -42), "<id>-42</id>");
    EXPECT_EQ(CArgsManager::ByteToHex(0x00), "00");
    EXPECT_EQ(CArgsManager::ByteToHex(0x9f), "9F");
    EXPECT_EQ(CArgsManager::ByteToHex(0xa0), "A0");
    // BytesToHex appends, so the "x" already there must survive in front of the digits.
    std::string text = "x";
    const unsigned char bytes[] = {0x01, 0xab, 0xff};
    CArgsManager::BytesToHex(3, bytes, text);
    EXPECT_EQ(text, "x01ABFF");
}

} // namespace
