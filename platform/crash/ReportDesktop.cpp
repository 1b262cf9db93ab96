/*
 * Starts and stops SDL's video subsystem for the report process; closing does nothing when video
 * is not up.
 */
#include "platform/crash/ReportDesktop.h"

#include "platform/process/LibraryStartAllocations.h"
#include <SDL.h>

namespace Platform {

bool OpenReportDesktop()
{
    const LibraryStartAllocations libraryStart;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void CloseReportDesktop()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace Platform
