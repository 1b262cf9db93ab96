/*
 * Builds the e-card request in two layers: the card's fields become an inner XML text, which is
 * encrypted, written as hexadecimal and placed in an outer document beside the game number.
 * EncryptParameters sets the key on the inherited cipher on each call, so no earlier set-up is
 * needed.
 */
#include "game/ecard/CArgsManager.h"

#include "framework/util/StringUtils.h"
#include "game/ecard/SoapMessage.h"

#include <vector>

namespace {

constexpr size_t kBlockBytes = 16;
constexpr size_t kKeyCharacters = 16;

char NibbleDigit(unsigned nibble)
{
    // 0x30 is '0', and 0x37 is 'A' minus 10, so nibble 12 gives 0x43, 'C'.
    return static_cast<char>(nibble < 10 ? nibble + 0x30 : nibble + 0x37);
}

} // namespace

std::string CArgsManager::FormatElement(const std::string& tag, const std::string& value)
{
    return "<" + tag + ">" + value + "</" + tag + ">";
}

std::string CArgsManager::FormatIntElement(const std::string& tag, int value)
{
    return Kite::FormatString("<%s>%d</%s>", tag.c_str(), value, tag.c_str());
}

std::string CArgsManager::ByteToHex(unsigned char byte)
{
    return {NibbleDigit(byte >> 4), NibbleDigit(byte & 15)};
}

void CArgsManager::BytesToHex(size_t count, const unsigned char* bytes, std::string& text)
{
    text.reserve(text.size() + 2 * count);
    for (size_t i = 0; i < count; ++i)
        text += ByteToHex(bytes[i]);
}

Kite::HRESULT CArgsManager::EncryptParameters(const std::string& plain, const std::string& key,
                                              std::string& hex)
{
    // SetKey reads sixteen bytes through a bare pointer, so the length must be checked first. An
    // empty text would pad to zero blocks, which Encrypt refuses.
    if (key.size() != kKeyCharacters || plain.empty())
        return Kite::E_INVALIDARG;
    try {
        SetKey(reinterpret_cast<const unsigned char*>(key.data()));
        // Rounds up to whole blocks: 20 bytes become 35 / 16 * 16 = 32, while 16 stay 16. The
        // added bytes are zeros and the original length is not recorded in the output.
        const size_t padded = (plain.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
        std::vector<unsigned char> in(plain.begin(), plain.end());
        in.resize(padded, 0);
        std::vector<unsigned char> out(padded);
        Encrypt(in.data(), out.data(), padded);
        // The digits are gathered in a local string and moved over only at the end, so that an
        // exception on the way leaves `hex` untouched.
        std::string digits;
        BytesToHex(out.size(), out.data(), digits);
        hex = std::move(digits);
        return Kite::S_OK;
    } catch (...) {
        return Kite::E_FAIL;
    }
}

std::string CArgsManager::BuildRequestXml(const std::string& certificate, int gameId,
                                          const std::string& toName, const std::string& toAddress,
                                          const std::string& fromName,
                                          const std::string& fromAddress, const std::string& title,
                                          const std::string& email, const std::string& password)
{
    using emsv1::EscapeXmlText;
    // Texts are escaped here because FormatElement inserts values as they stand; an unescaped '<'
    // in a title would break the inner document. The hexadecimal data below needs no escaping.
    const std::string inner =
        FormatElement("parameters", FormatIntElement("id", gameId) +
                                        FormatElement("toname", EscapeXmlText(toName)) +
                                        FormatElement("toaddr", EscapeXmlText(toAddress)) +
                                        FormatElement("fromname", EscapeXmlText(fromName)) +
                                        FormatElement("fromaddr", EscapeXmlText(fromAddress)) +
                                        FormatElement("title", EscapeXmlText(title)) +
                                        FormatElement("email", EscapeXmlText(email)) +
                                        FormatElement("password", EscapeXmlText(password)));
    // The result is not looked at: after a failure the data element is empty.
    std::string hex;
    EncryptParameters(inner, certificate, hex);
    return FormatElement("parameters", FormatIntElement("id", gameId) + FormatElement("data", hex));
}
