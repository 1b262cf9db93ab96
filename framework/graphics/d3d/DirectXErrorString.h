#pragma once

#include <cstdint>
#include <string>

namespace Kite {

// The symbolic name of a display, 3D or sound result code ("DDERR_SURFACELOST"); any code
// without a name, success codes included, as lowercase hexadecimal without prefix ("ff").
std::string GetDirectXErrorString(int32_t result);

} // namespace Kite
