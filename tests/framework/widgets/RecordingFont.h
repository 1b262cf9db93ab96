#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <string>
#include <vector>

namespace WidgetTests {

// A font of fixed metrics (6 pixels a character, ascent 8, height 10, line spacing 12) that
// records what it is asked to draw, in the context's coordinates, instead of drawing it.
class RecordingFont : public Kite::Font
{
public:
    struct Call
    {
        int mX;
        int mY;
        std::string mText;
        Kite::Color mColor;
        bool operator==(const Call&) const = default;
    };

    RecordingFont()
    {
        mAscent = 8;
        mHeight = 10;
        mLineSpacingOffset = 2;
    }

    int StringWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    int CharWidth(char) override { return 6; }
    int KernedCharWidth(char, char) override { return 6; }
    void DrawString(Kite::Graphics*, int x, int y, const std::string& text,
                    const Kite::Color& color, const Kite::Rect&) override
    {
        mCalls.push_back({x, y, text, color});
    }
    Kite::Font* Duplicate() override { return new RecordingFont(*this); }

    std::vector<Call> mCalls;
};

} // namespace WidgetTests
