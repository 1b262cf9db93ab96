#pragma once

namespace Platform {

// The desktop connection of the report process, which owns the clipboard text while its
// boxes are open (on X11 the text lives only as long as its owner). False without a desktop.
bool OpenReportDesktop();
void CloseReportDesktop();

} // namespace Platform
