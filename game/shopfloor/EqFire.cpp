/*
 * Plays a strip once over a machine: Start rewinds it, Update adds 0.01 seconds a call, and Draw
 * picks the cel from the elapsed share of the duration.
 */
#include "game/shopfloor/EqFire.h"

#include "framework/graphics/Image.h"
#include "game/shopfloor/CelStrip.h"
#include "game/shopfloor/Equipment.h"

namespace Kite {

EqFire::EqFire(Equipment* owner, Image* image, int x, int y)
    : image(image), owner(owner), x(x), y(y)
{
}

EqFire::~EqFire() = default;

void EqFire::Draw(Graphics* g)
{
    if (!burning || !image)
        return;
    // With 8 rows and 1 second, 0.5 seconds gives cel 4.
    const int cel = static_cast<int>(static_cast<float>(image->mRows) * elapsed / duration);
    const Point origin = owner->TruncatedXY();
    DrawStripCel(g, image, origin.mX + x, origin.mY + y, cel);
}

void EqFire::Update()
{
    if (!burning)
        return;
    elapsed += 0.01f;
    if (elapsed > duration) {
        // The fire is out before the owner is told, so a Start from there is not undone.
        burning = false;
        elapsed = 0;
        owner->OnFireFinished();
    }
}

void EqFire::Start()
{
    burning = true;
    elapsed = 0;
}

float EqFire::GetDuration()
{
    return duration;
}

} // namespace Kite
