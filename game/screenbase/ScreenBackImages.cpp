// A screen's background list, read from the "BackImages" list of a screen file.
#include "game/screenbase/Screen.h"

#include "game/app/BackImageDesc.h"

namespace Kite {

bool Screen::LoadBackImages(Screen* screen, std::string fileName)
{
    if (screen == nullptr)
        return false;
    screen->mBackImages.clear();
    return ReadBackImages(fileName, true, screen->mBackImages);
}

} // namespace Kite
