/*
 * Moves a point round a circle with a sideways sway added. The constructor picks random angles and
 * directions, Step turns both angles, and the getters work the place out from the angles on
 * demand, so no position is stored.
 */
#include "game/screens/Position.h"

#include "framework/app/Random.h"

#include <cmath>

namespace Kite {

namespace {

// The floating pictures turn their angles with this value of pi, in single precision.
constexpr float kPi = 3.141592f;
constexpr float kStepA = 0.2f;
constexpr float kStepB = 0.3f;

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

float RandomDirection()
{
    return Rand() % 2 == 1 ? 1.0f : -1.0f;
}

// Brings an angle back into [0, 360): 360.1 becomes 0.1 and -0.2 becomes 359.8.
float IntoTurn(float angle)
{
    while (angle >= 360.0f)
        angle -= 360.0f;
    while (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

} // namespace

Position::Position()
{
    mAngleA = static_cast<float>(Rand() % 360);
    mAngleB = static_cast<float>(Rand() % 360);
    mDirectionA = RandomDirection();
    mDirectionB = RandomDirection();
}

void Position::Step()
{
    mAngleA = IntoTurn(mAngleA + mDirectionA * kStepA);
    mAngleB = IntoTurn(mAngleB + mDirectionB * kStepB);
}

float Position::GetX() const
{
    return mCentreX + mRadiusA * std::cos(Radians(mAngleA)) + mRadiusB * std::sin(Radians(mAngleB));
}

float Position::GetY() const
{
    return mCentreY + mRadiusA * std::sin(Radians(mAngleA));
}

} // namespace Kite
