#pragma once

namespace Kite {

// Receives the values a slider's thumb is dragged to.
class SliderListener
{
public:
    virtual ~SliderListener() = default;

    virtual void OnSliderValueChanged(int id, double value)
    {
        (void)id;
        (void)value;
    }
};

} // namespace Kite
