#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// Text composed into storage the caller provides, with only async-signal-safe work: no
// allocation, no locale, no stdio. What does not fit is cut off.
class SafeText
{
public:
    SafeText(char* storage, size_t capacity);

    SafeText& Append(const char* text);
    SafeText& Append(const char* text, size_t length);
    // Hexadecimal with at least `width` digits (zero-padded), upper case unless `lower`.
    SafeText& Hex(uint64_t value, int width = 0, bool lower = false);
    SafeText& Decimal(long long value, int width = 0);

    const char* Text() const { return mStorage; }
    size_t Length() const { return mLength; }
    void Clear();

private:
    char* mStorage;
    size_t mCapacity;
    size_t mLength = 0;
};

} // namespace Platform
