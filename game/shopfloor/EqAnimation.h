#pragma once

#include "game/shopfloor/WorkAnimation.h"

#include <map>
#include <memory>

namespace Kite {

class Equipment;
class Graphics;
class Image;

// The work animations of one machine, one per button value. The one of the value being worked
// on loops over its range while the work lasts and is released to run out its last frames
// when the work is about to end; all stop once the machine stops working.
class EqAnimation
{
public:
    explicit EqAnimation(Equipment* owner);
    virtual ~EqAnimation();

    virtual void Draw(Graphics* g);
    // Replaces whatever was stored under the value. A frame rate outside 1 to 100 keeps the
    // default frame time; a null frame list shows the cels in order.
    virtual void AddAnimation(int value, Image* strip, int loopStart, int loopEnd, int dx, int dy,
                              int frameRate, const char* frameList);
    virtual void Update();
    virtual void SetOffset(int value, int dx, int dy);
    virtual void Start(int value);
    virtual void Stop(int value);
    virtual void StopAll();

    WorkAnimation* current = nullptr;
    Equipment* owner;
    std::map<int, std::unique_ptr<WorkAnimation>> animations;
    bool stopped = true;

private:
    WorkAnimation* Find(int value) const;
};

} // namespace Kite
