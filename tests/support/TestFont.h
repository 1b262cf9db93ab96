#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <string>
#include <vector>

namespace TestSupport {

// A font with fixed metrics for the text tests: ascent 8 (1 of it padding), height 10, line
// spacing 12; the advance of a character is 3 + (its code mod 4), and "AV" kerns by -1. Each
// glyph draws as a box of its advance by the height, in the colour passed, clipped to the clip
// argument; every DrawString call is recorded.
class TestFont : public Kite::Font
{
public:
    struct Call
    {
        std::string mText;
        int mX;
        int mY;
        Kite::Color mColor;
    };

    TestFont()
    {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 10;
        mLineSpacingOffset = 2;
    }

    static int Advance(char ch) { return 3 + static_cast<unsigned char>(ch) % 4; }

    int CharWidth(char ch) override { return Advance(ch); }
    int KernedCharWidth(char ch, char previous) override
    {
        return Advance(ch) + (previous == 'A' && ch == 'V' ? -1 : 0);
    }
    int StringWidth(const std::string& text) override
    {
        int width = 0;
        char previous = 0;
        for (char c : text) {
            width += KernedCharWidth(c, previous);
            previous = c;
        }
        return width;
    }

    void DrawString(Kite::Graphics* g, int x, int y, const std::string& text,
                    const Kite::Color& color, const Kite::Rect& clip) override
    {
        mCalls.push_back({text, x, y, color});
        int left = static_cast<int>(g->mTransX + static_cast<float>(x));
        const int top = static_cast<int>(g->mTransY + static_cast<float>(y)) - mAscent;
        char previous = 0;
        for (char c : text) {
            const int advance = KernedCharWidth(c, previous);
            const Kite::Rect box =
                Kite::Rect::Intersection(Kite::Rect(left, top, advance, mHeight), clip);
            if (box.mWidth > 0 && box.mHeight > 0)
                g->mDestImage->FillRect(box, color, 0);
            left += advance;
            previous = c;
        }
    }

    Kite::Font* Duplicate() override { return new TestFont(*this); }

    std::vector<Call> mCalls;
};

} // namespace TestSupport
