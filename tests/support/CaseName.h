#pragma once

#include <cctype>
#include <string>

namespace TestSupport {

// A parameterised case's name as GoogleTest takes it: letters and digits, '_' for the rest.
// Used as INSTANTIATE_TEST_SUITE_P's name generator over cases with an `mName`.
struct CaseName
{
    template <typename Info> std::string operator()(const Info& info) const
    {
        std::string name;
        for (const char* p = info.param.mName; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

} // namespace TestSupport
