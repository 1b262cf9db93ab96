#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Kite {

class ButtonListener;
class Graphics;
class Image;

// A dialog's button: a push button that can also draw its face from a component image as a
// stretchable 3 x 3 box, whole or from the state's cel rectangle.
class DialogButton : public ButtonWidget
{
public:
    DialogButton(int id, ButtonListener* listener);

    void Draw(Graphics* g) override;

    Image* mComponentImage = nullptr; // not owned
    int mTranslateX = 1;              // how far face and label move while pressed
    int mTranslateY = 1;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;

private:
    void DrawFace(Graphics* g, bool down);
};

} // namespace Kite
