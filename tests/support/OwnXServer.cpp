/*
 * Starts a private Xvfb for a test, with openbox on it when asked, and lets the test look at the
 * screen and drive it. The constructor tries display numbers until a server it started is up, and
 * only then sets mDisplayName, which the later calls use to open a short connection of their own
 * or to set DISPLAY for a child. A start that fails leaves its reason in mError, so IsReady is to
 * be asked before anything else.
 */
#include "tests/support/OwnXServer.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/XScreenshot.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace TestSupport {

namespace {

// Bounds for a hang, not speed targets.
constexpr int kStartBoundMs = 20000;

// Whether an X server answers on `name`.
bool Answers(const std::string& name)
{
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

// The process whose X server holds display `number`'s lock file (its pid as text); 0 for none.
int LockHolder(int number)
{
    // Reading into an int skips the blanks that pad the pid. A missing file leaves 0, which
    // matches no running child.
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    int pid = 0;
    lock >> pid;
    return pid;
}

// Ends a child with SIGTERM, so that an X server removes its lock and socket.
void Stop(std::unique_ptr<RunningChild>& child)
{
    if (child == nullptr || !child->IsStarted())
        return;
    kill(child->GetPid(), SIGTERM);
    // The child gets up to 5 s to clean up before its object goes.
    child->Wait(5000);
    child.reset();
}

} // namespace

// Xvfb takes a display's lock file or ends at once ("Server is already active"), as xvfb-run
// relies on: the first number whose lock our server holds, once it answers, is ours.
OwnXServer::OwnXServer(int width, int height, bool withWindowManager)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Starting from the pid spreads test programs that run side by side over 200 to 699: pid 12345
    // gives 545, and the tries go up to 564.
    const int first = 200 + static_cast<int>(getpid() % 500);
    for (int number = first; number < first + 20 && mDisplayName.empty(); ++number) {
        const std::string name = ":" + std::to_string(number);
        // env replaces itself with Xvfb, so the child's pid is the server's own and can be
        // compared with the one in the lock file.
        mServer = std::make_unique<RunningChild>(
            "/usr/bin/env",
            std::vector<std::string>{"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"},
            std::vector<std::string>{}, "/");
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartBoundMs);
        while (std::chrono::steady_clock::now() < deadline) {
            // A number already taken shows up here, and the next one is tried without waiting out
            // the bound.
            if (mServer->ReadOutput(50).find("Fatal server error") != std::string::npos)
                break;
            // Both tests are needed: the lock may be held before connections are accepted, and an
            // answer alone could come from someone else's server on that number.
            if (LockHolder(number) == mServer->GetPid() && Answers(name)) {
                mDisplayName = name;
                break;
            }
        }
        if (mDisplayName.empty())
            Stop(mServer);
    }
    if (mDisplayName.empty()) {
        mError = "no X server could be started";
        return;
    }
    if (!withWindowManager)
        return;
    mWindowManager =
        std::make_unique<RunningChild>("/usr/bin/env", std::vector<std::string>{"openbox"},
                                       std::vector<std::string>{"DISPLAY=" + mDisplayName}, "/");
    // The server keeps running in this case and the display name stays set, but IsReady is false.
    if (!WaitForWindowManager(kStartBoundMs))
        mError = "openbox did not start: " + mWindowManager->ReadOutput();
}

OwnXServer::~OwnXServer()
{
    // The window manager is a client of the server, so it goes first, while its connection still
    // stands.
    Stop(mWindowManager);
    Stop(mServer);
}

// A window manager that follows the desktop rules names its check window on the root.
bool OwnXServer::WaitForWindowManager(int timeoutMs) const
{
    Display* display = XOpenDisplay(mDisplayName.c_str());
    if (display == nullptr)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!found && std::chrono::steady_clock::now() < deadline) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        // Success alone proves nothing, because a property that is not there also returns it, with
        // a count of 0; one window id must have come back.
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &value) == Success &&
            count == 1)
            found = true;
        // Xlib allocates the value anew on each call, so it is freed in every round.
        if (value != nullptr)
            XFree(value);
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return found;
}

std::unique_ptr<Kite::MemoryImage> OwnXServer::Capture(int x, int y, int width, int height) const
{
    Display* display = XOpenDisplay(mDisplayName.c_str());
    if (display == nullptr)
        return nullptr;
    std::unique_ptr<Kite::MemoryImage> image =
        CaptureXDrawable(display, DefaultRootWindow(display), x, y, width, height);
    XCloseDisplay(display);
    return image;
}

bool OwnXServer::WindowArea(unsigned long window, int& x, int& y, int& width, int& height) const
{
    Display* display = XOpenDisplay(mDisplayName.c_str());
    if (display == nullptr)
        return false;
    XWindowAttributes attributes{};
    Window child = 0;
    // The position in the attributes is relative to the parent, which is the frame once a window
    // manager has decorated the window. Translating the window's own 0, 0 to the root gives the
    // place on the screen.
    const bool found =
        XGetWindowAttributes(display, window, &attributes) != 0 &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
    XCloseDisplay(display);
    return found;
}

bool OwnXServer::Xdotool(const std::vector<std::string>& arguments, std::string* output) const
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ChildResult result =
        RunChild("/usr/bin/env", command, {"DISPLAY=" + mDisplayName}, "/", 20000);
    // Handed over before success is judged, so the caller can also show what a failed command
    // printed.
    if (output != nullptr)
        *output = result.mOutput;
    return result.mFinished && result.mExitCode == 0;
}

} // namespace TestSupport
