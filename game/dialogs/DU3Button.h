#pragma once

#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonWidget.h"

namespace Kite {

class DU3Dialog;
class Graphics;
class Image;
class PyroEffects;
class DU3ButtonListener;

// How many sparkles have started since the last one that played its sound; shared by every
// button of the run, so that the first sparkle and every fourth after it sound.
extern int gSparkleSoundCounter;
// The number (1 to 5) of the last sparkle sound, 0 before the first.
extern int gLastSparkleSound;

// The game's push button: a label with a shadow and optional truncation, animated over images,
// a selected look that holds the pressed image, a wipe that reveals or hides the button with a
// sparkle along its moving edge, hover reports to its dialog and its screen, the mouse-over and
// click sounds and the pressed-hand cursor.
class DU3Button : public ButtonWidget
{
public:
    // Wipe styles.
    static constexpr int kWipeFromRight = 0; // the visible part is anchored at the right edge
    static constexpr int kWipeFromLeft = 1;  // anchored at the left edge
    static constexpr int kWipeHidden = 2;
    static constexpr int kWipeIdle = 3;
    // Wipe modes.
    static constexpr int kWipeIn = 0;
    static constexpr int kWipeOut = 1;
    static constexpr int kWipeNoClip = 2;

    // The listener must not be null.
    DU3Button(int id, ButtonListener* listener);
    ~DU3Button() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void ShowHandCursor(bool show) override;
    void MouseEnter() override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseUpAt(int x, int y) override;
    // Draws nothing for a transparent button.
    void DrawButtonImage(Graphics* g, Image* image, const Rect& source, int x, int y) override;

    // On: the pressed image becomes the normal one and the label takes the hilite colour.
    virtual void SetSelected(bool on);
    // Starts a sparkle of a loaded particle effect, unless one runs already.
    virtual void StartSparkle(int effect, float x, float y, float time);
    virtual void RemoveSparkle();
    // 0 or 1 starts a wipe, 2 hides the button, 3 ends it; ignored while locked.
    virtual void StartWipe(int style);
    // 0 wipe in, 1 wipe out, 2 no clipping (any other value).
    virtual void SetWipeMode(int mode);
    // Ignored when negative.
    virtual void SetWipeDuration(float seconds);
    virtual float GetWipeDuration();
    virtual void SetWipeDelay(float seconds);
    virtual void SetDialogHoverObserver(DU3Dialog* dialog);
    virtual void SetScreenHoverObserver(DU3ButtonListener* screen);

    bool mLabelShadow = false;
    Color mShadowColor{0, 0, 0, 255};
    // When the wipe ends, cleared and the current screen told.
    bool mNotifyScreenAfterWipe = false;
    bool mLocked = false;
    float mFrameRate = 12.0f; // cels per second of a several-row over image
    bool mTransparent = false;
    bool mTruncateLabel = false;
    PyroEffects* mSparkle = nullptr; // owned
    int mWipeStyle = kWipeIdle;
    int mWipeMode = kWipeNoClip;
    float mWipeDuration = 0.2f;
    float mWipeProgress = 0.0f;
    float mWipeDelay = 0.0f;
    float mWipeDelayElapsed = 0.0f;
    int mOverCel = 0;
    float mAnimationTime = 0.0f;
    DU3Dialog* mDialogHoverObserver = nullptr;         // not owned
    DU3ButtonListener* mScreenHoverObserver = nullptr; // not owned
    Color mSavedTextColor{0, 0, 0, 255};
    Image* mSavedButtonImage = nullptr;

protected:
    // The visible width of the button during a wipe.
    int VisibleWipeWidth();
    // The over (or down) image as the cel of the animation time, or through its rectangle.
    void DrawAnimatedImage(Graphics* g, Image* image, const Rect& source, int x, int y);
    void AdvanceWipe();
    void AdvanceAnimationTime();
    void CycleOverCel();
    void UpdateSparkle();
    void DrawLabel(Graphics* g, const std::string& label, int x, int y, const Color& color);
    // The look without images: the fill and the bevel, raised or pressed.
    void DrawFramedBox(Graphics* g, bool down);
    // The look with images: the picture of the state.
    void DrawStateImage(Graphics* g, bool down);
};

} // namespace Kite
