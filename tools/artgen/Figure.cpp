/*
 * Draws a person from a look (colours, hair, clothes) and a pose (facing, step, hands, mood).
 * Every part is placed on a fixed grid of 64 by 128 units, which DrawFigure scales into the box it
 * is given. The order in which DrawFigure calls the parts is their depth, as later paint covers
 * earlier. A step of 0 or more is a place in the walk cycle, where 1 is a full turn, and its sine
 * moves legs, arms and hair together; a negative step stands still. Side views face right, and
 * mirroring turns them left.
 */
#include "tools/artgen/Figure.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

// The head's centre and radius on the grid. It spans y 21 to 47, and the neck bridges the gap to
// the body at 52, so moving the head means checking both.
constexpr double kHeadX = 32;
constexpr double kHeadY = 34;
constexpr double kHeadR = 13;

struct Point
{
    double mX;
    double mY;
};

Rgba EdgeOf(const Rgba& c)
{
    // Keeps 45 percent of each channel, so 0.8 becomes 0.36: each part is outlined in a dark shade
    // of its own colour.
    return Darker(Opaque(c), 0.55);
}

void Limb(cairo_t* cr, Point from, Point bend, Point to, const Rgba& colour, double width)
{
    cairo_move_to(cr, from.mX, from.mY);
    // Both control points sit on the bend, which pulls the curve towards it without reaching it:
    // the middle of the limb lies three quarters of the way from the midpoint of its ends to the
    // bend.
    cairo_curve_to(cr, bend.mX, bend.mY, bend.mX, bend.mY, to.mX, to.mY);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, EdgeOf(colour));
    // The first stroke is 2 wider than the second, which leaves an outline one unit wide on either
    // side. The path has to be preserved for the second stroke.
    cairo_set_line_width(cr, width + 2);
    cairo_stroke_preserve(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& colour)
{
    EllipsePath(cr, cx, cy, rx, ry);
    FillVertical(cr, Lighter(colour, 0.25), colour, cy - ry, cy + ry);
    Outline(cr, EdgeOf(colour), 1.1);
}

// The legs and feet; `lift` raises each foot, `reach` moves it forwards (side views).
void DrawLegs(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    const bool side = pose.mFacing == Facing::Side;
    const double s = pose.mStep >= 0 ? std::sin(2 * kPi * pose.mStep) : 0;
    for (int leg = 0; leg < 2; ++leg) {
        const double sign = leg == 0 ? 1 : -1;
        double hipX = side ? 32 : (leg == 0 ? 27.5 : 36.5);
        // Seen from the side the feet swing up to 7 units apart from the hip: at step 0.25 they
        // stand at x 39 and 25. In the other views they stay under the hips and rise in turn by up
        // to 4.
        double footX = hipX + (side ? sign * 7 * s : 0);
        double footY = 121 - (side ? 2.5 * std::max(0.0, -sign * std::cos(2 * kPi * pose.mStep))
                                   : 4 * std::max(0.0, sign * s));
        // The cosine above is not zero for a standing figure: a step of -1 would leave one foot
        // 2.5 units off the floor in side view.
        if (pose.mStep < 0)
            footY = 121;
        Limb(cr, {hipX, 86}, {(hipX + footX) / 2, 104}, {footX, footY}, look.mLegs, 5.5);
        if (look.mFeet) {
            // In side view the shoe is moved forwards and made longer, so that it points the way
            // the figure faces.
            const double toe = side ? 2.5 : 0;
            Blob(cr, footX + toe, footY + 1.5, side ? 5 : 4.2, 2.8, Darker(look.mTrim, 0.2));
        }
    }
}

