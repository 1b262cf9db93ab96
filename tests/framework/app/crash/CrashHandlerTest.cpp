/*
 * Runs a helper program that crashes in a chosen way and checks what it leaves behind, then tests
 * the report's building blocks in process. The child tests go through RunCrashChild, which passes
 * on a fault name, extra environment settings and a fresh folder. The exit code and printed text
 * come back in ChildResult, while the report and the demo are read from that folder. The upload
 * tests add a loopback server with scripted replies and look at the requests it received. The
 * remaining tests call CrashHandler's static functions with fixed input, so no process has to die
 * for them.
 */
#include "framework/app/CrashHandler.h"
#include "framework/app/DemoRecordKind.h"
#include "framework/app/KiteAppBase.h"
#include "platform/crash/CrashCapture.h"
#include "platform/crash/SafeText.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using Kite::CrashHandler;
using TestSupport::ChildResult;
using TestSupport::TempFolder;

namespace {

const std::string kChild = std::string(DULCETTA3_TEST_PROGRAMS) + "/crash_child";
constexpr int kChildTimeoutMs = 30000;

// Extra settings go after the common ones, each as a whole NAME=value string. The folder belongs
// to the caller and has to live until the report in it has been read.
ChildResult RunCrashChild(const TempFolder& folder, const std::string& fault,
                          std::vector<std::string> environment = {})
{
    std::vector<std::string> env = TestSupport::CrashChildEnvironment();
    env.insert(env.end(), environment.begin(), environment.end());
    return TestSupport::RunChild(kChild, {fault}, env, folder.Path(), kChildTimeoutMs);
}

// The string starts out empty and no read error is passed on, so callers test for an empty report
// instead.
std::string ReadReport(const TempFolder& folder)
{
    std::string report;
    Platform::ReadWholeFile(folder.File("crash.txt"), report);
    return report;
}

// Matches at the very beginning or just after a CR LF, so "CS:" in the middle of a line doesn't
// count. A `start` that ends in CR LF pins the whole line: "Version: 1.2.3\r\n" rejects "Version:
// 1.2.34".
bool HasLineStartingWith(const std::string& report, const std::string& start)
{
    return report.compare(0, start.size(), start) == 0 ||
           report.find("\r\n" + start) != std::string::npos;
}

struct FaultCase
{
    const char* mFault;
    const char* mExceptionLine; // its start
    const char* mFunction;      // named in the stack
    // 128 plus the signal number, the way a shell reports a process killed by a signal.
    int mExitCode;
};

class CrashChild : public testing::TestWithParam<FaultCase>
{
};

TEST_P(CrashChild, LeavesAReadableReport)
{
    const FaultCase& c = GetParam();
    TempFolder folder;
    const ChildResult result = RunCrashChild(folder, c.mFault);
    // Checked first because a child that ran out of time has no exit code worth comparing.
    ASSERT_TRUE(result.mFinished) << result.mOutput;
    EXPECT_EQ(result.mExitCode, c.mExitCode) << result.mOutput;

    const std::string report = ReadReport(folder);
    ASSERT_FALSE(report.empty()) << result.mOutput;
    // CR LF lines, then the one line feed that ends the file.
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.substr(report.size() - 3), "\r\n\n");
    for (size_t at = report.find('\n'); at + 1 < report.size(); at = report.find('\n', at + 1))
        EXPECT_EQ(report[at - 1], '\r') << "bare line feed at " << at;

    // rfind with position 0 can match at the start alone, which makes it a "starts with" test. The
    // same idiom is used for requests and other texts below.
    EXPECT_EQ(report.rfind(c.mExceptionLine, 0), 0u) << report;
    EXPECT_TRUE(HasLineStartingWith(report, "Module: crash_child\r\n")) << report;
    EXPECT_TRUE(HasLineStartingWith(report, "Logical Address: ")) << report;
    // Searched for anywhere in the report, as the depth of the function in the stack isn't fixed.
    EXPECT_NE(report.find(c.mFunction), std::string::npos) << report;
    // Entries ending in CR LF fix the whole line; the others leave a value open that differs
    // between runs. The seconds of "Time Loaded" are open too, and the 30 second limit on the
    // child keeps hours and minutes at zero.
    for (const char* line : {"RAX:", "RIP:", "CS:", "Flags:", "System Ver: ", "DDraw Ver: ",
                             "DSound Ver: ", "Product: CrashChild\r\n", "Version: 1.2.3\r\n",
                             "Time Loaded: 00:00:", "Fullscreen: No\r\n", "Primary ThreadId: "})
        EXPECT_TRUE(HasLineStartingWith(report, line)) << line << "\n" << report;

