#pragma once

#include "tests/support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {
class MemoryImage;
}

namespace TestSupport {

// An X server of the test's own (Xvfb on a free display, 24 bits), optionally with a
// real window manager (openbox) on it, for what a bare Xvfb cannot show: a window manager
// grants full screen, decorates windows and turns Alt+F4 into a close request. Both end with
// the object.
class OwnXServer
{
public:
    OwnXServer(int width, int height, bool withWindowManager);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Whether the server (and the window manager, when asked for) runs; else why not.
    bool IsReady() const { return mError.empty(); }
    const std::string& Error() const { return mError; }
    // ":N", for DISPLAY.
    const std::string& DisplayName() const { return mDisplayName; }

    // The screen's pixels in the rectangle, as opaque ARGB; null when it cannot be read.
    std::unique_ptr<Kite::MemoryImage> Capture(int x, int y, int width, int height) const;
    // The client area of the X window `window` on the screen; false when there is no such
    // window.
    bool WindowArea(unsigned long window, int& x, int& y, int& width, int& height) const;
    // Runs xdotool with `arguments` on this server, its output into `output`; false when it
    // failed.
    bool Xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr) const;

private:
    bool WaitForWindowManager(int timeoutMs) const;

    std::unique_ptr<RunningChild> mServer;
    std::unique_ptr<RunningChild> mWindowManager;
    std::string mDisplayName;
    std::string mError;
};

} // namespace TestSupport
