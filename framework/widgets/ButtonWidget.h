#pragma once

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

#include <string>

namespace Kite {

class ButtonListener;
class Font;
class Graphics;
class Image;

// The framework's push button: a label, an optional font, up to four state images (or source
// rectangles within the normal image), a hover fade between the normal and the over image, and
// a bevelled drawn look when it has neither a normal nor a down image. Everything that happens
// to it goes to its listener under its id. Its redraw also redraws what lies behind it.
class ButtonWidget : public Widget
{
public:
    // The listener must not be null: input and updates call it unconditionally.
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // With a source of some width that part of the normal image, else the whole image.
    virtual void DrawButtonImage(Graphics* g, Image* image, const Rect& source, int x, int y);
    // The button keeps its own copy of the font.
    virtual void SetFont(Font* font);
    virtual bool IsButtonDown();

    void Draw(Graphics* g) override;
    void Update() override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;

    int mId = 0;
    std::string mLabel;
    int mLabelJustify = 0;         // 0 centred, 1 right-aligned, others at x 0
    Font* mFont = nullptr;         // owned
    Image* mButtonImage = nullptr; // the images are not owned
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    Rect mNormalRect; // a rectangle with a width draws that state from the normal image
    Rect mOverRect;
    Rect mDownRect;
    Rect mDisabledRect;
    bool mInverted = false;
    bool mBtnNoDraw = false; // hidden: Draw draws nothing
    bool mFrameNoDraw = false;
    ButtonListener* mButtonListener = nullptr;
    double mOverAlpha = 0.0;
    double mOverAlphaSpeed = 0.0;       // fade-out per update; 0 snaps
    double mOverAlphaFadeInSpeed = 0.0; // fade-in per update; 0 shows the over state at once

protected:
    // The default font for a labelled button that was given none.
    void EnsureFont();
    // Whether the hover state changes nothing drawn, so entering and leaving need no redraw.
    bool HoverLooksTheSame();
    // The label's baseline position for the current font (0, 0 without one).
    void GetLabelPosition(int& x, int& y);
    void DrawDrawnLook(Graphics* g, bool pressed, int labelX, int labelY);
    void DrawImageLook(Graphics* g, bool pressed, int labelX, int labelY);
    void FadeIn();
};

} // namespace Kite
