/*
 * Updates and draws an outfit of up to four image parts, any of which may be null, with the mirror
 * drawn last inside its own rectangle.
 */
#include "game/screens/ClosetOutfit.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/toolkit/ImageObject.h"

namespace Kite {

void ClosetOutfit::Update(const Rect& viewport)
{
    for (Dulcetta3HelperLib::ImageObject* part : {hands, cloth, hairs, mirror})
        if (part != nullptr)
            part->Update(viewport);
}

void ClosetOutfit::Draw(Graphics* g)
{
    for (Dulcetta3HelperLib::ImageObject* part : {hands, cloth, hairs})
        if (part != nullptr)
            part->Draw(g);
    if (mirror == nullptr)
        return;
    g->IntersectClip(kMirrorX, kMirrorY, kMirrorWidth, kMirrorHeight);
    mirror->Draw(g);
    const Image* target = g->mDestImage;
    // Widens the clip to the whole target again; with no target it becomes empty.
    g->SetClipRect(0, 0, target != nullptr ? target->GetWidth() : 0,
                   target != nullptr ? target->GetHeight() : 0);
}

} // namespace Kite
