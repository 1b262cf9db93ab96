/*
 * Supplies the base behaviour that derived fonts inherit: descent and line spacing are worked out
 * from the stored metrics on each call, and the character widths go through the virtual
 * StringWidth, so replacing that one also changes them.
 */
#include "framework/graphics/Font.h"

namespace Kite {

int Font::GetAscent()
{
    return mAscent;
}

int Font::GetAscentPadding()
{
    return mAscentPadding;
}

int Font::GetDescent()
{
    return mHeight - mAscent;
}

int Font::GetHeight()
{
    return mHeight;
}

int Font::GetLineSpacingOffset()
{
    return mLineSpacingOffset;
}

int Font::GetLineSpacing()
{
    return mHeight + mLineSpacingOffset;
}

int Font::StringWidth(const std::string&)
{
    return 0;
}

int Font::CharWidth(char ch)
{
    return StringWidth(std::string(1, ch));
}

int Font::KernedCharWidth(char ch, char)
{
    return CharWidth(ch);
}

void Font::DrawString(Graphics*, int, int, const std::string&, const Color&, const Rect&) {}

} // namespace Kite
