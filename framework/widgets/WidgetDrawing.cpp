/*
 * Draws centred, colour-coded and word-wrapped text, and numbers made of digit images, on the
 * Graphics context it is given. The text helpers use the context's current font and return an
 * empty rectangle or 0 when there is none. The two centred variants return the area they covered,
 * computed from the font's metrics. Drawing that interprets colour codes goes through a scope
 * guard, so the caller's setting comes back afterwards.
 */
#include "framework/widgets/Widget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace Kite {

namespace {

// Switches the context's colour codes on for one call and back to what they were after it.
class ColorCodesOn
{
public:
    // The old setting is saved in the initializer list, before the body overwrites it. The
    // destructor restores it on every way out of the scope, including an early return or an
    // exception.
    explicit ColorCodesOn(Graphics* g) : mGraphics(g), mSaved(g->mWriteColoredString)
    {
        g->SetColorCodes(true);
    }
    ~ColorCodesOn() { mGraphics->SetColorCodes(mSaved); }
    ColorCodesOn(const ColorCodesOn&) = delete;
    ColorCodesOn& operator=(const ColorCodesOn&) = delete;

private:
    Graphics* mGraphics;
    bool mSaved;
};

} // namespace

Rect Widget::DrawCenteredText(Graphics* g, int y, const std::string& text)
{
    Font* font = g->GetFont();
    if (font == nullptr)
        return Rect();
    const int width = font->StringWidth(text);
    // A width of 200 and a text of 80 give x = 60. Text wider than the widget gets a negative x
    // and sticks out on both sides.
    const int x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    return Rect(x, y - font->GetAscent(), width, font->GetHeight());
}

Rect Widget::DrawCenteredTextShadowed(Graphics* g, int y, const std::string& text,
                                      const Color& textColor, const Color& shadowColor,
                                      const Point& offset)
{
    Font* font = g->GetFont();
    if (font == nullptr)
        return Rect();
    const int width = font->StringWidth(text);
    const int x = (mWidth - width) / 2;
    // The shadow goes first so that the text covers it where they overlap. The context is left
    // with the text colour set.
    g->SetColor(shadowColor);
    g->DrawString(text, x + offset.mX, y + offset.mY);
    g->SetColor(textColor);
    g->DrawString(text, x, y);
    // Covers both text and shadow. With x = 60, y = 40, width 80, ascent 12, height 15 and offset
    // (-2, 3), the result is (58, 28, 82, 18).
    return Rect(x + std::min(offset.mX, 0), y + std::min(offset.mY, 0) - font->GetAscent(),
                width + std::abs(offset.mX), font->GetHeight() + std::abs(offset.mY));
}

void Widget::DrawColorCodedString(Graphics* g, const std::string& text, int x, int y, int width,
                                  int justification, bool drawFlag, int offset, int length)
{
    if (g->GetFont() == nullptr)
        return;
    const ColorCodesOn colorCodes(g);
    g->DrawColorCodedString(text, x, y, width, justification, drawFlag, offset, length, -1);
}

int Widget::DrawWordWrappedInRect(Graphics* g, const Rect& rect, const std::string& text,
                                  int lineSpacing, int justification)
{
    if (g->GetFont() == nullptr)
        return 0;
    const ColorCodesOn colorCodes(g);
    return g->DrawWordWrappedInRect(rect, text, lineSpacing, justification);
}

int Widget::MeasureWordWrappedHeight(Graphics* g, int width, const std::string& text,
                                     int lineSpacing)
{
    if (g->GetFont() == nullptr)
        return 0;
    return g->MeasureWordWrappedHeight(width, text, lineSpacing);
}

void Widget::DrawNumberWithDigitImage(Graphics* g, int number, int x, int y, Image* digits,
                                      int spacing)
{
    if (digits == nullptr)
        return;
    // Integer division: a strip 203 pixels wide has cells of 20, and the last 3 pixels are not
    // used.
    const int cellWidth = digits->GetWidth() / 10;
    const int cellHeight = digits->GetHeight();
    // Counts drawn digits, not characters, so a skipped minus sign leaves no gap.
    int k = 0;
    for (const char ch : std::to_string(number)) {
        // Only digits have a cell; the sign of a negative number is not drawn.
        if (ch < '0' || ch > '9')
            continue;
        const int digit = ch - '0';
        const int cellX = x + k * (cellWidth + spacing);
        // The whole strip is drawn so that only the digit's cell falls inside the clip.
        const std::unique_ptr<Graphics> cell(g->Clone());
        // Each digit gets its own clone, so one cell's clip cannot narrow the next. For 42 at x =
        // 100 with cells of 20 and spacing 2, the 4 shows at 100 with the strip drawn at 20, and
        // the 2 at 122 with the strip at 82.
        cell->IntersectClip(cellX, y, cellWidth, cellHeight);
        cell->DrawImage(digits, cellX - digit * cellWidth, y);
        ++k;
    }
}

} // namespace Kite
