#pragma once

namespace Kite {

// Receives what happens to a button, under the id the button was given.
class ButtonListener
{
public:
    virtual ~ButtonListener() = default;

    virtual void OnButtonPressed(int id, int clickCount)
    {
        (void)clickCount;
        OnButtonPressed(id);
    }
    virtual void OnButtonPressed(int id) { (void)id; }
    virtual void OnButtonReleased(int id) { (void)id; }
    virtual void OnButtonHeld(int id) { (void)id; }
    virtual void OnButtonMouseEnter(int id) { (void)id; }
    virtual void OnButtonMouseLeave(int id) { (void)id; }
    virtual void OnButtonMouseMove(int id, int x, int y)
    {
        (void)id;
        (void)x;
        (void)y;
    }
};

} // namespace Kite