    // Without an upload server only "Close Now" is offered and nothing is sent.
    EXPECT_NE(result.mOutput.find("\"Fatal Error!\" offers: Close Now\n"), std::string::npos)
        << result.mOutput;
    EXPECT_EQ(result.mOutput.find("Sending the crash report"), std::string::npos);
}

// "null" and "overflow-thread" both die by SIGSEGV, so the exception line is what tells them
// apart. An uncaught C++ exception ends in abort through std::terminate, hence SIGABRT for the two
// throwing cases. The expected lines stop before the address, which is not predictable.
INSTANTIATE_TEST_SUITE_P(
    Faults, CrashChild,
    testing::Values(FaultCase{"null", "Exception: Access Violation (code 0xc0000005) at address ",
                              "CrashChildNullWrite", 128 + SIGSEGV},
                    FaultCase{"divide",
                              "Exception: Integer Divide by Zero (code 0xc0000094) at address ",
                              "CrashChildDivide", 128 + SIGFPE},
                    FaultCase{"overflow-thread",
                              "Exception: Stack Overflow (code 0xc00000fd) at address ",
                              "CrashChildRecurse", 128 + SIGSEGV},
                    FaultCase{"throw", "Unknown exception: (code 0xe06d7363) at address ",
                              "CrashChildThrow", 128 + SIGABRT},
                    FaultCase{"throw-thread", "Unknown exception: (code 0xe06d7363) at address ",
                              "CrashChildThrow", 128 + SIGABRT}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "overflow-thread"
        // becomes "overflow_thread". Two faults that differ just in '-' and '_' would collide.
        std::string name;
        for (const char* p = info.param.mFault; *p; ++p)
            name += *p == '-' ? '_' : *p;
        return name;
    });

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. A failure then shows the fault's name and not the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.mFault;
}

// Reads the demo of a crashed child back with a second application object. The check at the end
// accepts fewer than eight unread bits: position 37 of 40 passes, as 45 > 40, while position 32
// fails, as 40 > 40 is false.
TEST(CrashDemo, ARecordingDemoIsClosedAndWritten)
{
    TempFolder folder;
    const ChildResult result = RunCrashChild(folder, "demo-null");
    ASSERT_TRUE(result.mFinished) << result.mOutput;
    EXPECT_EQ(result.mExitCode, 128 + SIGSEGV);

    Kite::KiteAppBase reader;
    // The same version that the child's report shows, set before the file is read.
    reader.mProductVersion = "1.2.3";
    reader.mDemoFileName = folder.File("crash.dmo");
    std::string error;
    ASSERT_TRUE(reader.ReadDemoFile(error)) << error;
    reader.ReadDemoTimes();
    EXPECT_FALSE(reader.mDemoIsShort);
    EXPECT_EQ(reader.mDemoKind, Kite::DEMO_LOADING_COMPLETE);
    // Each call goes on to the next record in the buffer, so the checks have to keep the order of
    // the file.
    reader.ReadDemoTimes();
    EXPECT_FALSE(reader.mDemoIsShort);
    EXPECT_EQ(reader.mDemoKind, Kite::DEMO_IDLE);
    // Nothing but the padding of the last byte follows.
    EXPECT_GT(reader.mDemoBuffer.mReadBitPos + 8, reader.mDemoBuffer.mDataBitSize);
}

// A child with the loopback server as its upload server and `answers` scripted for its boxes.
// The report goes to the clipboard as the application's clipboard call would put it there:
// never during demo playback. The dummy video driver keeps a clipboard of its own.
TEST(CrashReport, GoesToTheClipboardExceptDuringDemoPlayback)
{
    const struct
    {
        const char* fault;
        bool onClipboard;
    } cases[] = {{"null", true}, {"playback-null", false}};
    for (const auto& c : cases) {
        // A new folder for each fault, so the second pass can't find the report of the first.
        TempFolder folder;
        const ChildResult result = RunCrashChild(folder, c.fault, {"SDL_VIDEODRIVER=dummy"});
        ASSERT_TRUE(result.mFinished) << result.mOutput;
        EXPECT_EQ(result.mExitCode, 128 + SIGSEGV) << c.fault;
        EXPECT_FALSE(ReadReport(folder).empty()) << c.fault;
        EXPECT_EQ(result.mOutput.find("The crash report is on the clipboard") != std::string::npos,
                  c.onClipboard)
            << c.fault << "\n"
            << result.mOutput;
    }
}

// The folder ends with this call, so callers can judge just the printed text and what the server
// received. `answers` is a comma-separated list of button labels, used up in the order in which
// the boxes appear.
ChildResult RunUploadingChild(const TestSupport::LoopbackServer& server, const std::string& fault,
                              const std::string& answers)
{
    TempFolder folder;
    return RunCrashChild(folder, fault,
                         {"DULCETTA3_TEST_SUBMIT_HOST=127.0.0.1:" + std::to_string(server.Port()),
                          "DULCETTA3_CRASH_ANSWERS=" + answers});
}

