#pragma once

#include "framework/graphics/Color.h"
#include "framework/widgets/Dialog.h"

#include <string>

namespace Kite {

class Graphics;
class Image;

// A framework dialog drawn with a stretched eight-piece frame around a filled centre. With any
// piece missing it draws itself as the framework dialog does.
class StretchDialog : public Dialog
{
public:
    StretchDialog(int id, bool modal, const std::string& header, const std::string& lines,
                  const std::string& footer);
    ~StretchDialog() override;

    // The pieces are not owned.
    virtual void SetFrame(Image* leftTop, Image* centerTop, Image* rightTop, Image* leftBottom,
                          Image* centerBottom, Image* rightBottom, Image* leftEdge,
                          Image* rightEdge, int r, int g, int b, int a);
    virtual void DrawFrame(Graphics* g);

    void Draw(Graphics* g) override;

    // Whether all eight pieces are set.
    bool HasFrame() const;

    Image* mLeftTop = nullptr;
    Image* mCenterTop = nullptr;
    Image* mRightTop = nullptr;
    Image* mLeftBottom = nullptr;
    Image* mCenterBottom = nullptr;
    Image* mRightBottom = nullptr;
    Image* mLeftEdge = nullptr;
    Image* mRightEdge = nullptr;
    Color mCenterColor{0, 0, 0, 255};
};

} // namespace Kite
