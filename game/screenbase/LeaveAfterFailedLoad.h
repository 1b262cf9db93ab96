#pragma once

namespace Kite {

class Screen;

// A screen whose resources did not load has nothing to show and may offer no way out: once
// the screen manager's load has run, it starts its fade-out of `style` towards `nextScreen`,
// as its own way back would, unless a fade-out is already running.
void LeaveAfterFailedLoad(Screen& screen, int style, int nextScreen);

} // namespace Kite
