#pragma once

#include "game/toolkit/ImageObjectStatic.h"

namespace Kite {

// A power-up indicator of charges: an icon with up to four marks on one canvas, the icon and
// as many marks drawn as charges are held, grey without any.
class ProgressPoints : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    static constexpr int kMaxLevel = 4;

    // The per-update step the owner calls in place of the image object's update.
    virtual void Step(const Rect& viewport);
    // Back to idle.
    virtual void Reset();
    using ImageObjectStatic::Reset;

    // `n` charges, limited to 0 to 4, composed at once on request.
    void SetPoints(int n, bool composeNow);

    int mPartsShown = 0; // the canvas parts the next composing draws: the icon, then the marks
    int mLevel = 0;      // charges held
};

} // namespace Kite
