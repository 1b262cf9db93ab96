#include "platform/process/Process.h"

#include <cstdio>

int main()
{
    std::printf("Dulcetta 3 %s: a cake-shop game. The game itself is still being built; this "
                "program only reports its version for now.\n",
                Platform::ProductVersion().c_str());
    return 0;
}
