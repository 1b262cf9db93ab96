#pragma once

#include "game/ecard/CRijndael.h"
#include "game/ecard/ResultCodes.h"

#include <cstddef>
#include <string>

// Builds the e-card request document: the game number in clear and the card's texts in an
// inner document encrypted with AES-128 under the game certificate, as upper-case hexadecimal.
// The builder is the cipher it encrypts with. Texts are Latin-1 bytes throughout.
//
// The encryption is obfuscation, not protection: electronic codebook mode under a key that
// ships with every copy of the game, with no nonce and no MAC. The service reads nothing else.
class CArgsManager : public CRijndael
{
public:
    // The outer document "<parameters><id>N</id><data>HEX</data></parameters>" of one card.
    // Never fails: an encryption that fails leaves the data element empty.
    std::string BuildRequestXml(const std::string& certificate, int gameId,
                                const std::string& toName, const std::string& toAddress,
                                const std::string& fromName, const std::string& fromAddress,
                                const std::string& title, const std::string& email,
                                const std::string& password);

    // Encrypts `plain`, zero-padded to whole blocks, under the 16-character `key` into `hex`.
    // E_INVALIDARG for another key length or an empty text, E_FAIL when the cipher throws;
    // `hex` is unchanged on both.
    Kite::HRESULT EncryptParameters(const std::string& plain, const std::string& key,
                                    std::string& hex);

    // "<tag>value</tag>", the value as it stands.
    static std::string FormatElement(const std::string& tag, const std::string& value);
    // "<tag>N</tag>", N in signed decimal.
    static std::string FormatIntElement(const std::string& tag, int value);
    // Appends two upper-case hexadecimal digits per byte to `text`.
    static void BytesToHex(size_t count, const unsigned char* bytes, std::string& text);
    // The byte's two digits, the high nibble first.
    static std::string ByteToHex(unsigned char byte);
};
