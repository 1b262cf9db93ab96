#pragma once

namespace Platform {

// SIGTERM and SIGINT (a desktop logout, a service manager, Ctrl+C in a terminal) ask the
// program to end. Their handler only sets a flag; the event pump reads it on the main thread
// and turns it into the session's end, so that the program shuts down between two updates,
// never in the middle of one (a save being written completes first).
//
// Installs the handlers and keeps SDL from installing its own (which would turn the signals
// into a window close, and so into the quit confirmation). Called before SDL starts.
void HandleTerminationSignals();

// Whether a termination signal has come and not yet been taken.
bool TerminationRequested();
// Takes the request: true once for each time a signal came since the last take.
bool TakeTerminationRequest();

} // namespace Platform
