#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Kite {

// Kinds of item the framework XML reader hands out.
enum XMLNodeType : int
{
    XML_NONE = 0,
    XML_START = 1,
    XML_END = 2,
    XML_TEXT = 3,
    XML_INSTRUCTION = 4,
    XML_COMMENT = 5,
};

// One item read by XMLParser: a start tag with its attributes, an end tag, a text or a
// processing instruction.
class XMLNode
{
public:
    int mType = XML_NONE;
    // The reader's section when the item began: for a start tag the path of its parent, for
    // an end tag the path that still includes the element being closed. It views the
    // reader's own path and holds until the reader's next item.
    std::string_view mSection;
    // Tag name, text, or instruction name.
    std::string mValue;
    // The rest of a processing instruction.
    std::string mBody;
    std::map<std::string, std::string> mAttributes;
};

} // namespace Kite
