#pragma once

// For the row kernels, after <hwy/highway.h>: true in the passes of Highway's foreach_target
// that compile for a vector unit. The baseline target (scalar, or its 128-bit emulation) is
// the plain path, every pixel through its formula. The macro reads HWY_TARGET where it is
// used, so one definition serves every pass.
#define KITE_VECTOR_LANES (HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128)
