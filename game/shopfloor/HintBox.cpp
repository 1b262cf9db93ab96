#include "game/shopfloor/HintBox.h"

#include "framework/graphics/Font.h"

namespace Kite {

namespace {

constexpr int kHintTextX = 10;
constexpr int kHintTextY = 6;
constexpr int kHintTextWidth = 220;
// A text wider than the element wraps, at about this many pixels a line.
constexpr int kHintLineWidth = 200;
constexpr int kHintOneLineHeight = 60;

} // namespace

Rect HintTextRect(const std::string& text, Font* font)
{
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    int height = kHintOneLineHeight;
    if (width > kHintTextWidth && font != nullptr)
        height = (width + kHintLineWidth - 1) / kHintLineWidth * font->GetHeight();
    return Rect(kHintTextX, kHintTextY, kHintTextWidth, height);
}

} // namespace Kite
