#pragma once

#include <string>
#include <vector>

namespace Kite {

// The parts of one upgrade step of an equipment template, as the templates file writes them.
// Positions are relative to the machine. A value the file does not give keeps the default
// written here.

// A button of a machine and the treat it makes.
struct EqButtonTemplate
{
    int id = 0;
    // The catalogue index of the treat (cake, frosting, decoration, drink or cookie, by the
    // machine's kind), or a special treat id that the level maps to a cake.
    int treatid = 0;
    int x = 0;
    int y = 0;
    // Read only for the buttons an upgrade step writes itself.
    std::string image;
    std::string image_hl;
    // The animation the machine plays while it makes this button's treat, with its offset and
    // the frames it loops over.
    std::string workAnimation;
    int dx_animation = 0;
    int dy_animation = 0;
    int loopStart = -1;
    int loopEnd = -1;
    int frameRate = 20;
};

// A work-progress bar.
struct EqStatusbarTemplate
{
    int id = 0;
    std::string image;
    int x = 0;
    int y = 0;
};

// Where one treat stands on the machine, and the scale it is drawn at there.
struct EqTreatPlace
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
};

// A reserved point of a step: kept with the step, read by nothing else.
struct EqReserved
{
    int id = 0;
    int x = 0;
    int y = 0;
};

// One picture of a door, offset from the door's position.
struct DoorSegment
{
    int dx = 0;
    int dy = 0;
    std::string image;
};

struct DoorTemplate
{
    int x = 0;
    int y = 0;
    std::vector<DoorSegment> segments;
};

// A still picture mounted on the machine.
struct DecorationTemplate
{
    int x = 0;
    int y = 0;
    std::string image;
};

// The animation a machine plays when a cake burns in it.
struct FireTemplate
{
    int dx = 0;
    int dy = 0;
    std::string image;
};

// The shadow and the prototype picture are drawn only by the shop's previews of a machine.
struct EqShadow
{
    std::string image;
    int dx = 0;
    int dy = 0;
};

struct EqPrototype
{
    int dx = 0;
    int dy = 0;
    std::string image;
};

} // namespace Kite
