#include "game/screens/LoadingAnimation.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace Kite {

LoadingAnimation::LoadingAnimation()
{
    TakeSnapshot();
    MarkDirty();
}

LoadingAnimation::~LoadingAnimation() = default;

void LoadingAnimation::PreloadImages() {}

void LoadingAnimation::Update()
{
    // Not a transition's stepping: the snapshot stays until the manager removes the widget.
    Widget::Update();
}

void LoadingAnimation::Draw(Graphics* g)
{
    if (mSnapshot)
        g->DrawImage(mSnapshot.get(), 0, 0);
}

void LoadingAnimation::Dismiss() {}

} // namespace Kite
