#pragma once

#include <cstddef>
#include <cstdint>

// AES-128 encryption (FIPS-197) in the table form: a 16-byte key, 16-byte blocks, electronic
// codebook over a buffer. Failures throw std::runtime_error with the message of the case, before
// anything changes.
class CRijndael
{
public:
    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxColumns = 8;

    CRijndael() = default;
    virtual ~CRijndael() = default;

    // Keys the cipher with the 16 bytes at `key`, replacing any earlier schedule; "Empty key"
    // for a null key.
    void SetKey(const unsigned char* key);
    // Encrypts the 16 bytes at `in` into `out`; the whole input is read first, so both may be
    // the same block. "Object not Initialized" before the first key.
    void EncryptBlock(const unsigned char* in, unsigned char* out);
    // The general single-block step: with the block length of 16 it is EncryptBlock.
    void EncryptBlockAnySize(const unsigned char* in, unsigned char* out);
    // Encrypts `n` bytes, block by block with no chaining; `n` must be a positive multiple of the
    // block length ("Data not multiple of Block Size"), tested after the key.
    void Encrypt(const unsigned char* in, unsigned char* out, size_t n);

    bool IsInitialized() const { return mInitialized; }

private:
    void CheckInitialized() const;

    bool mInitialized = false;
    uint32_t mEncryptKeys[kMaxRounds + 1][kMaxColumns] = {};
    int mKeyLength = 0;
    int mBlockLength = 0;
    int mRounds = 0;
};
