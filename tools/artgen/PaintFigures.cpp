// The people: the customers of every kind in each of their states, the heroine in each outfit,
// walking, standing and carrying, her shoes, and her larger portraits.
#include "tools/artgen/Figure.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// CustomerLook picks from this table and the two below with the literal moduli 5, 6 and 6, so a
// change in a table's length must be matched there.
const Rgba kSkins[] = {{0.98, 0.84, 0.72, 1},
                       {0.92, 0.74, 0.58, 1},
                       {0.76, 0.55, 0.40, 1},
                       {0.55, 0.38, 0.27, 1},
                       {0.99, 0.88, 0.80, 1}};
const Rgba kHairs[] = {{0.35, 0.22, 0.13, 1}, {0.85, 0.68, 0.35, 1}, {0.15, 0.12, 0.12, 1},
                       {0.75, 0.75, 0.78, 1}, {0.70, 0.32, 0.15, 1}, {0.50, 0.32, 0.22, 1}};
const HairStyle kStyles[] = {HairStyle::Pigtails, HairStyle::Short, HairStyle::Bun,
                             HairStyle::Cap,      HairStyle::Curly, HairStyle::Ponytail};

// A customer kind's own look, from its name: the clothes in the list's fill colour.
FigureLook CustomerLook(const std::string& name, const Rgba& clothes)
{
    // The hash is read as a number with mixed bases: each divisor is the product of the choices
    // before it (5, then 30, 180, 360, 1080, 4320), so one trait doesn't dictate the next. A hash
    // of 1234 gives skin 4, hair 246 % 6 = 0 and style 41 % 6 = 5, a ponytail. Changing one
    // modulus means changing the later divisors too, which reshuffles the existing looks.
    const uint32_t hash = NameHash(name);
    FigureLook look;
    look.mSkin = kSkins[hash % 5];
    look.mHair = kHairs[(hash / 5) % 6];
    look.mStyle = kStyles[(hash / 30) % 6];
    look.mClothes = clothes;
    look.mTrim = Darker(clothes, 0.35);
    look.mLegs = (hash / 180) % 2 ? Rgba{0.30, 0.33, 0.45, 1} : Darker(clothes, 0.45);
    // Pigtails and ponytails force a dress; the other styles get one when their hash digit is 0,
    // one value in three. This must be settled before the moustache, which is given only to
    // figures without a dress.
    look.mDress = look.mStyle == HairStyle::Pigtails || look.mStyle == HairStyle::Ponytail ||
                  (hash / 360) % 3 == 0;
    look.mGlasses = look.mStyle == HairStyle::Bun || (hash / 1080) % 4 == 0;
    look.mMoustache = !look.mDress && (hash / 4320) % 2 == 0;
    look.mBow = look.mStyle == HairStyle::Pigtails;
    return look;
}

void DrawMenuCard(cairo_t* cr, const Cell& cell, double scale)
{
    const double x = cell.mWidth / 2 - 10 * scale;
    // Props are laid out in a box 64 by 128 units that stands on the cell's bottom edge, so height
    // minus 128 * scale is the top of that box. In a 64 by 160 cell the scale is 1, the box starts
    // at 32 and the card at 88.
    const double y = cell.mHeight - 128 * scale + 56 * scale;
    RoundedRect(cr, x, y, 20 * scale, 14 * scale, 1.5 * scale);
    FillShaded(cr, {0.99, 0.96, 0.86, 1}, {0.55, 0.35, 0.2, 1}, y, y + 14 * scale, 1);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x + 3 * scale, y + (3 + i * 3.5) * scale, 14 * scale, 1 * scale);
        SetColour(cr, {0.6, 0.4, 0.3, 0.8});
        cairo_fill(cr);
    }
}

void DrawFork(cairo_t* cr, const Cell& cell, double scale, double phase)
{
    // With y growing downwards, a positive offset lowers the slice. It shows only while phase is
    // under 0.5, so it dips from 44 units to 48 at phase 0.25 and then comes back up.
    const double lift = std::sin(2 * kPi * phase) * 4;
    const double x = cell.mWidth / 2 + 4 * scale;
    const double y = cell.mHeight - 128 * scale + (44 + lift) * scale;
    // A slice of cake on the fork, gone in the later frames.
    if (phase < 0.5) {
        cairo_move_to(cr, x, y - 4 * scale);
        cairo_line_to(cr, x + 7 * scale, y - 1 * scale);
        cairo_line_to(cr, x, y + 2 * scale);
        cairo_close_path(cr);
        FillShaded(cr, {0.96, 0.78, 0.55, 1}, {0.5, 0.3, 0.15, 1}, y - 4 * scale, y + 2 * scale,
                   0.8);
    }
}

