#pragma once

#include <string>

namespace TestSupport {

// The openssl command's AES-128 in electronic codebook mode without padding, as an independent
// reference: `bytes` (whole blocks) encrypted, or decrypted, under the 16-byte `key`. Empty when
// the command failed.
std::string OpensslAes128Ecb(bool encrypt, const std::string& key, const std::string& bytes);

// Lower-case hexadecimal of the bytes, as the openssl command takes a key.
std::string LowerHex(const std::string& bytes);

} // namespace TestSupport
