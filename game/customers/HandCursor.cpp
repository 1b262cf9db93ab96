/*
 * Sets the application's cursor kind and refreshes it; without an application, nothing happens.
 */
#include "game/customers/HandCursor.h"

#include "framework/app/KiteAppBase.h"

namespace Kite {

void ShowHandCursor()
{
    if (!gApplication)
        return;
    gApplication->mCursorKind = 1;
    gApplication->UpdateCursor();
}

} // namespace Kite