void DrawCup(cairo_t* cr, const Cell& cell, double scale, double phase)
{
    const double x = cell.mWidth / 2 + 2 * scale;
    // Half a sine wave, so the cup makes one trip in the strip: up 3 units at the middle frame and
    // down again, without dipping below its start.
    const double y = cell.mHeight - 128 * scale + (46 - 3 * std::sin(kPi * phase)) * scale;
    RoundedRect(cr, x, y, 8 * scale, 9 * scale, 1.5 * scale);
    FillShaded(cr, {0.98, 0.98, 1, 1}, {0.3, 0.35, 0.5, 1}, y, y + 9 * scale, 1);
    // Steam.
    cairo_move_to(cr, x + 4 * scale, y - 1 * scale);
    cairo_curve_to(cr, x + 1 * scale, y - 4 * scale, x + 7 * scale, y - 6 * scale, x + 4 * scale,
                   y - 9 * scale);
    Outline(cr, {1, 1, 1, 0.7}, 1);
}

// Little hearts or steam puffs over the head, rising through the strip.
void DrawMoodMarks(cairo_t* cr, const Cell& cell, double scale, bool happy, double phase)
{
    const double rise = phase * 8 * scale;
    const double x = cell.mWidth / 2 + 12 * scale;
    const double y = cell.mHeight - 128 * scale + 10 * scale - rise;
    // Marks that have risen too near the top edge are left out altogether, the red cross included.
    // In a 32 by 64 cell the scale is 0.5 and y is 5 - 4 * phase, so they vanish once phase passes
    // 0.75.
    if (y < 2)
        return;
    if (happy) {
        HeartPath(cr, x, y, 9 * scale, 8 * scale);
        FillShaded(cr, {0.93, 0.25, 0.42, 1}, {0.5, 0.1, 0.2, 1}, y, y + 8 * scale, 0.8);
    } else {
        for (int i = 0; i < 3; ++i) {
            EllipsePath(cr, x + i * 3 * scale, y + 4 * scale - i * 2 * scale, 3 * scale,
                        2.4 * scale);
            FillShaded(cr, {0.96, 0.96, 0.98, 0.95}, {0.5, 0.5, 0.55, 1}, y - 2 * scale,
                       y + 6 * scale, 0.8);
        }
        SetColour(cr, {0.85, 0.12, 0.12, 1});
        cairo_set_line_width(cr, 1.5 * scale);
        // The cross sits on the other side of the head from the puffs, but takes its height from
        // the same y, so both rise together.
        const double ax = cell.mWidth / 2 - 14 * scale;
        const double ay = y + 6 * scale;
        cairo_move_to(cr, ax - 3 * scale, ay);
        cairo_line_to(cr, ax + 3 * scale, ay + 3 * scale);
        cairo_move_to(cr, ax + 3 * scale, ay);
        cairo_line_to(cr, ax - 3 * scale, ay + 3 * scale);
        cairo_stroke(cr);
    }
}

void DrawSparkles(cairo_t* cr, const Cell& cell, double scale, double phase)
{
    for (int i = 0; i < 3; ++i) {
        // The stars stay a third of a turn apart, and phase carries them through one full turn, so
        // the end of the strip leads back to its start. Their orbit is 22 units wide and 20 high
        // either side of a point 40 units down.
        const double angle = 2 * kPi * (phase + i / 3.0);
        const double x = cell.mWidth / 2 + std::cos(angle) * 22 * scale;
        const double y = cell.mHeight - 128 * scale + (40 + std::sin(angle) * 20) * scale;
        StarPath(cr, x, y, 4 * scale, 1.5 * scale, 4, angle);
        FillShaded(cr, {1, 0.9, 0.3, 1}, {0.7, 0.5, 0.1, 1}, y - 4 * scale, y + 4 * scale, 0.6);
    }
}

} // namespace

