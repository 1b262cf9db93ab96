// A program that faults on purpose, for the crash-report tests: its first argument names the
// fault. It makes an application object first, so that the report carries the application's
// lines; DULCETTA3_TEST_SUBMIT_HOST sets the upload server.
#include "framework/app/CrashHandler.h"
#include "framework/app/DemoRecordKind.h"
#include "framework/app/KiteAppBase.h"
#include "platform/threads/ThreadStart.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

// The faulting functions have external linkage and stay out of line, so that the report can
// name them.
extern "C++" {
__attribute__((noinline, no_sanitize("null"))) void CrashChildNullWrite(volatile int* target)
{
    *target = 1;
}

__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int CrashChildDivide(int divisor)
{
    volatile int d = divisor;
    return 100 / d;
}

__attribute__((noinline)) int CrashChildRecurse(int depth, volatile bool* goOn)
{
    volatile char room[512];
    room[0] = static_cast<char>(depth);
    if (!*goOn)
        return room[0];
    return CrashChildRecurse(depth + 1, goOn) + room[0];
}

__attribute__((noinline)) void CrashChildThrow()
{
    throw std::runtime_error("nobody catches this");
}
}

int main(int argc, char** argv)
{
    int status = 0;
    if (Kite::CrashHandler::StartProcess(argc, argv, status))
        return status;
    if (argc < 2)
        return 2;

    Kite::KiteAppBase application;
    application.mProductName = "CrashChild";
    application.mProductVersion = "1.2.3";
    application.mWindowed = true;
    if (const char* host = std::getenv("DULCETTA3_TEST_SUBMIT_HOST"))
        Kite::CrashHandler::mSubmitHost = host;
    Kite::CrashHandler::GatherUploadSettings();

    std::string fault = argv[1];
    if (fault == "demo-null") {
        // A demo is being recorded: the handler closes and writes it.
        application.mRecordingDemo = true;
        application.mDemoFileName = "crash.dmo";
        application.WriteDemoRecordHeader(false, Kite::DEMO_LOADING_COMPLETE);
        application.ReserveDemoCrashRoom();
        fault = "null";
    } else if (fault == "playback-null") {
        // A demo plays back: the report stays off the clipboard.
        application.mPlayingDemo = true;
        fault = "null";
    }
    if (fault == "null")
        CrashChildNullWrite(nullptr);
    else if (fault == "divide")
        return CrashChildDivide(0);
    else if (fault == "overflow-thread")
        Platform::StartThread([] {
            volatile bool goOn = true;
            CrashChildRecurse(0, &goOn);
        }).join();
    else if (fault == "throw")
        CrashChildThrow();
    else if (fault == "throw-thread")
        Platform::StartThread([] { CrashChildThrow(); }).join();
    return 3;
}
