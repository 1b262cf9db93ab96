#pragma once

#include "game/toolkit/ImageObjectSingle.h"

namespace Kite {

class Equipment;

// A button mounted on a machine: it lights up and pulses under the mouse, asks the heroine to
// come and start the machine's work with its value when clicked, and shows the machine's
// marker while that request is pending. Its state pictures are its animations (0 normal,
// 1 lit after a click, 2 under the mouse or chosen for the running work); a picture of several
// cel rows makes it a strip button instead, cycling its cels once a period.
class EqButton : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    EqButton(Equipment* owner, int value);

    void Draw(Graphics* g) override;
    void Update(const Rect& viewport) override;
    bool HitTest(int x, int y) override;
    bool OnMouseDown(int x, int y, int button) override;
    bool OnMouseMove(int x, int y) override;

    virtual bool OnMouseUp(int x, int y, int button);
    virtual void DrawMarker(Graphics* g);
    virtual void DrawStrip(Graphics* g);
    // A null image is ignored; one cel row makes the next state picture, anything else the strip.
    virtual void AddStateImage(Image* image);
    virtual void SetMarkerImage(Image* image);
    virtual void Release();
    virtual int GetValue();
    virtual void SetHaloImage(Image* image);
    virtual void SetEnabled(bool enable);
    virtual bool IsEnabled();
    // A state outside the pictures is ignored.
    virtual void SetState(int state);
    int GetState() const { return mCurrentAnimation; }

    int value;
    Image* markerImage = nullptr;
    Equipment* owner;
    bool hovered = false;
    bool pressed = false;
    bool usesStrip = false;
    Image* stripImage = nullptr;
    Image* haloImage = nullptr;
    float stripTimer = 0;
    float stripPeriod = 1.0f;
    bool enabled = true;
    bool clicked = false;

private:
    // An endless pulse from the base scale to the peak.
    void Pulse(float base, float peak);
    void ResetScale();
    bool OnDrinkMachine() const;
};

} // namespace Kite
