#pragma once

// A text as the game places it on screen, measured with the game's own fonts and word wrap
// against the box it is drawn in.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/WordWrap.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace TextFit {

// How a text is laid into its box.
enum class Placement
{
    // Word-wrapped into the box, as a dialog's text with a width and a height.
    Wrapped,
    // One line whose baseline lies the font's height below the box's top, as a dialog's text
    // without a height.
    Line,
    // One line centred in a button as its label, its baseline where the button puts it.
    Label,
};

struct PlacedText
{
    std::string file;
    std::string textId;
    std::string text;
    std::string fontName;
    Kite::Font* font = nullptr;
    Placement placement = Placement::Line;
    // The box the text must stay inside: for a label, the drawn part of its button.
    Kite::Rect box;
    // A label's button, whose whole size places the label.
    int buttonWidth = 0;
    int buttonHeight = 0;

    // Measured: the text's own extent and its place inside the box's coordinates.
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    // A word wider than the box, broken inside itself by the wrap.
    bool brokenWord = false;
    // The box itself reaches out of the dialog or the hint that holds it.
    bool outsideHolder = false;

    bool Fits() const
    {
        return font != nullptr && !brokenWord && !outsideHolder && left >= 0 && top >= 0 &&
               left + width <= box.mWidth && top + height <= box.mHeight;
    }
};

// Measures `text` in its font as its placement draws it. A text without a font is left
// unmeasured, and never fits.
inline void Measure(PlacedText& text)
{
    Kite::Font* font = text.font;
    if (font == nullptr)
        return;
    switch (text.placement) {
    case Placement::Wrapped: {
        const auto lines = Kite::WrapText(text.text, font, text.box.mWidth, false);
        text.width = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            text.width = std::max(
                text.width, font->StringWidth(text.text.substr(static_cast<size_t>(line.mStart),
                                                               static_cast<size_t>(line.mLength))));
            if (!line.mAtBreak && i + 1 < lines.size())
                text.brokenWord = true;
        }
        Kite::Graphics g;
        g.SetFont(font);
        text.height =
            g.MeasureWordWrappedHeight(text.box.mWidth, text.text, font->GetLineSpacing());
        text.left = 0;
        text.top = 0;
        break;
    }
    case Placement::Line:
        text.width = font->StringWidth(text.text);
        // The baseline lies the font's height below the top; the descent hangs below it.
        text.height = font->GetHeight() + font->GetDescent();
        text.left = 0;
        text.top = 0;
        break;
    case Placement::Label: {
        text.width = font->StringWidth(text.text);
        // The buttons' own label placement: centred in the whole button, the baseline at
        // (height - ascent / 6 - 1 + ascent) / 2.
        text.left = (text.buttonWidth - text.width) / 2;
        const int ascent = font->GetAscent();
        const int baseline = (text.buttonHeight - ascent / 6 - 1 + ascent) / 2;
        text.top = baseline - ascent;
        text.height = ascent + font->GetDescent();
        break;
    }
    }
}

inline std::string Describe(const PlacedText& text)
{
    char line[512];
    std::snprintf(line, sizeof(line), "%s: %s \"%s\" in %s: %dx%d at (%d, %d) in a box of %dx%d",
                  text.file.c_str(), text.textId.c_str(), text.text.c_str(),
                  text.fontName.empty() ? "the default font" : text.fontName.c_str(), text.width,
                  text.height, text.left, text.top, text.box.mWidth, text.box.mHeight);
    std::string described = line;
    if (text.font == nullptr)
        described += " (no such font)";
    if (text.brokenWord)
        described += " (a word wider than the box)";
    if (text.outsideHolder)
        described += " (the box reaches out of what holds it)";
    return described;
}

} // namespace TextFit
