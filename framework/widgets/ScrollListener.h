#pragma once

namespace Kite {

// Receives the new position of a scroll bar.
class ScrollListener
{
public:
    virtual ~ScrollListener() = default;

    virtual void OnScrollPositionChanged(int id, double value)
    {
        (void)id;
        (void)value;
    }
};

} // namespace Kite
