// Feeds arbitrary card lists to the 3D capability test's reader: the first line of the input
// is the adapter's description, the rest the list. A list that holds the whole description as
// one of its lines must match it.
#include "framework/graphics/d3d/D3DTester.h"
#include "framework/util/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string description = input.substr(0, split);
    std::string list = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (list.empty())
        list.push_back('\n');
    const auto matches = [&](std::string text) {
        std::FILE* file = fmemopen(text.data(), text.size(), "rb");
        if (file == nullptr)
            return true;
        const bool found = Kite::D3DTester::CardListMatches(file, description);
        std::fclose(file);
        return found;
    };
    matches(list);
    const bool listable = !Kite::Trim(description).empty() && description.size() <= 1000 &&
                          description.find('\0') == std::string::npos;
    if (listable && !matches(list + "\n" + description + "\n"))
        __builtin_trap();
    return 0;
}
