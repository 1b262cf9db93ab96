#pragma once

namespace Kite {

class Equipment;
class Graphics;
class Image;

// A fixed picture drawn on a machine, relative to its position.
class EqDecoration
{
public:
    EqDecoration(Equipment* owner, Image* image, int x, int y);
    virtual ~EqDecoration();

    virtual void Draw(Graphics* g);

    Equipment* owner;
    Image* image; // not owned
    int x;
    int y;
};

} // namespace Kite
