#pragma once

namespace Platform {

// The mouse position in the main window's client coordinates, written by the event pump on
// the main thread and read by the cursor thread; both halves change together.
void SetMousePosition(int x, int y);
void GetMousePosition(int& x, int& y);

} // namespace Platform
