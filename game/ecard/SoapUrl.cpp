/*
 * Splits a plain http address into host, port and path, moving one position forward through the
 * text. Each part is checked as it is read, and the caller's SoapUrl is assigned only when the
 * whole text fits.
 */
#include "game/ecard/SoapUrl.h"

#include <cctype>

namespace emsv1 {

namespace {

bool IsHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

} // namespace

bool IsSoapUrlPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    for (char c : path) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Spaces and control characters would break the request line the path is written into;
        // bytes above 0x7f pass.
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool ParseSoapUrl(const std::string& text, SoapUrl& url)
{
    static const char kScheme[] = "http://";
    constexpr size_t kSchemeLength = sizeof kScheme - 1;
    if (text.size() < kSchemeLength)
        return false;
    for (size_t i = 0; i < kSchemeLength; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i])
            return false;
    size_t at = kSchemeLength;
    const size_t hostStart = at;
    while (at < text.size() && IsHostCharacter(text[at]))
        ++at;
    if (at == hostStart)
        return false;
    SoapUrl parsed;
    parsed.mHost = text.substr(hostStart, at - hostStart);
    if (at < text.size() && text[at] == ':') {
        ++at;
        const size_t portStart = at;
        long port = 0;
        // At most five digits are taken, so the number stays small. In ":123456" the "6" is left
        // over and fails as a path.
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
               at - portStart < 5) {
            port = port * 10 + (text[at] - '0');
            ++at;
        }
        // Refuses a colon without digits, port 0 and values such as 70000.
        if (at == portStart || port < 1 || port > 65535)
            return false;
        parsed.mPort = static_cast<int>(port);
    }
    // Whatever follows must be a path starting with "/"; without one, parsed.mPath stays as
    // SoapUrl initialises it.
    if (at < text.size()) {
        parsed.mPath = text.substr(at);
        if (!IsSoapUrlPath(parsed.mPath))
            return false;
    }
    url = parsed;
    return true;
}

} // namespace emsv1
