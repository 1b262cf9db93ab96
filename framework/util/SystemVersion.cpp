/*
 * Each test asks Platform on its first call only and answers later calls from a function-local
 * static.
 */
#include "framework/util/SystemVersion.h"

#include "platform/process/Process.h"

namespace Kite {

bool IsWindows9x()
{
    static const bool answer = Platform::IsLegacyWindows9x();
    return answer;
}

bool IsWindowsVistaOrLater()
{
    static const bool answer = Platform::IsVistaOrLater();
    return answer;
}

} // namespace Kite
