#pragma once

#include <cstddef>
#include <string>

// Documents of extreme shape for the XML readers' bounds.
namespace TestSupport {

// `depth` elements "e", each inside the one before, each start tag followed by `afterStart`
// ("\n" puts the n-th start tag on line n).
inline std::string NestedXml(size_t depth, const std::string& afterStart = "")
{
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<e>" + afterStart;
    for (size_t i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// One empty element "e" with the attributes a0="0", a1="1", and so on.
inline std::string CrowdedXml(size_t attributes)
{
    std::string text = "<e";
    for (size_t i = 0; i < attributes; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

// `elements` elements like CrowdedXml's, one after another on one line.
inline std::string CrowdedElements(int elements, size_t attributes)
{
    const std::string one = CrowdedXml(attributes);
    std::string text;
    for (int i = 0; i < elements; ++i)
        text += one;
    return text;
}

} // namespace TestSupport
