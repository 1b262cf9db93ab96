#pragma once

#include "framework/graphics/Rect.h"

#include <string>

namespace Kite {

class Image;

// One side of the cross-fade between two layers' title and back panels: what the panel shows
// and how far its half-second fade has come.
struct PanelAppear
{
    static constexpr int kEntering = 0;
    static constexpr int kLeaving = 1;
    static constexpr int kFinished = 2;

    // One 10 ms update of the fade.
    void Advance();
    bool IsFinished() const { return state == kFinished; }
    // 0 to 255: rising while entering, falling while leaving.
    int Alpha() const;

    float duration = 0.5f;
    float elapsed = 0.0f;
    int state = kEntering;
    Image* titleImage = nullptr; // the image manager's
    int titleX = 0;
    int titleY = 0;
    std::string titleText;
    Image* backImage = nullptr; // the image manager's
    Rect backRect;
};

} // namespace Kite
