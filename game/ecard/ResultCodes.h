#pragma once

#include "platform/display/DirectDrawResults.h"

namespace Kite {

// The results of the e-card client and its web method, in the manner of COM results: 0 for
// success, negative for a failure.
using Platform::E_FAIL;
using Platform::HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

} // namespace Kite