// The picture's file name chooses the state and its folder the customer kind. The state sets the
// pose, the figure is drawn, and a prop or mark matching the state goes on top. A state not named
// here is taken as the kind's own behaviour and gets raised hands and sparkles.
void PaintCustomer(cairo_t* cr, const Picture& picture, const Cell& cell)
{
    const std::string state = picture.Stem();
    const double phase = cell.Phase();
    const double s = std::sin(2 * kPi * phase);
    const bool away = state.rfind("away_", 0) == 0;
    // The walking-out pictures hash their own name instead of the folder, so their look doesn't
    // depend on a customer kind. The other states hash the folder, which keeps one kind's skin,
    // hair and clothes the same across its strips.
    FigureLook look = CustomerLook(away ? state : picture.Folder(), FillOf(picture));
    FigurePose pose;
    pose.mStep = -1;
    if (away) {
        // Walking out, seen from behind: pleased or cross.
        pose.mFacing = Facing::Back;
        pose.mStep = 0.25;
        look.mClothes =
            state == "away_happy" ? Rgba{0.55, 0.78, 0.5, 1} : Rgba{0.85, 0.45, 0.42, 1};
        // The trim was derived from the fill colour inside CustomerLook, so it has to be worked
        // out again once the clothes change. The legs keep the colour chosen there.
        look.mTrim = Darker(look.mClothes, 0.35);
    } else if (state == "idle") {
        pose.mSway = s * 2;
        pose.mBob = std::fabs(s) * 0.6;
        // Eyes close on the last frame only; in a strip of a single frame that is also the first
        // one.
        pose.mBlink = cell.mIndex == cell.mCount - 1;
    } else if (state == "happy") {
        pose.mMood = Mood::Happy;
        pose.mHands = cell.mIndex % 2 ? Hands::Raised : Hands::Down;
        // The absolute value turns one sine cycle into two equal hops per strip, with no dip below
        // the standing height.
        pose.mBob = 3 * std::fabs(s);
    } else if (state == "upset") {
        pose.mMood = Mood::Upset;
        pose.mHands = Hands::Fists;
        pose.mSway = s * 3;
    } else if (state == "menu") {
        pose.mMood = Mood::Reading;
        pose.mHands = Hands::Reading;
        pose.mSway = s;
    } else if (state == "eating") {
        pose.mMood = Mood::Chewing;
        pose.mHands = Hands::Holding;
        pose.mMouthOpen = 0.5 + 0.5 * s;
    } else if (state == "drinking") {
        pose.mMood = Mood::Sipping;
        pose.mHands = Hands::Holding;
    } else {
        // A kind's own behaviour: excited, with sparkles round the head.
        pose.mMood = Mood::Happy;
        pose.mHands = Hands::Raised;
        pose.mBob = 2 * std::fabs(s);
    }
    DrawFigure(cr, look, pose, 0, 0, cell.mWidth, cell.mHeight);
    // The smaller ratio wins, so props keep their proportions in a cell of another shape: 96 by
    // 128 gives min(1.5, 1) = 1. They are drawn after the figure in order to lie over it.
    // "away_happy" and "idle" get none.
    const double scale = std::min(cell.mWidth / 64.0, cell.mHeight / 128.0);
    if (state == "menu")
        DrawMenuCard(cr, cell, scale);
    else if (state == "eating")
        DrawFork(cr, cell, scale, phase);
    else if (state == "drinking")
        DrawCup(cr, cell, scale, phase);
    else if (state == "happy" || state == "upset" || state == "away_angry")
        DrawMoodMarks(cr, cell, scale, state == "happy", phase);
    else if (!away && state != "idle")
        DrawSparkles(cr, cell, scale, phase);
}

// Only the dress varies between outfits. The legs repeat the skin colour, so a change to one needs
// the same change to the other.
FigureLook HeroineLook(const Rgba& dress)
{
    FigureLook look;
    look.mSkin = {0.98, 0.85, 0.74, 1};
    look.mHair = {0.48, 0.26, 0.14, 1};
    look.mStyle = HairStyle::Ponytail;
    look.mClothes = dress;
    look.mTrim = {1, 1, 1, 1}; // her apron's white sash
    look.mLegs = {0.98, 0.85, 0.74, 1};
    look.mDress = true;
    look.mBow = true;
    return look;
}

