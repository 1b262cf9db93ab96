#pragma once

#include "framework/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class FontFace;
}

namespace Kite {

class FontHost;

// A font drawn from a scalable system face instead of glyph images. Text is rendered as
// coverage into an image of the measured width and the font height, in the text colour with
// the coverage as alpha, and that image is drawn through the drawing context. Narrow strings
// are Latin-1 (one code point per byte), wide strings UTF-32.
class SysFont : public Font
{
public:
    // Through the running application, the ANSI character set and 96 dots per inch.
    SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool underline);
    // Regular weight, no italic, no underline, the screen's dots per inch.
    SysFont(FontHost* app, const std::string& face, int pointSize, int charSet);
    ~SysFont() override;

    // Shared by both constructors. The character set is recorded and has no effect; the
    // screen's dots per inch are 96 here, so both forms give the same em height.
    void Init(FontHost* app, const std::string& face, int pointSize, bool bold, int charSet,
              bool italic, bool underline, bool useScreenDpi);

    // One line: the sum of the glyphs' hinted advances, no kerning, '&' an ordinary
    // character; shadow and simulated bold are not included.
    int StringWidth(const std::string& text) override;
    virtual int StringWidthW(const std::wstring& text);
    // Draws with the baseline at y; the colour's alpha is not used. On a memory image the
    // clip argument is not consulted (the context's clip applies); on a display image the
    // text sits one pixel lower and keeps inside the clip argument.
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clip) override;
    virtual void DrawStringW(Graphics* g, int x, int y, const std::wstring& text,
                             const Color& color, const Rect& clip);
    // The same face made again from the same parameters; shadow and bold start false.
    Font* Duplicate() override;

    // The em height in pixels: the point size at 96 dots per inch, rounded half away from 0.
    int GetEmHeight() const { return mEmHeight; }
    static int EmHeightForPoints(int pointSize, int dotsPerInch);

    FontHost* mApp = nullptr;
    bool mDrawShadow = false;   // a black copy one pixel right and down, drawn first
    bool mSimulateBold = false; // every pass drawn again one pixel to the right

private:
    SysFont(const SysFont& other);

    int MeasureCodePoints(const std::vector<uint32_t>& codePoints);
    void DrawCodePoints(Graphics* g, int x, int y, const std::vector<uint32_t>& codePoints,
                        const Color& color, const Rect& clip);
    // Adds one text pass (and its underline) to a coverage buffer of width x mHeight.
    void RenderPass(const std::vector<uint32_t>& codePoints, std::vector<uint8_t>& coverage,
                    int width, int penX, int penY, int lineWidth);

    std::unique_ptr<Platform::FontFace> mFace;
    std::string mFaceName;
    int mPointSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mCharSet = 0;
    int mEmHeight = 0;
    int mUnderlinePosition = 0;
    int mUnderlineThickness = 0;
};

} // namespace Kite
