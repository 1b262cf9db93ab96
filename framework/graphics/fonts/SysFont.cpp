/*
 * Draws and measures text with a platform font face instead of glyph images. Init turns the face
 * name and point size into a face and its line metrics, and must have run before anything else
 * uses mFace. Narrow and wide strings are both turned into code points and then share one path:
 * the line is measured, rendered into 8-bit coverage buffers for text and shadow, combined into a
 * temporary 32-bit image and put on the destination.
 */
#include "framework/graphics/fonts/SysFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/fonts/FontHost.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/fonts/FontFace.h"

#include <algorithm>
#include <cstdlib>

namespace Kite {

namespace {

// The screen's vertical dots per inch; a Linux desktop reports 96.
constexpr int kScreenDpi = 96;

// Each byte is one code point. Going through unsigned char matters for bytes above 127: 0xE9 must
// give 233, not a sign-extended value.
std::vector<uint32_t> Latin1CodePoints(const std::string& text)
{
    std::vector<uint32_t> codePoints;
    codePoints.reserve(text.size());
    for (char ch : text)
        codePoints.push_back(static_cast<unsigned char>(ch));
    return codePoints;
}

// On Linux a wchar_t holds a whole code point, so no pairs need joining.
std::vector<uint32_t> WideCodePoints(const std::wstring& text)
{
    std::vector<uint32_t> codePoints;
    codePoints.reserve(text.size());
    for (wchar_t ch : text)
        codePoints.push_back(static_cast<uint32_t>(ch));
    return codePoints;
}

} // namespace

SysFont::SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool underline)
{
    Init(FontHost::GetRunning(), face, pointSize, bold, 0, italic, underline, false);
}

SysFont::SysFont(FontHost* app, const std::string& face, int pointSize, int charSet)
{
    Init(app, face, pointSize, false, charSet, false, false, true);
}

// The copy builds a face of its own from the same settings, so the two fonts share no face.
SysFont::SysFont(const SysFont& other) : Font(other)
{
    Init(other.mApp, other.mFaceName, other.mPointSize, other.mBold, other.mCharSet, other.mItalic,
         other.mUnderline, false);
    // Init has just derived these two from the face's metrics; the source's values replace them in
    // case they were changed after its own Init.
    mAscent = other.mAscent;
    mHeight = other.mHeight;
}

SysFont::~SysFont() = default;

// Converts points, 72 to the inch, into pixels. At 96 dots per inch, 10 points give (960 + 36) /
// 72 = 13 and 11 points give 1092 / 72 = 15; -11 points give -15.
int SysFont::EmHeightForPoints(int pointSize, int dotsPerInch)
{
    // MulDiv: the product in 64 bits, the quotient rounded half away from zero.
    long long product = static_cast<long long>(pointSize) * dotsPerInch;
    long long half = 36;
    long long rounded = product >= 0 ? (product + half) / 72 : -((-product + half) / 72);
    // The symmetric bounds leave out the smallest int, whose absolute value would not fit when
    // Init takes it.
    return static_cast<int>(std::clamp<long long>(rounded, -0x7FFFFFFF, 0x7FFFFFFF));
}

void SysFont::Init(FontHost* app, const std::string& face, int pointSize, bool bold, int charSet,
                   bool italic, bool underline, bool useScreenDpi)
{
    mApp = app;
    mFaceName = face;
    mPointSize = pointSize;
    mBold = bold;
    mCharSet = charSet;
    mItalic = italic;
    mUnderline = underline;
    int dpi = useScreenDpi ? kScreenDpi : 96;
    // A negative point size gives the same em height as the positive one.
    mEmHeight = std::abs(EmHeightForPoints(pointSize, dpi));
    mFace = std::make_unique<Platform::FontFace>(face, bold ? 700 : 400, italic, mEmHeight);
    Platform::FontMetrics metrics = mFace->GetMetrics();
    mAscent = metrics.mAscent;
    // The line height is ascent plus descent; it is also the height of the buffers that RenderPass
    // fills.
    mHeight = metrics.mAscent + metrics.mDescent;
    mAscentPadding = 0;
    mLineSpacingOffset = 0;
    mUnderlinePosition = metrics.mUnderlinePosition;
    mUnderlineThickness = metrics.mUnderlineThickness;
    mDrawShadow = false;
    mSimulateBold = false;
}

Font* SysFont::Duplicate()
{
    return new SysFont(*this);
}

int SysFont::MeasureCodePoints(const std::vector<uint32_t>& codePoints)
{
    // Summed in 64 bits and then held to 0 and above, so a very long text saturates instead of
    // wrapping to a negative width.
    long long width = 0;
    for (uint32_t codePoint : codePoints)
        width += mFace->Advance(codePoint);
    return static_cast<int>(std::clamp<long long>(width, 0, 0x7FFFFFFF));
}

int SysFont::StringWidth(const std::string& text)
{
    return MeasureCodePoints(Latin1CodePoints(text));
}

int SysFont::StringWidthW(const std::wstring& text)
{
    return MeasureCodePoints(WideCodePoints(text));
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                         const Rect& clip)
{
    DrawCodePoints(g, x, y, Latin1CodePoints(text), color, clip);
}

