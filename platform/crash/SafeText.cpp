/*
 * Builds text in a buffer the caller owns, without allocating; the buffer must outlive the object.
 * Numbers are formatted on the stack and, like strings, go through the length-taking Append, which
 * cuts what does not fit and keeps the text terminated.
 */
#include "platform/crash/SafeText.h"

namespace Platform {

SafeText::SafeText(char* storage, size_t capacity) : mStorage(storage), mCapacity(capacity)
{
    Clear();
}

void SafeText::Clear()
{
    mLength = 0;
    if (mCapacity > 0)
        mStorage[0] = '\0';
}

SafeText& SafeText::Append(const char* text, size_t length)
{
    // One byte is held back for the terminator, so a capacity of 8 takes 7 characters.
    for (size_t i = 0; i < length && mLength + 1 < mCapacity; ++i)
        mStorage[mLength++] = text[i];
    if (mCapacity > 0)
        mStorage[mLength] = '\0';
    return *this;
}

SafeText& SafeText::Append(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return Append(text, length);
}

SafeText& SafeText::Hex(uint64_t value, int width, bool lower)
{
    const char* symbols = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    char digits[17];
    int n = 0;
    // Digits come out lowest first and are reversed below: 0x1A with width 4 collects A, 1, 0, 0
    // and appends 001A. Zero still yields one digit.
    do {
        digits[n++] = symbols[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 16);
    while (n < width && n < 16)
        digits[n++] = '0';
    char ordered[17];
    for (int i = 0; i < n; ++i)
        ordered[i] = digits[n - 1 - i];
    return Append(ordered, static_cast<size_t>(n));
}

SafeText& SafeText::Decimal(long long value, int width)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating as unsigned also handles the smallest long long, whose magnitude a signed value
    // cannot hold.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign comes after the padding, so width counts digits only: -5 with width 3 gives -005.
    while (n < width && n < 20)
        digits[n++] = '0';
    if (negative)
        digits[n++] = '-';
    char ordered[24];
    for (int i = 0; i < n; ++i)
        ordered[i] = digits[n - 1 - i];
    return Append(ordered, static_cast<size_t>(n));
}

} // namespace Platform
