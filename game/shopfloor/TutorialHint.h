#pragma once

#include <cstdint>
#include <string>

namespace Kite {

class Image;

// One hint box of the in-level tutorial: a picture, a text and an arrow, each with its place.
// The pictures are the image cache's.
struct TutorialHint
{
    uint8_t id = 0;
    Image* picture = nullptr; // not owned
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::string text;
    int textX = 0;
    int textY = 0;
    int textW = 0;
    int textH = 0;
    Image* arrowPicture = nullptr; // not owned
    int arrowX = 0;
    int arrowY = 0;
    uint8_t arrowDirection = 0;
};

} // namespace Kite
