#pragma once

#include <string>

namespace emsv1 {

// An endpoint of the web service: "http://" (the scheme in any letter case), a host of
// letters, digits, '.' and '-', an optional port from 1 to 65535, and a path that begins with
// '/' and holds no blank or control character (none given: "/"). There is no TLS here, so an
// "https" address is not one.
struct SoapUrl
{
    std::string mHost;
    int mPort = 80;
    std::string mPath = "/";
};

// Reads `text` as such an address; false when it is not one, `url` then unchanged.
bool ParseSoapUrl(const std::string& text, SoapUrl& url);
// A path of the form an address ends in.
bool IsSoapUrlPath(const std::string& path);

} // namespace emsv1
