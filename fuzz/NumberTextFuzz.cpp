// Feeds arbitrary text to the lenient number readers and the list and path helpers built on
// them: no undefined behaviour, never infinity or NaN, and wherever the C library's strtod
// reads a plain decimal within the double range, the same value. A text the readers call
// wholly a number is one the C library reads to its end, with the same value.
#include "framework/util/StringUtils.h"
#include "game/toolkit/TextUtils.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// strtod also reads "inf", "nan" and hexadecimal forms, which the lenient reader does not.
bool PlainDecimal(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) && text[i] != '\0')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return false;
    return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string zeroEnded = text.c_str(); // what the C library sees

    Kite::ReadLeadingInt(text);
    const double value = Kite::ReadLeadingDouble(zeroEnded);
    if (!std::isfinite(value))
        __builtin_trap();
    if (PlainDecimal(zeroEnded)) {
        errno = 0;
        const double expected = std::strtod(zeroEnded.c_str(), nullptr);
        if (errno != ERANGE && value != expected)
            __builtin_trap();
    }

    if (Kite::IsWholeInt(zeroEnded.c_str())) {
        char* end = nullptr;
        errno = 0;
        const long long whole = std::strtoll(zeroEnded.c_str(), &end, 10);
        if (!Kite::IsWholeDecimal(zeroEnded.c_str()) || *end != '\0')
            __builtin_trap();
        if (Kite::LeadingIntFits(zeroEnded.c_str()) &&
            (errno == ERANGE || whole != Kite::ReadLeadingInt(zeroEnded)))
            __builtin_trap();
    }
    if (Kite::IsWholeDecimal(zeroEnded.c_str())) {
        char* end = nullptr;
        std::strtod(zeroEnded.c_str(), &end);
        if (*end != '\0' || !PlainDecimal(zeroEnded))
            __builtin_trap();
    }

    const std::vector<int> values = Kite::ParseIntList(zeroEnded.c_str());
    if (Kite::ParseIntList(Kite::JoinIntList(values).c_str()) != values)
        __builtin_trap();
    Kite::SplitString(zeroEnded.c_str(), "()");

    for (const wchar_t c : Kite::Utf8ToWString(zeroEnded.c_str())) {
        if (c <= 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            __builtin_trap();
    }

    for (const char c : Kite::NormalizePath(text)) {
        if (c == '\\' || (c >= 'A' && c <= 'Z'))
            __builtin_trap();
    }
    return 0;
}