namespace {

// The facing of a strip named "walk_ne", "carry_s", "idle" ...; mirrored for the western ones.
void FacingFromName(const std::string& stem, FigurePose& pose)
{
    // Only the text after the last underscore counts, so "walk_ne" gives "ne". A stem without an
    // underscore, or with an ending not in the table, faces front and leaves the mirror flag as
    // the caller set it.
    const size_t underscore = stem.rfind('_');
    const std::string way = underscore == std::string::npos ? "" : stem.substr(underscore + 1);
    struct Way
    {
        const char* mName;
        Facing mFacing;
        bool mMirrored;
    };
    const Way ways[] = {{"e", Facing::Side, false},       {"w", Facing::Side, true},
                        {"n", Facing::Back, false},       {"s", Facing::Front, false},
                        {"ne", Facing::BackSide, false},  {"nw", Facing::BackSide, true},
                        {"se", Facing::FrontSide, false}, {"sw", Facing::FrontSide, true}};
    pose.mFacing = Facing::Front;
    for (const Way& w : ways)
        if (way == w.mName) {
            pose.mFacing = w.mFacing;
            pose.mMirrored = w.mMirrored;
        }
}

} // namespace

void PaintHeroine(cairo_t* cr, const Picture& picture, const Cell& cell)
{
    const std::string stem = picture.Stem();
    // Game strips and portraits share this painter; the path tells them apart. The three screens
    // excluded here take the portrait branch even when they lie under the same folder.
    const bool strip = picture.PathHas("/Tamsel/") && !picture.PathHas("TrophyRoom") &&
                       !picture.PathHas("MainMenu") && !picture.PathHas("MapScreen");
    FigureLook look = HeroineLook(FillOf(picture));
    FigurePose pose;
    pose.mStep = -1;
    const double phase = cell.Phase();
    if (strip) {
        look.mFeet = false; // her shoes are strips of their own
        FacingFromName(stem, pose);
        const bool idle = stem.find("idle") != std::string::npos;
        if (!idle) {
            pose.mStep = phase;
            pose.mBob = 1.5 * std::fabs(std::sin(2 * kPi * phase));
        } else {
            pose.mSway = std::sin(2 * kPi * phase) * 1.5;
            // The blink falls on the third frame, and only in idle strips whose name ends in 1.
            // The stem can't be empty here, since it contains "idle".
            pose.mBlink = stem.back() == '1' && cell.mIndex == 2;
        }
        // Tested apart from the idle check, so a stem that begins with "carry" and also contains
        // "idle" stands still with her hands full.
        if (stem.rfind("carry", 0) == 0)
            pose.mHands = Hands::Carrying;
    } else {
        // Her portraits: smiling at the viewer, each pose of a strip or set a little apart.
        const int number = std::atoi(stem.substr(stem.find_last_not_of("0123456789") + 1).c_str());
        pose.mMood = Mood::Happy;
        // The number is the run of digits at the end of the stem, or 0 without one. Adding the
        // frame index raises the hands on every third pose: frame 1 of an unnumbered strip, or
        // frame 0 of portrait 1.
        pose.mHands = (cell.mIndex + number) % 3 == 1 ? Hands::Raised : Hands::Down;
        pose.mBob = cell.mCount > 1 ? 4 * std::sin(kPi * phase) : 0;
    }
    DrawFigure(cr, look, pose, 0, 0, cell.mWidth, cell.mHeight);
}

void PaintShoes(cairo_t* cr, const Picture& picture, const Cell& cell)
{
    const Rgba colour = FillOf(picture);
    const bool walking = picture.Stem().find("walk") != std::string::npos;
    const double s = walking ? std::sin(2 * kPi * cell.Phase()) : 0;
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    for (int foot = 0; foot < 2; ++foot) {
        const double sign = foot == 0 ? -1 : 1;
        const double cx = w / 2 + sign * w * 0.18;
        // Clamping at zero keeps one shoe down while the other is up: the right-hand one lifts in
        // the first half of the cycle, the left-hand one in the second. At the full lift of 0.25 h
        // the shoe's top is at 0.62 - 0.3 - 0.25 = 0.07 h, still inside the cell.
        const double lift = std::max(0.0, sign * s) * h * 0.25;
        EllipsePath(cr, cx, h * 0.62 - lift, w * 0.17, h * 0.3);
        FillShaded(cr, colour, Darker(colour, 0.5), h * 0.3, h, 1);
        EllipsePath(cr, cx - w * 0.04, h * 0.5 - lift, w * 0.06, h * 0.1);
        SetColour(cr, {1, 1, 1, 0.45});
        cairo_fill(cr);
    }
}

} // namespace ArtGen
