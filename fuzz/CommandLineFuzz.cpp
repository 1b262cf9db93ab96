// Feeds arbitrary command lines to the application's parser: every option it reports has a
// name, and together names and values never hold more characters than the line.
#include "framework/app/KiteAppBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class OptionCounter final : public Kite::KiteAppBase
{
public:
    void OnCommandLineOption(const std::string& name, const std::string& value) override
    {
        if (name.empty())
            __builtin_trap();
        mCharacters += name.size() + value.size();
    }
    size_t mCharacters = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OptionCounter app;
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string args;
    app.mCharacters = 0;
    if (Kite::SplitCommandLine(line, args)) {
        if (args.size() >= line.size())
            __builtin_trap();
        app.ParseCommandLineArgs(args);
        if (app.mCharacters > args.size())
            __builtin_trap();
    }
    return 0;
}
