#include "game/app/HSDB.h"

namespace Kite {

bool HSDB::LoadCertificates(const char* path, bool replace)
{
    (void)path;
    (void)replace;
    return false;
}

} // namespace Kite
