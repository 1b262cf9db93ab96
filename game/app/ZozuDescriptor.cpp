/*
 * Builds cake descriptions, compares them field by field and converts id lists to comma-separated
 * text and back. Text made by formatting a list parses back to the same list, while parsing also
 * accepts empty fields and numbers outside a byte.
 */
#include "game/app/ZozuDescriptor.h"

#include "framework/util/StringUtils.h"

namespace Kite {

ZozuDescriptor::ZozuDescriptor(int position, const ZozuIdList& elementIds,
                               const ZozuIdList& elementKinds)
    : elementIds(elementIds), elementKinds(elementKinds), position(position)
{
}

ZozuDescriptor::ZozuDescriptor(const ZozuIdList& shape) : shape(shape) {}

std::string ZozuDescriptor::FormatIdList(const ZozuIdList& values)
{
    std::string text;
    for (size_t n = 0; n < values.size(); ++n) {
        if (n > 0)
            text += ',';
        text += std::to_string(values[n]);
    }
    return text;
}

ZozuIdList ZozuDescriptor::ParseIdList(const std::string& text)
{
    ZozuIdList values;
    std::string token;
    const auto take = [&values](const std::string& piece) {
        // Going through unsigned before masking keeps negative numbers well defined: -2 becomes
        // 0xFFFFFFFE, whose low byte is 254.
        values.push_back(
            static_cast<uint8_t>(static_cast<unsigned>(ReadLeadingInt(piece)) & 0xFFu));
    };
    for (const char c : text) {
        if (c != ',') {
            token += c;
            continue;
        }
        take(token);
        token.clear();
    }
    // The last field has no comma behind it, so it is stored here.
    if (!token.empty())
        take(token);
    return values;
}

bool ZozuDescriptor::operator==(const ZozuDescriptor& other) const
{
    return position == other.position && elementIds == other.elementIds &&
           elementKinds == other.elementKinds && shape == other.shape;
}

} // namespace Kite
