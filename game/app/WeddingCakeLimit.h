#pragma once

namespace Kite {

// The most wedding-cake designs a profile keeps: the creator's save dialog and the e-card
// screen have five slots.
constexpr int kMaxWeddingCakes = 5;

} // namespace Kite
