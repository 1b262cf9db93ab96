#pragma once

namespace Kite {

class Equipment;
class Graphics;
class Image;

// A machine's one-shot fire: the cels of a strip played once over `duration`, positioned
// relative to the machine, which is told when the fire burns out.
class EqFire
{
public:
    EqFire(Equipment* owner, Image* image, int x, int y);
    virtual ~EqFire();

    virtual void Draw(Graphics* g);
    virtual void Update();
    virtual void Start();
    virtual float GetDuration();

    Image* image; // not owned
    Equipment* owner;
    float elapsed = 0;
    float duration = 1.0f;
    bool burning = false;
    int x;
    int y;
};

} // namespace Kite
