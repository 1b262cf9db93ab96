/*
 * Asks the kernel (uname) and the SDL library loaded at run time for their versions and returns
 * each as text; when uname fails, the system text is empty.
 */
#include "platform/crash/SystemDescription.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace Platform {

std::string SystemVersionText()
{
    utsname name{};
    if (::uname(&name) != 0)
        return std::string();
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string MediaLibraryVersion()
{
    SDL_version linked{};
    SDL_GetVersion(&linked);
    return std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
           std::to_string(linked.patch);
}

} // namespace Platform
