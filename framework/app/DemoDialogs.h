#pragma once

namespace Kite {

class KiteAppBase;

// The two dialogs of demo playback, shown through the platform's prompt.

// Lists the markers after the current update with the demo time left at each; choosing one
// fast-forwards to it. 1 when a marker was chosen, 0 when the list was closed.
int ShowMarkerListDialog(KiteAppBase& app);

// Asks for a time before the end of the demo (h:m:s, m:s or s) and fast-forwards to it. The
// text typed is kept in the "DemoJumpTime" setting for the next time. 1 after Ok, 2 after
// Cancel.
int ShowJumpToTimeDialog(KiteAppBase& app);

// The update a time before the end of a demo stands for: demo length - (s + 1) x 1000 / frame
// time, with s the fields of `text` (separated by ':') taken as h:m:s, m:s or s.
int JumpTargetForText(const char* text, int demoLength, int frameTime);

} // namespace Kite
