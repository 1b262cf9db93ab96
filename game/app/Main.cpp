#include "framework/app/CrashHandler.h"
#include "platform/process/Process.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // First of all: either this is the report of a crashed run, or the handler is installed.
    int status = 0;
    if (Kite::CrashHandler::StartProcess(argc, argv, status))
        return status;

    std::printf("Dulcetta 3 %s: a cake-shop game. The game itself is still being built; this "
                "program only reports its version for now.\n",
                Platform::ProductVersion().c_str());
    return 0;
}