void DrawBody(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    const bool side = pose.mFacing == Facing::Side;
    const double half = side ? 7 : 10;
    // Drops whatever path is still open, so that it cannot be filled along with the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 32 - half, 52);
    cairo_line_to(cr, 32 + half, 52);
    if (look.mDress) {
        // The skirt flares 7 units beyond the shoulders on both sides: from the front, x 22 to 42
        // at the top becomes 15 to 49 at the hem. The points run round the shape and end where it
        // began.
        cairo_curve_to(cr, 32 + half, 66, 32 + half - 2, 74, 32 + half + 7, 96);
        cairo_curve_to(cr, 40, 99, 24, 99, 32 - half - 7, 96);
        cairo_curve_to(cr, 32 - half + 2, 74, 32 - half, 66, 32 - half, 52);
    } else {
        cairo_line_to(cr, 32 + half + 1, 88);
        cairo_line_to(cr, 32 - half - 1, 88);
    }
    cairo_close_path(cr);
    FillVertical(cr, Lighter(look.mClothes, 0.3), Darker(look.mClothes, 0.08), 52, 98);
    Outline(cr, EdgeOf(look.mClothes), 1.2);
    // A belt or sash in the trim colour, and a collar.
    cairo_rectangle(cr, 32 - half + 0.5, 72, half * 2 - 1, 3);
    SetColour(cr, look.mTrim);
    cairo_fill(cr);
    EllipsePath(cr, 32, 52, side ? 4 : 6, 2.5);
    SetColour(cr, Lighter(look.mTrim, 0.4));
    cairo_fill(cr);
}

void DrawArms(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    const bool side = pose.mFacing == Facing::Side;
    const double swing = pose.mStep >= 0 ? std::sin(2 * kPi * pose.mStep) : 0;
    const Point shoulders[2] = {{side ? 30.0 : 22.0, 55}, {side ? 34.0 : 42.0, 55}};
    for (int arm = 0; arm < 2; ++arm) {
        const double sign = arm == 0 ? -1 : 1;
        const Point shoulder = shoulders[arm];
        // By default the arm hangs slightly outwards. Each case below changes only what its pose
        // needs, so an arm left alone by a case keeps hanging.
        Point hand{shoulder.mX + sign * 3, 82};
        Point elbow{shoulder.mX + sign * 3, 69};
        switch (pose.mHands) {
        case Hands::Down:
            if (side) {
                // The hands swing in opposite directions about the body's middle: x 39 and 25 at
                // step 0.25, and both at 32 when standing. The elbows move less, which bends the
                // arms.
                hand = {32 - sign * 7 * swing, 81};
                elbow = {32 - sign * 3 * swing, 68};
            } else {
                hand.mY -= std::max(0.0, sign * swing) * 2;
            }
            break;
        case Hands::Carrying:
            // In side view both hands meet at one point in front of the body; otherwise they are
            // 14 units apart, at x 25 and 39.
            hand = side ? Point{47, 66} : Point{32 + sign * 7, 67};
            elbow = side ? Point{36, 70} : Point{shoulder.mX + sign * 2, 70};
            break;
        case Hands::Raised:
            // Wide enough to clear the head: the hands end at x 12 and 52, while the head spans 19
            // to 45.
            hand = {shoulder.mX + sign * 10, 32};
            elbow = {shoulder.mX + sign * 8, 45};
            break;
        case Hands::Holding:
            // Only the second arm holds something, its hand near the chin; the first keeps the
            // default.
            if (arm == 1) {
                hand = side ? Point{42, 45} : Point{36, 47};
                elbow = {shoulder.mX + 5, 70};
            }
            break;
        case Hands::Reading:
            hand = {32 + sign * 6, 64};
            elbow = {shoulder.mX + sign * 3, 70};
            break;
        case Hands::Fists:
            hand = {32 + sign * 10, 75};
            elbow = {shoulder.mX + sign * 8, 66};
            break;
        }
        Limb(cr, shoulder, elbow, hand, look.mClothes, 5);
        // Drawn after the limb so that the hand covers the round end of the sleeve.
        Blob(cr, hand.mX, hand.mY, 3, 3, look.mSkin);
    }
}

