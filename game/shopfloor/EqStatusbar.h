#pragma once

#include "game/toolkit/ImageObjectSingle.h"

namespace Kite {

class Equipment;

// A machine's progress bar: one cel of a strip of rows, the first for a finished work, later
// ones for less progress. Only the strip is drawn, relative to the machine's position.
class EqStatusbar : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    explicit EqStatusbar(Equipment* owner);

    using ImageObjectSingle::SetRect;
    void Draw(Graphics* g) override;

    // The size becomes the image's.
    virtual void SetSizeFromImage();
    void SetRect(int x, int y, int width, int height) override;
    virtual void SetOffset(int x, int y);
    virtual void SetImage(Image* image);
    virtual void SetPercent(float percent);

    Equipment* owner;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Image* image = nullptr;
    float percent = 0;
};

} // namespace Kite
