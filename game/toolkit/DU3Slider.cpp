/*
 * Turns a mouse-up into two listener calls, value then release, both made through the listener
 * given to the constructor.
 */
#include "game/toolkit/DU3Slider.h"

#include "game/toolkit/DU3SliderListener.h"

namespace Kite {

namespace {

constexpr int kCursorPointer = 0;

} // namespace

DU3Slider::DU3Slider(Image* trackImage, Image* thumbImage, int id, DU3SliderListener* listener)
    : Slider(trackImage, thumbImage, id, listener)
{
}

DU3Slider::~DU3Slider() = default;

bool DU3Slider::ReportsRelease() const
{
    return true;
}

void DU3Slider::MouseUpAt(int x, int y)
{
    // Cleared before the listener runs, so a handler that looks at the slider finds the drag over.
    mDragging = false;
    SetCursorKind(kCursorPointer);
    // The constructor took a DU3SliderListener.
    DU3SliderListener* listener = static_cast<DU3SliderListener*>(mListener);
    listener->OnSliderValueChanged(mId, mVal);
    listener->SliderReleased(mId, x, y);
}

} // namespace Kite
