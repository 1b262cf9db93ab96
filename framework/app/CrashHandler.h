#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform {
struct CrashRecord;
class SafeText;
} // namespace Platform

namespace Kite {

class HTTPTransfer;
class KiteAppBase;

// Catches every fault no one else takes, on any thread, in two stages. In the faulting process
// (async-signal-safe work only) it composes the report, writes "crash.txt", saves a demo that
// is being recorded and starts a fresh copy of the program in report mode. The report process
// names the stack's functions, applies a map file, rewrites "crash.txt", puts the report on the
// clipboard, shows the error windows and, where an upload server is set, posts the report.
class CrashHandler
{
public:
    // The command-line word that starts the program in report mode.
    static constexpr const char* kReportModeSwitch = "--dulcetta3-crash-report";

    // On the first line of main: installs the handler in a normal run; in report mode runs the
    // report and returns true with the exit status in `status` (main then returns it).
    static bool StartProcess(int argc, char** argv, int& status);
    // Installs the handler (StartProcess does this in a normal run).
    static void Install();

    // The application object whose fields and lines the report uses; set by its constructor.
    static void SetApplication(KiteAppBase* application);
    // Reads the upload settings and fields from the application, once after its Init.
    static void GatherUploadSettings();

    // Report text pieces, usable apart from a crash.
    static const char* GetExceptionName(uint32_t code);
    static uint32_t GetExceptionCode(const Platform::CrashRecord& record);
    static std::string GetFileNamePart(const std::string& path);
    static bool HexStringToInt(const std::string& text, uint32_t& value);
    // Replaces section:offset texts in `report` by names and lines from the first "*.map" file
    // of the current folder, when there is one.
    static void ApplyMapFile(std::string& report);
    static void ApplyMapFile(std::string& report, const std::string& mapFile);
    static void WriteCrashFile(const std::string& report);
    // The framework's crash lines of `application` at tick `now` (product, version, time
    // loaded, full screen, main thread), composed without allocating.
    static void AppendCrashInfo(const KiteAppBase& application, uint32_t now,
                                Platform::SafeText& text);
    // The upload request exactly as it goes out.
    static std::string
    BuildUploadRequest(const std::map<std::string, std::string>& fields,
                       const std::string& productName, const std::string& productVersion,
                       const std::string& userText, const std::string& errorTitle,
                       const std::string& errorText, bool hasUploadFile,
                       const std::string& fileBytes, const std::string& submitHost);

    static std::string mErrorTitle;
    static std::string mErrorText;
    static std::string mUserText;
    static std::string mUploadFileName;
    static bool mHasUploadFile;
    static std::string mSubmitHost;
    static std::wstring mCrashMessage;
    static std::wstring mSubmitMessage;
    static std::wstring mSubmitErrorMessage;

    // What a faulting process hands to its report process.
    struct ReportSettings;

private:
    static void HandleCrash(const Platform::CrashRecord& record);
    static int RunReportProcess(int argc, char** argv);
    static std::string ImageHelpStackWalk(const std::vector<std::string>& frames);
    static void ShowErrorWindow(ReportSettings& settings);
    static bool ShowSubmitInfoWindow(ReportSettings& settings);
    static void ShowProgressWindow(ReportSettings& settings);
    static void SubmitReportThread(const ReportSettings& settings);

    static KiteAppBase* mApplication;
};

} // namespace Kite
