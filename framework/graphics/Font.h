#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <string>

namespace Kite {

class Graphics;

// The font every text operation talks to. The image fonts and the system fonts derive from it
// and replace the measuring and drawing; this base keeps the metrics (in pixels, all 0 until a
// derived constructor fills them) and their getters.
class Font
{
public:
    Font() = default;
    virtual ~Font() = default;

    virtual int GetAscent();
    virtual int GetAscentPadding();
    virtual int GetDescent();
    virtual int GetHeight();
    virtual int GetLineSpacingOffset();
    // The distance between baselines: the height plus the line spacing offset.
    virtual int GetLineSpacing();
    // The width of a plain string (colour escapes are not known here).
    virtual int StringWidth(const std::string& text);
    virtual int CharWidth(char ch);
    // The advance of `ch` after `previous` (0 at the start of a line); this base adds no
    // kerning.
    virtual int KernedCharWidth(char ch, char previous);
    // Draws the string with its baseline at y, in `g`'s coordinates (the font adds the
    // translation), in `color`, keeping every pixel inside `clip` (destination coordinates).
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clip);
    // A new heap copy of the font, owned by the caller.
    virtual Font* Duplicate() = 0;

    int mAscent = 0;
    int mAscentPadding = 0; // empty space above the glyphs inside the ascent
    int mHeight = 0;
    int mLineSpacingOffset = 0;

protected:
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
};

} // namespace Kite
