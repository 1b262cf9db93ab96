/*
 * Turns what a faulting process left behind into the finished report and takes the user through
 * sending it. Control passes from the command line to the rewritten crash.txt and the clipboard,
 * then through the error box and the submit box to a loop that waits for the upload. The upload
 * runs on a thread of its own and shares one HTTPTransfer with that loop. The thread also reads
 * CrashHandler's static texts, so these have to be set before it starts and left alone while it
 * runs.
 */
#include "framework/app/CrashHandler.h"

#include "framework/app/HTTPTransfer.h"
#include "framework/util/StringUtils.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clock/Clock.h"
#include "platform/crash/ModuleTable.h"
#include "platform/crash/ReportDesktop.h"
#include "platform/crash/SymbolLookup.h"
#include "platform/dialogs/ChoiceBox.h"
#include "platform/files/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/threads/ThreadStart.h"

#include <cstdlib>
#include <memory>
#include <sstream>

namespace Kite {

// What the faulting process handed to the report process, read from its command line.
struct CrashHandler::ReportSettings
{
    std::string mReportPath;
    std::string mTitle;
    std::string mDemoPath;
    int mSignal = 0;
    bool mApplicationAtCrash = false;
    // The report goes to the clipboard: an application was set and played no demo.
    bool mSetClipboard = false;
    // Byte range of the plain stack list in the report, end not included; it holds until text
    // before or inside it changes length.
    size_t mStackStart = 0;
    size_t mStackEnd = 0;
    std::vector<std::string> mFrames;
    std::string mProductName;
    std::string mProductVersion;
    std::string mAttachment;
    std::map<std::string, std::string> mFields;
    // Answers scripted for the boxes (tests); empty: the boxes ask, or take their defaults.
    std::vector<std::string> mAnswers;
};

HTTPTransfer& CrashUploadTransfer();

namespace {

constexpr int kProgressTickMs = 20;
constexpr uint32_t kUploadGiveUpMs = 60000;

std::string Narrow(const std::wstring& text)
{
    return WideToNarrow(text);
}

// The label of the button chosen: the next scripted answer when it names one of the buttons,
// else what the box (or its default) answers.
std::string Ask(CrashHandler::ReportSettings& settings, const std::string& title,
                const std::string& text, const std::vector<std::string>& labels,
                const std::string& defaultLabel)
{
    std::string offered;
    for (const std::string& label : labels)
        offered += (offered.empty() ? "" : ", ") + label;
    Platform::DebugOutput("Crash report box \"" + title + "\" offers: " + offered);
    if (!settings.mAnswers.empty()) {
        const std::string scripted = settings.mAnswers.front();
        // Used up even if it names none of the buttons, so that later answers stay matched to
        // later boxes.
        settings.mAnswers.erase(settings.mAnswers.begin());
        for (const std::string& label : labels) {
            if (label == scripted) {
                Platform::DebugOutput("Message box \"" + title + "\" answered " + label);
                return label;
            }
        }
    }
    int defaultIndex = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == defaultLabel)
            defaultIndex = static_cast<int>(i);
    }
    const int chosen = Platform::ShowChoiceBox(title, text, labels, defaultIndex);
    // A negative or too large index counts as the default label.
    return chosen >= 0 && chosen < static_cast<int>(labels.size()) ? labels[chosen] : defaultLabel;
}

std::vector<std::string> SplitAnswers(const char* text)
{
    std::vector<std::string> answers;
    if (text == nullptr)
        return answers;
    std::stringstream in(text);
    std::string answer;
    // "Retry,,Cancel" gives three answers; the empty one names no button, so that question goes to
    // the box itself.
    while (std::getline(in, answer, ','))
        answers.push_back(answer);
    return answers;
}

} // namespace

bool CrashHandler::StartProcess(int argc, char** argv, int& status)
{
    // Report mode returns before Install, so a fault while reporting does not start another report
    // process.
    if (argc >= 2 && std::string(argv[1]) == kReportModeSwitch) {
        status = RunReportProcess(argc, argv);
        return true;
    }
    Install();
    return false;
}