void SysFont::DrawStringW(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                          const Rect& clip)
{
    DrawCodePoints(g, x, y, WideCodePoints(text), color, clip);
}

// Renders the line once into coverage, which must hold width * mHeight bytes, with the pen at penX
// and the baseline mAscent below penY. The underline is part of the pass, so a shadow or second
// bold pass moves it along with the text.
void SysFont::RenderPass(const std::vector<uint32_t>& codePoints, std::vector<uint8_t>& coverage,
                         int width, int penX, int penY, int lineWidth)
{
    mFace->RenderLine(codePoints.data(), codePoints.size(), coverage.data(), width, mHeight, width,
                      penX, penY + mAscent);
    if (!mUnderline)
        return;
    int top = penY + mAscent + mUnderlinePosition;
    // With an ascent of 12, an underline position of 2 and a thickness of 1, row 14 is filled.
    // Rows and columns are held inside the buffer, because an offset pass or a low underline can
    // reach past its edges.
    for (int row = std::max(top, 0); row < std::min(top + mUnderlineThickness, mHeight); ++row) {
        for (int column = std::max(penX, 0); column < std::min(penX + lineWidth, width); ++column)
            coverage[static_cast<size_t>(row) * width + column] = 255;
    }
}

void SysFont::DrawCodePoints(Graphics* g, int x, int y, const std::vector<uint32_t>& codePoints,
                             const Color& color, const Rect& clip)
{
    // Without a real destination or any text there is nothing to do, so no buffer is allocated.
    if (!g || g->mDestImage == &GetEmptyImage() || codePoints.empty())
        return;
    int width = MeasureCodePoints(codePoints);
    int height = mHeight;
    if (width <= 0 || height <= 0)
        return;

    // The image is exactly the measured line: the shadow's last column and row and any
    // overhang fall outside it and are cut.
    size_t size = static_cast<size_t>(width) * height;
    std::vector<uint8_t> text(size, 0);
    std::vector<uint8_t> shadow;
    if (mDrawShadow) {
        // The shadow is the same line moved one pixel right and down. Simulated bold repeats a
        // pass one pixel further right in the same buffer, here at 2 and for the text at 1.
        shadow.assign(size, 0);
        RenderPass(codePoints, shadow, width, 1, 1, width);
        if (mSimulateBold)
            RenderPass(codePoints, shadow, width, 2, 1, width);
    }
    RenderPass(codePoints, text, width, 0, 0, width);
    if (mSimulateBold)
        RenderPass(codePoints, text, width, 1, 0, width);

    // The text pass over the black shadow pass: alpha is their union, the colour the text
    // colour weighted by its share of that alpha.
    MemoryImage image(nullptr);
    image.Create(width, height);
    uint32_t* bits = image.GetBits();
    // Colour channels are plain ints, so they are brought into a byte's range before they are
    // packed into pixels.
    const int channels[3] = {std::clamp(color.mRed, 0, 255), std::clamp(color.mGreen, 0, 255),
                             std::clamp(color.mBlue, 0, 255)};
    for (size_t i = 0; i < size; ++i) {
        int t = text[i];
        int s = shadow.empty() ? 0 : shadow[i];
        // Without a shadow this is t itself. With t 128 over s 255 it is 128 + 127 = 255.
        int alpha = t + (s * (255 - t) + 127) / 255;
        // Nothing covers this pixel; leaving here also keeps the division by alpha below from
        // dividing by zero.
        if (alpha == 0) {
            bits[i] = 0;
            continue;
        }
        uint32_t pixel = static_cast<uint32_t>(alpha) << 24;
        for (int c = 0; c < 3; ++c) {
            // The black shadow adds nothing to the colour, only to alpha. For a channel of 200
            // with t 128 and alpha 255 this gives 25727 / 255 = 100; where t is 0 the pixel is
            // pure shadow and black.
            int value = (channels[c] * t + alpha / 2) / alpha;
            pixel |= static_cast<uint32_t>(std::min(value, 255)) << (16 - 8 * c);
        }
        bits[i] = pixel;
    }
    // The pixels were written directly through GetBits, so the image has to be told that they
    // changed.
    image.MarkBitsModified();

    // A display image is drawn on as a surface that renders text itself: the text sits one
    // pixel lower and keeps inside the clip argument, whatever the context's clip.
    if (auto* surface = dynamic_cast<DDImage*>(g->mDestImage)) {
        // Blt is called on the surface itself, so the context's translation is added here by hand.
        // The clip is compared with the result and therefore counts in surface coordinates.
        const int left = static_cast<int>(static_cast<float>(x) + g->mTransX);
        const int top = static_cast<int>(static_cast<float>(y - mAscent + 1) + g->mTransY);
        const Rect area =
            Rect::Intersection(Rect::Intersection(Rect(left, top, width, height), clip),
                               Rect(0, 0, surface->mWidth, surface->mHeight));
        if (area.mWidth > 0 && area.mHeight > 0)
            surface->Blt(&image, area.mX, area.mY,
                         Rect(area.mX - left, area.mY - top, area.mWidth, area.mHeight),
                         Color::White, DRAWMODE_NORMAL);
        return;
    }
    // y is the baseline, while the image's first row is the top of the line. On this path the clip
    // argument is not consulted.
    g->DrawImage(&image, x, y - mAscent);
}

} // namespace Kite
