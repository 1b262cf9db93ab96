#pragma once

namespace Kite {

// A floating motion: a point circling its centre with radius a while it sways sideways with
// radius b. The angles are in degrees and start, like the directions, at random.
class Position
{
public:
    // Draws, in this order, angle a, angle b, direction a and direction b.
    Position();

    // One 10 ms update: angle a turns by 0.2 degrees, angle b by 0.3, each in its direction,
    // and both are brought back into [0, 360).
    void Step();
    float GetX() const;
    float GetY() const;

    float mCentreX = 0.0f;
    float mCentreY = 0.0f;
    float mDirectionA = 1.0f;
    float mRadiusA = 10.0f;
    float mAngleA = 0.0f;
    float mDirectionB = 1.0f;
    float mRadiusB = 10.0f;
    float mAngleB = 0.0f;
};

} // namespace Kite