// The hair's mass behind the head (drawn before it) and over it (after it).
void DrawHairBehind(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    const double swing = pose.mStep >= 0 ? 2 * std::sin(2 * kPi * pose.mStep) : 0;
    switch (look.mStyle) {
    case HairStyle::Ponytail:
        cairo_move_to(cr, kHeadX + 6, kHeadY - 12);
        cairo_curve_to(cr, kHeadX + 24, kHeadY - 8, kHeadX + 18 + swing, kHeadY + 14,
                       kHeadX + 12 + swing, kHeadY + 24);
        cairo_curve_to(cr, kHeadX + 10, kHeadY + 12, kHeadX + 10, kHeadY, kHeadX + 4, kHeadY - 6);
        cairo_close_path(cr);
        FillShaded(cr, look.mHair, EdgeOf(look.mHair), kHeadY - 12, kHeadY + 24, 1.1);
        break;
    case HairStyle::Pigtails:
        for (double sign : {-1.0, 1.0}) {
            // The swing is multiplied by the side, so one tail rises while the other sinks, by at
            // most one unit.
            EllipsePath(cr, kHeadX + sign * 15, kHeadY + 2 + swing * sign * 0.5, 5, 8);
            FillShaded(cr, look.mHair, EdgeOf(look.mHair), kHeadY - 6, kHeadY + 10, 1.1);
        }
        break;
    case HairStyle::Bun:
        EllipsePath(cr, kHeadX, kHeadY - 14, 7, 6);
        FillShaded(cr, look.mHair, EdgeOf(look.mHair), kHeadY - 20, kHeadY - 8, 1.1);
        break;
    // The other styles have nothing behind the head; all their hair comes from DrawHairOver.
    default:
        break;
    }
}

void DrawHairOver(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    // The hair is one ellipse a little larger than the head, and the clip chooses how much of it
    // shows. The rectangles overlap, which cairo's default winding rule treats as their union.
    cairo_save(cr);
    // Where the hair covers the head: its top and, seen from behind, all of it.
    switch (pose.mFacing) {
    case Facing::Back:
        cairo_rectangle(cr, 0, 0, 64, kHeadY + kHeadR + 1);
        break;
    case Facing::BackSide:
        cairo_rectangle(cr, 0, 0, kHeadX + 8, kHeadY + kHeadR + 1);
        cairo_rectangle(cr, 0, 0, 64, kHeadY - 2);
        break;
    case Facing::Side:
        // Hair lies left of x 31 down to y 44 and above y 28 everywhere, which leaves the face
        // free on the right.
        cairo_rectangle(cr, 0, 0, kHeadX - 1, kHeadY + 10);
        cairo_rectangle(cr, 0, 0, 64, kHeadY - 6);
        break;
    default:
        // A fringe above y 29, with a strip down to y 38 on each side, outside x 22 and 42.
        cairo_rectangle(cr, 0, 0, 64, kHeadY - 5);
        cairo_rectangle(cr, 0, 0, kHeadX - 10, kHeadY + 4);
        cairo_rectangle(cr, kHeadX + 10, 0, 64, kHeadY + 4);
        break;
    }
    cairo_clip(cr);
    const double grow = look.mStyle == HairStyle::Curly ? 3 : 1.5;
    EllipsePath(cr, kHeadX, kHeadY - 0.5, kHeadR + grow, kHeadR + grow);
    FillShaded(cr, look.mHair, EdgeOf(look.mHair), kHeadY - kHeadR, kHeadY + kHeadR, 1.1);
    // The clip has to go before the curls, the cap and the bow, which reach outside it.
    cairo_restore(cr);
    if (look.mStyle == HairStyle::Curly)
        for (int i = 0; i < 7; ++i) {
            // Seven curls 30 degrees apart run over the top of the head from left to right; with y
            // growing downwards, angles from pi to 2 pi are the upper half.
            const double angle = kPi + i * kPi / 6;
            EllipsePath(cr, kHeadX + (kHeadR + 1) * std::cos(angle),
                        kHeadY - 2 + (kHeadR + 1) * std::sin(angle), 4, 4);
            FillShaded(cr, look.mHair, EdgeOf(look.mHair), kHeadY - 20, kHeadY, 1);
        }
    if (look.mStyle == HairStyle::Cap) {
        cairo_arc(cr, kHeadX, kHeadY - 3, kHeadR + 1, kPi, 2 * kPi);
        cairo_close_path(cr);
        FillShaded(cr, look.mTrim, EdgeOf(look.mTrim), kHeadY - 17, kHeadY - 3, 1.1);
        if (pose.mFacing != Facing::Back) {
            // In every view but the front one the peak is pushed 8 units the way the figure faces.
            const double peak = pose.mFacing == Facing::Front ? 0 : 8;
            EllipsePath(cr, kHeadX + peak, kHeadY - 3, 11, 2.5);
            FillShaded(cr, Darker(look.mTrim, 0.15), EdgeOf(look.mTrim), kHeadY - 6, kHeadY, 1);
        }
    }
    if (look.mBow) {
        const double bx = kHeadX + 8;
        const double by = kHeadY - 12;
        // Two triangles meet at the knot. They form one path, so a single call shades and outlines
        // both.
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx - 6, by - 4);
        cairo_line_to(cr, bx - 6, by + 4);
        cairo_close_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 6, by - 4);
        cairo_line_to(cr, bx + 6, by + 4);
        cairo_close_path(cr);
        FillShaded(cr, look.mTrim, EdgeOf(look.mTrim), by - 4, by + 4, 1);
    }
}

