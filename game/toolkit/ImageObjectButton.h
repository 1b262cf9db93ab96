#pragma once

#include "game/toolkit/ImageObject.h"

#include <memory>

namespace Dulcetta3HelperLib {

// A three-state button picture (normal, over, pressed) on canvases of its own, driven by the
// mouse. A missing over look is a six-ring outline of the normal picture, a missing pressed
// look a grey copy of it; the canvases then get 32 pixels of room around the picture.
class ImageObjectButton : public ImageObject
{
public:
    enum State : int16_t
    {
        STATE_NONE = 0, // before SetImages
        STATE_NORMAL = 1,
        STATE_OVER = 2,
        STATE_PRESSED = 3,
    };

    ImageObjectButton();
    ImageObjectButton(const ImageObjectButton&) = delete;
    ImageObjectButton& operator=(const ImageObjectButton&) = delete;
    ~ImageObjectButton() override;

    // Makes the canvases from the given looks (nothing without a normal one); the outline
    // that stands for a missing over look is tinted (r, g, b, a).
    void SetImages(Kite::Image* normal, Kite::Image* over, Kite::Image* pressed, int r, int g,
                   int b, int a);
    // Over on an opaque pixel, else normal.
    void OnMouseUp(int x, int y);

    // Nothing: the canvases stay.
    void Clear() override;
    // The normal canvas's size.
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    int32_t GetFrameCount() override;
    int32_t GetAnimationCount() override;
    void Draw(Kite::Graphics* graphics) override;
    bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) override;
    // Pressed on an opaque pixel, whether clickable or not and whatever the click.
    bool OnMouseDown(int x, int y, int clickCode) override;
    // Normal becomes over on an opaque pixel, over becomes normal off the picture; always
    // true.
    bool OnMouseMove(int x, int y) override;

    int16_t mState = STATE_NONE;
    int16_t mShownState = STATE_NONE;
    std::unique_ptr<Kite::DDImage> mNormalImage;
    std::unique_ptr<Kite::DDImage> mOverImage;
    std::unique_ptr<Kite::DDImage> mPressedImage;

private:
    bool Showable() const;
    void SetState(int16_t state);
};

} // namespace Dulcetta3HelperLib
