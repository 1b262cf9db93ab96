#pragma once

// This folder holds the graphics value types (colours, rectangles, points, matrices, vertices),
// the image base, the font base and the word wrap, and the drawing context with its state; the
// kinds of image, display and font lie in the folders below it. The screen's pixel format
// (NativeDisplay) and the blit geometry are here because both memory images and the display use
// them.

#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/KiteMatrix3.h"

#include <list>
#include <string>

namespace Kite {

class Transform;

// The drawing context that every Draw receives: a destination image and a state
// (translation, scale, clip, colour, font, draw mode, flags). Each operation turns its
// arguments into destination coordinates, clips them, picks the tint and calls one drawing
// operation of the destination. Integer positions are T(x): the translation plus x in single
// precision, truncated toward zero.
class Graphics : public GraphicsState
{
public:
    // Draws into `destination`; null draws into the shared empty image (nothing is ever
    // drawn). The clip is the whole destination, the colour opaque black.
    explicit Graphics(Image* destination);
    // A context without a destination, for measuring text.
    Graphics();
    // A copy of the state, with an empty stack of saved states.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A new heap copy, owned by the caller.
    Graphics* Clone() const;

    void PushState();
    // Restores the newest saved state (every field, destination and clip included); nothing
    // on an empty stack.
    void PopState();

    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetDrawMode(int drawMode) { mDrawMode = drawMode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorize) { mColorizeImages = colorize; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fast) { mFastStretch = fast; }
    void SetLinearBlend(bool linear) { mLinearBlend = linear; }
    void SetColorCodes(bool honour) { mWriteColoredString = honour; }
    void SetScale(float scaleX, float scaleY, float originX, float originY);
    void Translate(float dx, float dy);
    bool Is3D() const { return mIs3D; }

    // The clip becomes (T(x), T(y), w, h) intersected with the destination, or with the clip.
    void SetClipRect(int x, int y, int width, int height);
    void IntersectClip(int x, int y, int width, int height);

    // Fills and lines in the colour and draw mode of the state.
    void ClearRect(int width, int height);
    void FillRect(int x, int y, int width, int height);
    // Outlines width + 1 by height + 1 pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawLine(int x0, int y0, int x1, int y1);

    // Images: tinted by the colour when colorizing, else white; in the state's draw mode.
    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& source);
    void DrawImage(Image* image, const Rect& destination, const Rect& source, bool mirror);
    void DrawImage(Image* image, const Rect& destination, const Rect& source);
    void DrawImage(Image* image, int x, int y, int width, int height);
    void DrawImageMirror(Image* image, int x, int y, const Rect& source);
    void DrawImageSubpixel(Image* image, float x, float y);
    void DrawImageSubpixel(Image* image, float x, float y, const Rect& source);
    // Angles in radians; positive turns counter-clockwise on the screen. The centre is
    // relative to the image's top-left corner placed at (x, y).
    void DrawImageRotated(Image* image, int x, int y, double angle);
    void DrawImageRotated(Image* image, int x, int y, double angle, const Rect& source);
    void DrawImageRotated(Image* image, int x, int y, double angle, int centerX, int centerY);
    void DrawImageRotated(Image* image, int x, int y, double angle, int centerX, int centerY,
                          const Rect& source);
    void DrawImageRotatedSubpixel(Image* image, float x, float y, double angle);
    void DrawImageRotatedSubpixel(Image* image, float x, float y, double angle, const Rect& source);
    void DrawImageRotatedSubpixel(Image* image, float x, float y, double angle, float centerX,
                                  float centerY);
    void DrawImageRotatedSubpixel(Image* image, float x, float y, double angle, float centerX,
                                  float centerY, const Rect& source);
    void DrawImageMatrix(Image* image, const KiteMatrix3& matrix, const Rect& source, float x,
                         float y);
    // The transform places the centre of the source rectangle at (x, y) plus its translations.
    void DrawImageTransform(Image* image, const Transform& transform, float x, float y);
    void DrawImageTransformGeneral(Image* image, const Transform& transform, const Rect& source,
                                   float x, float y, bool subpixel);
    void DrawImageTransformSubpixel(Image* image, const Transform& transform, const Rect& source,
                                    float x, float y);
    // A 3 x 3 box: corners of a third of the source drawn once, edges and centre tiled.
    void DrawImageNineGrid(const Rect& destination, Image* image);
    void DrawImageNineGrid(const Rect& source, const Rect& destination, Image* image);
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, const Rect& destination, int cel);
    void DrawImageCel(Image* image, int x, int y, int column, int row);
    void DrawImageCel(Image* image, const Rect& destination, int column, int row);

    // Text. Every operation but DrawString needs a font.
    void DrawString(const std::string& text, int x, int y);
    // Draws (or with draw false only measures) text[offset, offset + length) with its colour
    // escapes ("^RRGGBB^", "^oldclr^" for the restore colour, "^^" for a caret); justification
    // 0 centres in `width`, 1 right-aligns, others leave x. A restore colour of -1 means the
    // current colour. Returns the width; escape colours stay in the context.
    int DrawColorCodedString(const std::string& text, int x, int y, int width, int justification,
                             bool draw = true, int offset = 0, int length = -1,
                             int restoreColor = -1);
    // Breaks the text into lines of at most rect.w pixels drawn from the top of the rectangle
    // (line spacing -1: the font's); returns the height used.
    int DrawWordWrappedInRect(const Rect& rect, const std::string& text, int lineSpacing,
                              int justification);
    // The first baseline at y; returns the height.
    int DrawStringWordWrapped(const std::string& text, int x, int y, int width);
    int MeasureWordWrappedHeight(int width, const std::string& text, int lineSpacing);

private:
    int T(int x) const;
    int TY(int y) const;
    Color Tint() const;
    bool SourceInside(const Image* image, const Rect& source) const;

    std::list<GraphicsState> mStateStack; // newest first
};

// Whether drawing into `destination` goes to the screen of a display that runs its 3D layer: a
// display image whose display draws in 3D and whose surface is the display's draw surface.
bool IsThreeDScreen(const Image* destination);

} // namespace Kite
