/*
 * Moves a door through its pictures by time. Open and Close set the direction and restart the
 * clock, Update turns the elapsed time into a picture index, and Draw shows that picture. The
 * owner hears only of the end of a closing.
 */
#include "game/shopfloor/EqDoor.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/Equipment.h"

namespace Kite {

EqDoor::EqDoor(Equipment* owner) : owner(owner) {}

EqDoor::~EqDoor() = default;

void EqDoor::Draw(Graphics* g)
{
    // Both -1, before the door was first set, and the picture count, for the fully open door, draw
    // nothing.
    if (segment < 0 || segment >= GetSegmentCount())
        return;
    const Segment& shown = segments[static_cast<size_t>(segment)];
    if (!shown.image)
        return;
    const Point origin = owner->TruncatedXY();
    g->DrawImage(shown.image, origin.mX + offsetX + shown.dx, origin.mY + offsetY + shown.dy);
}

void EqDoor::Update()
{
    if (direction == 0)
        return;
    elapsed += 0.01f;
    const float count = static_cast<float>(GetSegmentCount());
    const float part = direction > 0 ? elapsed : duration - elapsed;
    // With 4 pictures and 0.2 seconds, an opening door at 0.1 shows picture 2, and a closing one
    // at 0.05 shows picture 3.
    segment = static_cast<int>(count * part / duration);
    if (elapsed >= duration) {
        const bool closing = direction < 0;
        // The door is at rest before the owner is told, so the owner may open it again from
        // OnDoorClosed.
        direction = 0;
        elapsed = duration;
        if (closing)
            owner->OnDoorClosed();
    }
}

void EqDoor::Open()
{
    if (segments.empty())
        return;
    direction = 1;
    elapsed = 0;
    segment = 0;
}

void EqDoor::Close()
{
    // A door without pictures does not move, so no OnDoorClosed follows.
    if (segments.empty())
        return;
    direction = -1;
    elapsed = 0;
    segment = GetSegmentCount();
}

void EqDoor::AddSegment(Image* image, int dx, int dy)
{
    segments.push_back({image, dx, dy});
}

int EqDoor::GetSegmentCount()
{
    return static_cast<int>(segments.size());
}

void EqDoor::SetOpen(bool open)
{
    if (segments.empty())
        return;
    segment = open ? GetSegmentCount() : 0;
}

float EqDoor::GetDuration()
{
    return duration;
}

} // namespace Kite
