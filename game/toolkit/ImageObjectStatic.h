#pragma once

#include "game/toolkit/ImageObject.h"

#include <deque>
#include <memory>

namespace Dulcetta3HelperLib {

// One picture of a composed object, drawn at (x, y) of the canvas, stretched by scale.
struct StaticPart
{
    Kite::Image* mImage = nullptr; // not owned
    int32_t mX = 0;
    int32_t mY = 0;
    float mScale = 1.0f;
};

// An image object whose picture is composed of parts drawn in order onto a canvas of its own
// (cakes, cookies, progress bars, clocks). A frozen object draws its parts one by one at every
// Draw instead and leaves the canvas alone. The parts' images belong to their owner; the
// canvas and its drawing context are the object's.
class ImageObjectStatic : public ImageObject
{
public:
    ImageObjectStatic();
    ImageObjectStatic(const ImageObjectStatic&) = delete;
    ImageObjectStatic& operator=(const ImageObjectStatic&) = delete;
    ~ImageObjectStatic() override;

    // A new transparent canvas of w x h, with a drawing context that colourises in white.
    void CreateCanvas(int w, int h);
    void Reset(int w, int h);
    // Appends a part and composes the canvas again; a scale of 0 or less counts as 1.
    void AddPart(Kite::Image* image, int x, int y, float scale);
    // Appends a part and draws only it onto the canvas (unless frozen).
    void AddPartScaled(Kite::Image* image, int x, int y, float scale);
    // Removes the last part and composes again; null when there is none.
    Kite::Image* PopPart();
    // Removes the last part and leaves the canvas as it is.
    void DropLastPart();

    // The canvas cleared and the first `count` parts drawn on it; 0, or at least the number
    // of parts, draws them all. Nothing while frozen.
    virtual void Compose(int count);
    // The canvas cleared and every part drawn on it.
    virtual void Recompose();
    // Every part, in order, into the given context.
    virtual void DrawParts(Kite::Graphics* graphics);

    // Drops the parts; the canvas stays.
    void Clear() override;
    // The canvas size, whatever size it is drawn at.
    int32_t GetCanvasWidth() const;
    int32_t GetCanvasHeight() const;
    // The canvas size as drawn.
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    int32_t GetFrameCount() override;
    // The number of parts.
    int32_t GetAnimationCount() override;
    void Draw(Kite::Graphics* graphics) override;
    bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) override;

    bool mRecomposeOnDraw = false; // every Draw composes first
    bool mFrozen = false;
    std::deque<StaticPart> mParts;
    std::unique_ptr<Kite::DDImage> mCanvas;
    std::unique_ptr<Kite::Graphics> mCanvasGraphics; // draws into mCanvas

private:
    void ClearCanvas();
    static void DrawPart(Kite::Graphics* graphics, const StaticPart& part);
};

} // namespace Dulcetta3HelperLib
