#pragma once

#include <vector>

namespace Kite {

class Equipment;
class Graphics;
class Image;

// A machine's door, opening and closing as a sequence of pictures: picture 0 is the closed
// door, higher ones more and more open, and the index equal to the picture count the fully
// open door, of which nothing is drawn. A closing tells the machine when it ends.
class EqDoor
{
public:
    struct Segment
    {
        Image* image; // not owned
        int dx;
        int dy;
    };

    explicit EqDoor(Equipment* owner);
    virtual ~EqDoor();

    virtual void Draw(Graphics* g);
    virtual void Update();
    virtual void Open();
    virtual void Close();
    virtual void AddSegment(Image* image, int dx, int dy);
    virtual int GetSegmentCount();
    // Shows the door open or closed at once; a moving door keeps moving.
    virtual void SetOpen(bool open);
    virtual float GetDuration();

    Equipment* owner;
    float duration = 0.2f;
    float elapsed = 0;
    int segment = -1;
    int direction = 0; // 1 opening, -1 closing, 0 still
    std::vector<Segment> segments;
    // The machine's truncated position when the door was built plus its offset on the machine.
    int offsetX = 0;
    int offsetY = 0;
};

} // namespace Kite