namespace {

size_t ReadSize(const char* text)
{
    // A negative number would turn into a huge size_t, so it becomes 0.
    return static_cast<size_t>(std::max(0, ReadLeadingInt(text)));
}

bool ReadSettings(int argc, char** argv, CrashHandler::ReportSettings& settings)
{
    int n = 2;
    // Missing entries at the end read as empty texts, which is what a fault before
    // GatherUploadSettings leaves.
    auto next = [&]() -> std::string { return n < argc ? argv[n++] : std::string(); };
    // Program, switch and the nine values up to the frame count: HandleCrash writes at least these
    // 11. The check also covers the two direct uses of argv below.
    if (argc < 11)
        return false;
    settings.mReportPath = next();
    settings.mTitle = next();
    settings.mDemoPath = next();
    settings.mSignal = ReadLeadingInt(next());
    settings.mApplicationAtCrash = next() == "1";
    settings.mSetClipboard = next() == "1";
    settings.mStackStart = ReadSize(argv[n++]);
    settings.mStackEnd = ReadSize(argv[n++]);
    const int frames = ReadLeadingInt(next());
    for (int i = 0; i < frames && n < argc; ++i)
        settings.mFrames.push_back(next());
    CrashHandler::mSubmitHost = next();
    settings.mProductName = next();
    settings.mProductVersion = next();
    settings.mAttachment = next();
    const int fields = ReadLeadingInt(next());
    // HandleCrash may have cut the list at its limit, so the loop stops at the last whole pair
    // whatever the count says.
    for (int i = 0; i < fields && n + 1 < argc; ++i) {
        // Taken in a statement of its own: within one assignment the right side may be evaluated
        // first, which would swap name and value.
        const std::string name = next();
        settings.mFields[name] = next();
    }
    settings.mAnswers = SplitAnswers(std::getenv("DULCETTA3_CRASH_ANSWERS"));
    return true;
}

} // namespace

std::string CrashHandler::ImageHelpStackWalk(const std::vector<std::string>& frames)
{
    // Modules may load at other addresses in this process than in the faulting one. So the raw
    // code address is printed but not looked up; the address to look up is rebuilt from module
    // path, segment and offset.
    auto modules = std::make_unique<Platform::ModuleTable>();
    modules->Capture();
    std::string text;
    for (const std::string& frame : frames) {
        std::istringstream in(frame);
        unsigned long long pc = 0, address = 0, params[4] = {}, offset = 0;
        int segment = 0;
        in >> std::hex >> pc >> address >> params[0] >> params[1] >> params[2] >> params[3];
        in >> std::dec >> segment >> std::hex >> offset;
        std::string path;
        std::getline(in >> std::ws, path);
        if (!in && path.empty() && segment == 0)
            continue;
        const int module = modules->FindByPath(path.c_str());
        // Stays 0 when the module is not found in this process; the frame then gets its plain
        // segment:offset form, which ApplyMapFile can still resolve.
        const uintptr_t here = module < 0 ? 0 : modules->SegmentAddress(module, segment, offset);
        std::string name;
        uint64_t displacement = 0;
        if (here != 0 && Platform::FindSymbol(here, name, displacement)) {
            text += FormatString("%016llX %016llX %s+%llX\r\n", address, pc, name.c_str(),
                                 static_cast<unsigned long long>(displacement));
        } else {
            text += FormatString("%016llX %016llX %04X:%08llX %s\r\n", address, pc, segment, offset,
                                 GetFileNamePart(path).c_str());
        }
        text += FormatString("Params: %016llX %016llX %016llX %016llX\r\n\r\n", params[0],
                             params[1], params[2], params[3]);
    }
    return text;
}

int CrashHandler::RunReportProcess(int argc, char** argv)
{
    ReportSettings settings;
    if (!ReadSettings(argc, argv, settings))
        return 128 + 6;
    std::string report;
    Platform::ReadWholeFile(settings.mReportPath, report);
    if (!report.empty() && report.back() == '\n')
        report.pop_back();
    const std::string stack = ImageHelpStackWalk(settings.mFrames);
    // A range outside the report would make replace throw; the plain stack then stays, as it does
    // when no frame could be read. This has to come before ApplyMapFile, which changes lengths and
    // so shifts the range.
    if (!stack.empty() && settings.mStackStart <= settings.mStackEnd &&
        settings.mStackEnd <= report.size())
        report.replace(settings.mStackStart, settings.mStackEnd - settings.mStackStart, stack);
    ApplyMapFile(report);
    WriteCrashFile(report);

    const bool desktop = Platform::OpenReportDesktop();
    if (desktop && settings.mSetClipboard && Platform::GetClipboard().SetText(report))
        Platform::DebugOutput("The crash report is on the clipboard");

    mErrorTitle = settings.mTitle;
    mErrorText = report;
    mUploadFileName = settings.mDemoPath;
    mHasUploadFile = !settings.mDemoPath.empty();
    // One file goes out with the report, and the application's attachment wins over the demo.
    if (!settings.mAttachment.empty()) {
        mUploadFileName = settings.mAttachment;
        mHasUploadFile = true;
    }
    ShowErrorWindow(settings);
    if (desktop)
        Platform::CloseReportDesktop();
    // 128 plus the signal number, as shells report it: signal 11 gives 139.
    return 128 + settings.mSignal;
}

