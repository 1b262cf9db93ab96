#pragma once

namespace Kite {

// Operating-system family tests; answered once and remembered.
bool IsWindows9x();
bool IsWindowsVistaOrLater();

} // namespace Kite
