#pragma once

#include "tests/support/RefusingHostResolver.h"

#include <string>
#include <vector>

namespace TestSupport {

// Installed for its lifetime: answers 127.0.0.1 for the names it is given, refuses and records
// every other, and puts back the resolver that was installed before it.
class ScriptedHostResolver : public RefusingHostResolver
{
public:
    explicit ScriptedHostResolver(std::vector<std::string> loopbackNames);
    ~ScriptedHostResolver() override;
    ScriptedHostResolver(const ScriptedHostResolver&) = delete;
    ScriptedHostResolver& operator=(const ScriptedHostResolver&) = delete;

    bool Resolve(const std::string& host, uint32_t& address) override;

private:
    const std::vector<std::string> mNames;
    Platform::HostResolver* const mBefore;
};

} // namespace TestSupport