void CrashHandler::ShowErrorWindow(ReportSettings& settings)
{
    std::vector<std::string> buttons;
    // Sending needs a host and an application that was set at the crash; otherwise closing is the
    // one choice.
    if (!mSubmitHost.empty() && settings.mApplicationAtCrash)
        buttons.push_back("Send Report");
    buttons.push_back("Close Now");
    const std::string text = Narrow(mCrashMessage) + "\n\n" + mErrorText;
    if (Ask(settings, "Fatal Error!", text, buttons, "Close Now") == "Send Report")
        ShowSubmitInfoWindow(settings);
}

bool CrashHandler::ShowSubmitInfoWindow(ReportSettings& settings)
{
    // A box has no text field: the comment stays empty.
    if (Ask(settings, "Error Details", Narrow(mSubmitMessage), {"Continue", "Abort"}, "Abort") !=
        "Continue")
        return false;
    mUserText.clear();
    ShowProgressWindow(settings);
    return true;
}

void CrashHandler::ShowProgressWindow(ReportSettings& settings)
{
    HTTPTransfer& transfer = CrashUploadTransfer();
    Platform::Clock& clock = Platform::GetClock();
    // The thread holds `settings` by reference, so it has to be joined before this function
    // returns.
    std::thread submitter = Platform::StartThread([&settings] { SubmitReportThread(settings); });
    const uint32_t start = clock.TickMs();
    uint32_t lastSecond = start;
    int seconds = 0;
    bool gaveUp = false;
    for (;;) {
        clock.SleepMs(kProgressTickMs);
        const uint32_t now = clock.TickMs();
        if (Platform::TickDifference(now, lastSecond) >= 1000) {
            lastSecond = now;
            ++seconds;
            std::string dots = "Please Wait";
            // The row of dots starts again after ten counted seconds: a count of 13 shows three.
            for (int i = 0; i < seconds % 10; ++i)
                dots += " .";
            Platform::DebugOutput(dots);
        }
        if (!gaveUp && Platform::TickDifference(now, start) >= kUploadGiveUpMs) {
            // As the Abort button would: the worker stops with "aborted".
            gaveUp = true;
            transfer.mExiting = true;
            transfer.mAborted = true;
        }
        transfer.UpdateStatus();
        // Read once, so that the tests below judge the same value. Not started counts as running,
        // since the new thread may not have reached SendRequest yet.
        const int result = transfer.mResult;
        if (result == HTTPTransfer::RESULT_NOT_STARTED || result == HTTPTransfer::RESULT_RUNNING)
            continue;
        // Joined before a retry can assign to `submitter`: assigning over a joinable std::thread
        // ends the program.
        if (submitter.joinable())
            submitter.join();
        if (result == HTTPTransfer::RESULT_DONE || result == HTTPTransfer::RESULT_ABORTED)
            break;
        transfer.Abort();
        if (Ask(settings, "Connection Failed", Narrow(mSubmitErrorMessage), {"Retry", "Cancel"},
                "Cancel") != "Retry")
            break;
        submitter = Platform::StartThread([&settings] { SubmitReportThread(settings); });
    }
    if (submitter.joinable())
        submitter.join();
}

void CrashHandler::SubmitReportThread(const ReportSettings& settings)
{
    std::string fileBytes;
    // Read on this thread, and again for a retry, so that a large file does not hold up the
    // progress loop.
    if (mHasUploadFile)
        Platform::ReadWholeFile(mUploadFileName, fileBytes);
    const std::string request = BuildUploadRequest(
        settings.mFields, settings.mProductName, settings.mProductVersion, mUserText, mErrorTitle,
        mErrorText, mHasUploadFile, fileBytes, mSubmitHost);
    Platform::DebugOutput("Sending the crash report to " + mSubmitHost);
    CrashUploadTransfer().SendRequest(mSubmitHost, request);
}

} // namespace Kite
