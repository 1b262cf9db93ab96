#pragma once

namespace Kite {

class DU3Button;

// What a screen hears of its skinned buttons: one it observes was entered, and a wipe that
// was asked to report has ended.
class DU3ButtonListener
{
public:
    virtual ~DU3ButtonListener() = default;

    virtual void OnButtonMouseEnter(DU3Button* button) = 0;
    virtual void OnButtonsWiped() = 0;
};

} // namespace Kite
