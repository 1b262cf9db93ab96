#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// The lines of a recording fake's call log that begin with `prefix`, in order.
inline std::vector<std::string> CallsStartingWith(const std::vector<std::string>& calls,
                                                  const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace TestSupport