TEST(CrashUpload, SendReportAndContinuePostOneRequest)
{
    TestSupport::LoopbackServer server({TestSupport::ScriptedReply{
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, false, 0}});
    const ChildResult result = RunUploadingChild(server, "null", "Send Report,Continue");
    ASSERT_TRUE(result.mFinished) << result.mOutput;
    EXPECT_NE(result.mOutput.find("\"Fatal Error!\" offers: Send Report, Close Now"),
              std::string::npos)
        << result.mOutput;
    // The wait has to succeed before Requests()[0] is read, since indexing an empty list is
    // undefined.
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("POST /radiva_error.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
              std::string::npos);
    EXPECT_NE(request.find("name=\"prod\"\r\n\r\nCrashChild\r\n"), std::string::npos);
    EXPECT_NE(request.find("Exception: Access Violation"), std::string::npos);
    // The closing delimiter of a multipart body carries two extra dashes at its end. Finding it
    // last shows that the body arrived whole.
    const std::string end = "-----------------------------7d3e1f30eec--\r\n";
    ASSERT_GE(request.size(), end.size());
    EXPECT_EQ(request.substr(request.size() - end.size()), end);
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The 500 reply brings up the "Connection Failed" box, which the third answer, Retry, responds to.
// The second request has to equal the first byte for byte.
TEST(CrashUpload, AFailedUploadIsRetried)
{
    TestSupport::LoopbackServer server(
        {TestSupport::ScriptedReply{"HTTP/1.1 500 Oops\r\n\r\n", false, false, 0},
         TestSupport::ScriptedReply{"HTTP/1.1 200 OK\r\n\r\n", false, false, 0}});
    const ChildResult result = RunUploadingChild(server, "divide", "Send Report,Continue,Retry");
    ASSERT_TRUE(result.mFinished) << result.mOutput;
    ASSERT_TRUE(server.WaitForRequests(2, 5000)) << result.mOutput;
    EXPECT_EQ(server.Requests()[0], server.Requests()[1]);
    EXPECT_NE(result.mOutput.find("\"Connection Failed\" offers: Retry, Cancel"),
              std::string::npos);
}

TEST(CrashUpload, RequestMatchesTheFixture)
{
    std::string expected;
    ASSERT_TRUE(Platform::ReadWholeFile(
        std::string(DULCETTA3_TEST_FIXTURES) + "/crash_upload_request.bin", expected));
    // Host, port and texts are fixed, so the bytes can be compared with a stored request; a wanted
    // change of format needs a new fixture. The explicit length 5 keeps the demo bytes after the
    // embedded zero, where a plain C string would stop after "DMO".
    const std::string request = CrashHandler::BuildUploadRequest(
        {{"extra", "value"}}, "Dulcetta 3", "3.0.0", "", "Exception at 0002:000012F2",
        "Report\r\nline", true, std::string("DMO\0\x01", 5), "127.0.0.1:8080");
    EXPECT_EQ(request, expected);
}

struct MapCase
{
    const char* mReport;
    const char* mExpected;
};

TEST(CrashReport, MapFileNamesAddresses)
{
    const std::string map = std::string(DULCETTA3_TEST_FIXTURES) + "/crash/linker.map";
    const MapCase cases[] = {
        {"at 0001:0002A3B0 end", "at Foo+0x1C\r\n    bar line 12 +0x4 end"},
        // The rows of 79 and 81 characters add no lines.
        {"0001:0002A3A2", "Foo+0xE"},
        {"0001:0002A394", "Foo"},
        {"0001:0002A3C0", "_Bar\r\n    bar line 14 +0x0"},
        {"0002:00000010", "_Data"},
        {"0002:00000020", "0002:00000020"}, // above the last symbol of the map
        {"0001:00030000", "_Bar+0x5C40"},   // past the section's last symbol
        {"0001:00000010", "0001:00000010"}, // below the first
        {"0003:00000010", "0003:00000010"}, // a section of its own
        {"zz01:0002A3B0", "zz01:0002A3B0"},
    };
    for (const MapCase& c : cases) {
        std::string report = c.mReport;
        CrashHandler::ApplyMapFile(report, map);
        EXPECT_EQ(report, c.mExpected) << c.mReport;
    }
    // With a map that doesn't exist the report stays as it was.
    std::string report = "0001:0002A3B0";
    CrashHandler::ApplyMapFile(report, map + ".missing");
    EXPECT_EQ(report, "0001:0002A3B0");
}

TEST(CrashReport, MapFileCannotGrowTheReportWithoutEnd)
{
    TempFolder folder;
    // A symbol whose name is its own address.
    ASSERT_TRUE(Platform::WriteFileAtomically(
        folder.File("loop.map"),
        " 0001:00000000       0001:00000000x0001:00000000 00000000 f a\n"));
    // Putting in the symbol brings the same address back, so replacing until none is left would
    // never finish. The call has to return, and with less than 4 MiB of text.
    std::string report = "0001:00000000";
    CrashHandler::ApplyMapFile(report, folder.File("loop.map"));
    EXPECT_LT(report.size(), 4u * 1024 * 1024);
}

TEST(CrashReport, HexStringToInt)
{
    const struct
    {
        const char* mText;
        bool mValid;
        uint32_t mValue;
    } cases[] = {
        {"00zz", false, 0}, {"", true, 0}, {"aBc1", true, 0xABC1}, {"0002A3B0", true, 0x2A3B0}};
    for (const auto& c : cases) {
        // No row expects 7, so a function that left the output alone would fail. "00zz" shows that
        // a rejected text sets it to 0.
        uint32_t value = 7;
        EXPECT_EQ(CrashHandler::HexStringToInt(c.mText, value), c.mValid) << c.mText;
        EXPECT_EQ(value, c.mValue) << c.mText;
    }
}

TEST(CrashReport, CrashInfoShowsTheTimeLoaded)
{
    Kite::KiteAppBase application;
    application.mProductName = "Cakes";
    application.mProductVersion = "3.0";
    application.mWindowed = false;
    application.mStartTick = 1000;
    char storage[512];
    Platform::SafeText text(storage, sizeof storage);
    // The tick minus mStartTick is 3,725,999 ms. Whole seconds are cut off, not rounded, giving
    // 3725 s = 1 h 2 min 5 s.
    CrashHandler::AppendCrashInfo(application, 1000 + (3600 + 2 * 60 + 5) * 1000 + 999, text);
    // Built from pointer and length, so the test doesn't depend on a terminating zero.
    const std::string lines(text.Text(), text.Length());
    EXPECT_EQ(lines.rfind("Product: Cakes\r\nVersion: 3.0\r\nTime Loaded: 01:02:05\r\n"
                          "Fullscreen: Yes\r\nPrimary ThreadId: ",
                          0),
              0u)
        << lines;
}

// The two flags take precedence over the signal: SIGSEGV turns into 0xC00000FD with
// mStackOverflow, and SIGABRT into 0xE06D7363 with mCppException. For SIGFPE the signal code picks
// the kind of arithmetic error.
TEST(CrashReport, ExceptionCodesAndNames)
{
    const struct
    {
        int mSignal;
        int mCode;
        bool mOverflow;
        bool mCpp;
        uint32_t mExpected;
    } cases[] = {
        {SIGSEGV, 0, false, false, 0xC0000005},
        {SIGBUS, 0, false, false, 0xC0000005},
        {SIGSEGV, 0, true, false, 0xC00000FD},
        {SIGILL, 0, false, false, 0xC000001D},
        {SIGFPE, FPE_INTDIV, false, false, 0xC0000094},
        {SIGFPE, FPE_INTOVF, false, false, 0xC0000095},
        {SIGFPE, FPE_FLTDIV, false, false, 0xC000008E},
        {SIGFPE, FPE_FLTOVF, false, false, 0xC0000091},
        {SIGFPE, FPE_FLTUND, false, false, 0xC0000093},
        {SIGFPE, FPE_FLTRES, false, false, 0xC000008F},
        {SIGFPE, FPE_FLTINV, false, false, 0xC0000090},
        {SIGTRAP, 0, false, false, 0x80000003},
        {SIGABRT, 0, false, true, 0xE06D7363},
        {SIGABRT, 0, false, false, 0xE0000006},
    };
    for (const auto& c : cases) {
        Platform::CrashRecord record;
        record.mSignal = c.mSignal;
        record.mSignalCode = c.mCode;
        record.mStackOverflow = c.mOverflow;
        record.mCppException = c.mCpp;
        EXPECT_EQ(CrashHandler::GetExceptionCode(record), c.mExpected) << c.mSignal;
    }
    EXPECT_STREQ(CrashHandler::GetExceptionName(0xC0000005), "Access Violation");
    EXPECT_STREQ(CrashHandler::GetExceptionName(0x00000000), "Wait 0");
    // A code without a name gives a null pointer, so callers have to test for it before printing.
    EXPECT_EQ(CrashHandler::GetExceptionName(0xE06D7363), nullptr);
    // Both kinds of slash separate folders, and the last one of either kind counts.
    EXPECT_EQ(CrashHandler::GetFileNamePart("/a/b\\c.exe"), "c.exe");
    EXPECT_EQ(CrashHandler::GetFileNamePart("plain"), "plain");
}

} // namespace