void DrawFace(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    if (pose.mFacing == Facing::Back || pose.mFacing == Facing::BackSide)
        return;
    // Moves the features towards the side the figure faces, which is what turns the head: the
    // head's circle itself stays put.
    const double shift = pose.mFacing == Facing::Side        ? 6
                         : pose.mFacing == Facing::FrontSide ? 3
                                                             : 0;
    // A spread of 0 also marks the profile for the loops below, which then skip the left one of
    // each pair. The eyes are at x 27 and 37 from the front, and a single one at 40 in profile.
    const double spread = pose.mFacing == Facing::Side ? 0 : 5;
    const double eyeY = kHeadY + 1 + (pose.mMood == Mood::Reading ? 1.5 : 0);
    const Rgba ink{0.17, 0.12, 0.14, 1};
    // Cheeks.
    for (double sign : {-1.0, 1.0}) {
        if (spread == 0 && sign < 0)
            continue;
        EllipsePath(cr, kHeadX + shift + sign * (spread + 3), kHeadY + 6, 2.6, 1.8);
        SetColour(cr, pose.mMood == Mood::Upset ? Rgba{0.9, 0.25, 0.25, 0.6}
                                                : Rgba{0.95, 0.45, 0.5, 0.4});
        cairo_fill(cr);
    }
    // Eyes and brows.
    for (double sign : {-1.0, 1.0}) {
        if (spread == 0 && sign < 0)
            continue;
        const double ex = kHeadX + shift + sign * spread + (spread == 0 ? 2 : 0);
        SetColour(cr, ink);
        // Tested before the blink, as a happy eye is already drawn as a closed, upward arc.
        if (pose.mMood == Mood::Happy) {
            cairo_arc(cr, ex, eyeY + 1, 2.2, kPi * 1.1, kPi * 1.9);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        } else if (pose.mBlink) {
            cairo_move_to(cr, ex - 2, eyeY);
            cairo_line_to(cr, ex + 2, eyeY);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        } else {
            EllipsePath(cr, ex, eyeY, 1.7, 2.2);
            cairo_fill(cr);
            EllipsePath(cr, ex + 0.6, eyeY - 0.8, 0.6, 0.6);
            SetColour(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
        SetColour(cr, Darker(look.mHair, 0.3));
        const double tilt = pose.mMood == Mood::Upset ? 2.2 * sign : 0;
        cairo_move_to(cr, ex - 2.5, eyeY - 4 - tilt * -0.5 + (sign > 0 ? tilt : 0));
        cairo_line_to(cr, ex + 2.5, eyeY - 4 + (sign < 0 ? tilt : 0));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        if (look.mGlasses) {
            // The rim is stroked without a fill, so the eye drawn before it stays visible.
            EllipsePath(cr, ex, eyeY, 3.6, 3.2);
            Outline(cr, {0.25, 0.2, 0.25, 1}, 1);
        }
    }
    // Mouth.
    const double mx = kHeadX + shift + (spread == 0 ? 1 : 0);
    const double my = kHeadY + 8;
    SetColour(cr, {0.55, 0.15, 0.2, 1});
    cairo_set_line_width(cr, 1.2);
    if (look.mMoustache) {
        // The restore brings back the mouth's colour and line width, which were set before the
        // moustache.
        cairo_save(cr);
        SetColour(cr, Darker(look.mHair, 0.2));
        EllipsePath(cr, mx, my - 2, 4.5, 1.6);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // An open mouth takes precedence over the mood. Fully open, at 1, its radii are 3 and 2.4; at
    // 0.05 or less the mood's own mouth is drawn.
    if (pose.mMouthOpen > 0.05) {
        EllipsePath(cr, mx, my + 0.5, 2 + pose.mMouthOpen, 0.8 + 1.6 * pose.mMouthOpen);
        cairo_fill(cr);
    } else if (pose.mMood == Mood::Upset) {
        cairo_arc(cr, mx, my + 3, 3, kPi * 1.2, kPi * 1.8);
        cairo_stroke(cr);
    } else if (pose.mMood == Mood::Happy) {
        // Closing the lower arc gives a filled grin, while the default mouth below is only a
        // stroked line.
        cairo_arc(cr, mx, my - 1, 3.6, kPi * 0.1, kPi * 0.9);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (pose.mMood == Mood::Sipping) {
        EllipsePath(cr, mx, my, 1.2, 1.2);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, mx, my - 1.5, 2.8, kPi * 0.2, kPi * 0.8);
        cairo_stroke(cr);
    }
}

void DrawHead(cairo_t* cr, const FigureLook& look, const FigurePose& pose)
{
    // Neck, head and ear.
    cairo_rectangle(cr, 29.5, kHeadY + 10, 5, 8);
    SetColour(cr, Darker(look.mSkin, 0.08));
    cairo_fill(cr);
    EllipsePath(cr, kHeadX, kHeadY, kHeadR, kHeadR);
    // The light part sits up and left of the head's middle, so the shading suggests a lamp from
    // that side.
    FillRadial(cr, Lighter(look.mSkin, 0.2), look.mSkin, kHeadX - 3, kHeadY - 4, kHeadR + 4);
    Outline(cr, EdgeOf(look.mSkin), 1.1);
    if (pose.mFacing == Facing::Side || pose.mFacing == Facing::BackSide) {
        EllipsePath(cr, kHeadX - 1, kHeadY + 2, 2.2, 3);
        FillShaded(cr, look.mSkin, EdgeOf(look.mSkin), kHeadY - 1, kHeadY + 5, 0.9);
    }
}

} // namespace

void DrawFigure(cairo_t* cr, const FigureLook& look, const FigurePose& pose, double x, double y,
                double w, double h)
{
    // The smaller ratio keeps the proportions and fits both ways. A 64x200 box gives a scale of 1
    // and starts the grid 72 units down, so the figure stands on the bottom edge, centred across.
    const double scale = std::min(w / 64.0, h / 128.0);
    cairo_save(cr);
    cairo_translate(cr, x + (w - 64 * scale) / 2, y + h - 128 * scale);
    cairo_scale(cr, scale, scale);
    // The shadow on the floor.
    EllipsePath(cr, 32, 123, 17, 3.5);
    SetColour(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    if (pose.mMirrored) {
        // The move and the flip together send x to 64 - x, which keeps the figure within its grid.
        cairo_translate(cr, 64, 0);
        cairo_scale(cr, -1, 1);
    }
    // Comes after the shadow, so that the shadow stays on the floor while the figure rises.
    cairo_translate(cr, 0, -pose.mBob);
    DrawLegs(cr, look, pose);
    cairo_save(cr);
    // The upper body turns about the hips, where the legs begin, so the feet do not slide. A sway
    // of 5 is 0.1 radians, just under 6 degrees.
    cairo_translate(cr, 32, 86);
    cairo_rotate(cr, pose.mSway * 0.02);
    cairo_translate(cr, -32, -86);
    // Seen from behind, hands that carry something are on the far side of the body, which
    // therefore has to cover them. In the other cases the arms come last and may pass in front of
    // the face.
    const bool armsBehind = pose.mFacing == Facing::Back && pose.mHands == Hands::Carrying;
    if (armsBehind)
        DrawArms(cr, look, pose);
    DrawBody(cr, look, pose);
    DrawHairBehind(cr, look, pose);
    DrawHead(cr, look, pose);
    DrawFace(cr, look, pose);
    DrawHairOver(cr, look, pose);
    if (!armsBehind)
        DrawArms(cr, look, pose);
    cairo_restore(cr);
    cairo_restore(cr);
}

} // namespace ArtGen
