#pragma once

#include <string>

namespace Kite {

// One picture of an animated object, as an animation description file gives it: the image,
// its cell grid and offset, the frame list, the timing, the path, the forced draw layer and
// the sound that goes with it. Every field starts at the value a picture has when the file
// does not set it.
struct CustomerStatus
{
    std::string id;
    int cols = 1;
    int rows = 1;
    int xdec = 0;
    int ydec = 0;
    std::string img;
    // Image flags: 1 fewer texture pieces, 2 pieces of 64 x 64, 4 A4R4G4B4, 8 A8R8G8B8.
    int attribute = 0;
    float scale = 1.0f;
    // The frame list as text: cell numbers in showing order.
    std::string frames;
    int framestart = 0;
    int frameend = 0;
    // Frames per second.
    int time = 0;
    // Seconds between playbacks; -1 plays once.
    int pause = 0;
    // Drawn also while waiting between playbacks.
    bool pause_draw = true;
    // Path points as text, each an x,y pair in parentheses.
    std::string points;
    // One movement step: its duration in milliseconds and its length in pixels.
    int moveTime = 0;
    int moveStep = 0;
    // The draw layer forced on the picture; -1 none.
    int force_layer = -1;
    // The sound alias played with the picture.
    std::string soundId;
};

} // namespace Kite
