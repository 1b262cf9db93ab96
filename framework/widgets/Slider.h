#pragma once

#include "framework/widgets/Widget.h"

namespace Kite {

class Graphics;
class Image;
class SliderListener;

// A value from 0 to 1 shown as a thumb picture on a track picture (cut in three: the ends
// drawn once, the middle tiled). A press beside the thumb jumps there without telling the
// listener; dragging the thumb tells it every change. It has no release handling: a subclass
// ends the drag.
class Slider : public Widget
{
public:
    // The listener must not be null; the pictures are not owned.
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    // Clamped to 0 .. 1; the listener is not told.
    virtual void SetValue(double value);

    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;
    void MouseDrag(int x, int y) override;

    SliderListener* mListener = nullptr;
    double mVal = 0.0;
    int mId = 0;
    Image* mTrackImage = nullptr;
    Image* mThumbImage = nullptr;
    bool mDragging = false;
    int mRelX = 0; // where on the thumb the drag took hold
    int mRelY = 0;
    bool mHorizontal = true;

protected:
    // The application's cursor kind, refreshed at once.
    void SetCursorKind(int kind);

private:
    // Where the thumb starts along the slider, and its length along it.
    void GetThumbSpan(int& start, int& length);
    void DrawTrack(Graphics* g);
};

} // namespace Kite
