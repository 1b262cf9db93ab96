/*
 * Composes a crash report inside the faulting process and hands it to a second run of the same
 * program. Install reads the needed texts before any fault and publishes them as one set;
 * GatherUploadSettings publishes an extended copy once the application is ready, and does nothing
 * before Install. At a fault, HandleCrash takes the current set, fills static buffers, writes
 * crash.txt and builds an argument list that points into those buffers and into the set. The order
 * of that list is a contract with ReadSettings, which reads it back by position in the report
 * process.
 */
#include "framework/app/CrashHandler.h"

#include "framework/app/HTTPTransfer.h"
#include "framework/app/KiteAppBase.h"
#include "platform/crash/CrashCapture.h"
#include "platform/crash/SafeText.h"
#include "platform/crash/SystemDescription.h"
#include "platform/process/Process.h"
#include "platform/threads/ThreadStart.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace Kite {

std::string CrashHandler::mErrorTitle;
std::string CrashHandler::mErrorText;
std::string CrashHandler::mUserText;
std::string CrashHandler::mUploadFileName;
bool CrashHandler::mHasUploadFile = false;
std::string CrashHandler::mSubmitHost;
std::wstring CrashHandler::mCrashMessage = L"An unexpected error has occured!";
std::wstring CrashHandler::mSubmitMessage =
    L"Please help out by providing as much information as you can about this crash.";
std::wstring CrashHandler::mSubmitErrorMessage = L"Failed to connect to server.";
KiteAppBase* CrashHandler::mApplication = nullptr;

namespace {

// The one transfer the upload uses, made during static construction.
HTTPTransfer gUploadTransfer;

} // namespace

HTTPTransfer& CrashUploadTransfer()
{
    return gUploadTransfer;
}

namespace {

struct ExceptionName
{
    uint32_t mCode;
    const char* mName;
};

// Searched from the top by GetExceptionName, so the order of the entries carries no meaning. Code
// 0 has a name here, so it does not fall into the "Unknown exception" wording.
constexpr ExceptionName kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

// Everything the handler writes lives here: it may not allocate.
constexpr size_t kReportBytes = 64 * 1024;
constexpr size_t kFrameTextBytes = 768;
// The fixed part takes 11 entries, the frames up to kMaxFrames and the closing null 1, which
// leaves at least 260 for upload texts: 5 settings and then 127 whole name and value pairs.
// HandleCrash drops what does not fit.
constexpr int kMaxArguments = 16 + Platform::CrashRecord::kMaxFrames + 256;

char gReport[kReportBytes];
char gTitle[64];
char gSignalText[16];
char gStackStartText[24];
char gStackEndText[24];
char gFrameCountText[16];
// One buffer for each frame, because gArguments keeps pointers to these texts until the report
// process is started.
char gFrameTexts[Platform::CrashRecord::kMaxFrames][kFrameTextBytes];
char gDemoPath[1024];
const char* gArguments[kMaxArguments];

// Texts read once outside any fault, so that the handler only copies them.
struct PreparedTexts
{
    std::string mProgramPath;
    std::string mSystemLine;
    std::string mMediaVersion;
    // The thread that called Install; the report prints it as "Primary ThreadId".
    long mMainThreadId = 0;
    // The upload settings and fields, gathered after the application's Init.
    std::vector<std::string> mUpload;
    // The set this one replaced. It is kept for the rest of the run, since a fault on another
    // thread may still be reading it, and kept reachable, so that it is held, not lost.
    const PreparedTexts* mReplaced = nullptr;
};

std::atomic<const PreparedTexts*> gPrepared{nullptr};

// Takes ownership for the rest of the run. The link to the old set is made before the store, so a
// fault that sees the new pointer sees a finished set. Load and store are two steps, so calls must
// not overlap, or a set could drop out of the chain.
void Publish(std::unique_ptr<PreparedTexts> texts)
{
    texts->mReplaced = gPrepared.load();
    gPrepared.store(texts.release());
}

// The report line of a module: the file name after the last '/' or '\'.
const char* FileNamePart(const char* path)
{
    // The result points into `path`, so nothing is allocated. "/opt/game/libfoo.so" gives
    // "libfoo.so"; a path without a separator comes back whole, one that ends in a separator gives
    // an empty text.
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

// Four digits, a colon and eight digits is the shape that ReplaceAddresses looks for, as in
// 0001:00001234. Other widths here would leave the report without names from a map file.
void AppendLogicalAddress(Platform::SafeText& text, const Platform::ModuleAddress& where)
{
    text.Hex(static_cast<uint64_t>(where.mSegment), 4).Append(":").Hex(where.mOffset, 8);
}

const char* ModulePath(const Platform::ModuleAddress& where)
{
    return where.mModule < 0 ? "" : Platform::GetCrashModuleTable().Path(where.mModule);
}

// Writes the plain stack list. It is the fallback: the report process replaces it with its own
// list if it can read the frames.
void AppendStack(Platform::SafeText& text, const Platform::CrashRecord& record)
{
    const Platform::ModuleTable& modules = Platform::GetCrashModuleTable();
    for (int i = 0; i < record.mFrameCount; ++i) {
        const Platform::CrashFrame& frame = record.mFrames[i];
        const Platform::ModuleAddress where = modules.Find(frame.mPc);
        text.Hex(frame.mPc, 16).Append("  ").Hex(frame.mFrame, 16).Append("  ");
        AppendLogicalAddress(text, where);
        text.Append(" ").Append(FileNamePart(ModulePath(where))).Append("\r\n");
    }
}

void AppendRegisters(Platform::SafeText& text, const Platform::CrashRecord& r)
{
    text.Append("RAX:").Hex(r.mRax, 16).Append(" RBX:").Hex(r.mRbx, 16);
    text.Append(" RCX:").Hex(r.mRcx, 16).Append(" RDX:").Hex(r.mRdx, 16);
    text.Append(" RSI:").Hex(r.mRsi, 16).Append(" RDI:").Hex(r.mRdi, 16).Append("\r\n");
    text.Append("RIP:").Hex(r.mRip, 16).Append(" RSP:").Hex(r.mRsp, 16);
    text.Append("  RBP:").Hex(r.mRbp, 16).Append("\r\n");
    text.Append("CS:").Hex(r.mCs, 4).Append(" SS:").Hex(r.mSs, 4);
    text.Append(" FS:").Hex(r.mFs, 4).Append(" GS:").Hex(r.mGs, 4).Append("\r\n");
    text.Append("Flags:").Hex(r.mFlags, 8).Append("\r\n");
}

// One frame for the report process: code address, frame, the four words, then where it lies
// (segment, offset, module path).
const char* FrameArgument(int index, const Platform::CrashFrame& frame)
{
    Platform::SafeText text(gFrameTexts[index], kFrameTextBytes);
    text.Hex(frame.mPc).Append(" ").Hex(frame.mFrame);
    for (uintptr_t word : frame.mParams)
        text.Append(" ").Hex(word);
    const Platform::ModuleAddress where = Platform::GetCrashModuleTable().Find(frame.mPc);
    // The segment is decimal and the offset hexadecimal; ImageHelpStackWalk switches its stream in
    // the same order, so both sides must change together.
    text.Append(" ").Decimal(where.mSegment).Append(" ").Hex(where.mOffset);
    // The path comes last because it may contain spaces: the reader takes the rest of the line as
    // the path.
    text.Append(" ").Append(ModulePath(where));
    return gFrameTexts[index];
}

} // namespace

const char* CrashHandler::GetExceptionName(uint32_t code)
{
    for (const ExceptionName& entry : kExceptionNames) {
        if (entry.mCode == code)
            return entry.mName;
    }
    return nullptr;
}

uint32_t CrashHandler::GetExceptionCode(const Platform::CrashRecord& record)
{
    return Platform::ExceptionCodeFor(record);
}

std::string CrashHandler::GetFileNamePart(const std::string& path)
{
    return FileNamePart(path.c_str());
}

// Keeps the bare pointer. HandleCrash reads through it at any later fault, so the object has to
// live as long as it is set here.
void CrashHandler::SetApplication(KiteAppBase* application)
{
    mApplication = application;
}

void CrashHandler::Install()
{
    auto texts = std::make_unique<PreparedTexts>();
    texts->mProgramPath = Platform::ExecutablePath();
    texts->mSystemLine = "System Ver: " + Platform::SystemVersionText() + "\r\n";
    texts->mMediaVersion = Platform::MediaLibraryVersion();
    texts->mMainThreadId = Platform::CurrentThreadId();
    Publish(std::move(texts));
    // Comes after Publish, so that a fault right after this call already finds the program path.
    // mUpload is still empty then, and the report process offers no upload.
    Platform::InstallCrashCapture(&CrashHandler::HandleCrash);
}

void CrashHandler::GatherUploadSettings()
{
    const PreparedTexts* old = gPrepared.load();
    if (old == nullptr)
        return; // not installed: nothing to hand to a report process
    // The copy keeps the program path, system line and thread id that Install read; the published
    // set itself is const and left alone.
    auto texts = std::make_unique<PreparedTexts>(*old);
    std::map<std::string, std::string> fields;
    std::string attachment;
    std::string product;
    std::string version;
    if (mApplication != nullptr) {
        // The application builds its fields now, because filling a map allocates and HandleCrash
        // may not.
        mApplication->AddCrashReportFields(fields);
        attachment = mApplication->GetCrashAttachmentFile();
        product = mApplication->mProductName;
        version = mApplication->mProductVersion;
    }
    // ReadSettings takes these texts in this order after the frames. The count tells it how many
    // name and value pairs follow: two fields make 5 + 4 = 9 texts.
    texts->mUpload = {mSubmitHost, product, version, attachment, std::to_string(fields.size())};
    for (const auto& field : fields) {
        texts->mUpload.push_back(field.first);
        texts->mUpload.push_back(field.second);
    }
    Publish(std::move(texts));
}

void CrashHandler::AppendCrashInfo(const KiteAppBase& application, uint32_t now,
                                   Platform::SafeText& text)
{
    text.Append("Product: ").Append(application.mProductName.c_str()).Append("\r\n");
    text.Append("Version: ").Append(application.mProductVersion.c_str()).Append("\r\n");
    // Whole seconds since the start tick. A difference of 3,725,000 ms gives s = 3725 and m = 62,
    // printed as hour 1, minute 2, second 5; hours are not folded into days.
    const uint32_t s = (now - application.mStartTick) / 1000;
    const uint32_t m = s / 60;
    text.Append("Time Loaded: ").Decimal(m / 60, 2).Append(":").Decimal(m % 60, 2);
    text.Append(":").Decimal(s - 60 * m, 2).Append("\r\n");
    text.Append("Fullscreen: ").Append(application.mWindowed ? "No" : "Yes").Append("\r\n");
    // This may be called apart from a crash, so Install may not have run; the thread id is then 0.
    const PreparedTexts* prepared = gPrepared.load();
    text.Append("Primary ThreadId: ")
        .Hex(static_cast<uint64_t>(prepared != nullptr ? prepared->mMainThreadId : 0))
        .Append("\r\n");
}

// crash.txt is written before the demo is saved and before the report process starts, so trouble
// in a later step does not cost the plain report.
void CrashHandler::HandleCrash(const Platform::CrashRecord& record)
{
    const PreparedTexts* prepared = gPrepared.load();
    KiteAppBase* application = mApplication;
    Platform::SafeText report(gReport, kReportBytes);

    const uint32_t code = GetExceptionCode(record);
    const char* name = GetExceptionName(code);
    if (name != nullptr)
        report.Append("Exception: ").Append(name).Append(" (code 0x");
    else
        report.Append("Unknown exception: (code 0x");
    report.Hex(code, 0, true).Append(") at address ").Hex(record.mRip, 16);
    report.Append(" in thread ").Hex(static_cast<uint64_t>(record.mThreadId)).Append("\r\n");

    const Platform::ModuleAddress where = Platform::GetCrashModuleTable().Find(record.mRip);
    report.Append("Module: ").Append(FileNamePart(ModulePath(where))).Append("\r\n");
    report.Append("Logical Address: ");
    AppendLogicalAddress(report, where);
    report.Append("\r\n\r\n");

    Platform::SafeText title(gTitle, sizeof gTitle);
    title.Append("Exception at ");
    AppendLogicalAddress(title, where);

    // The two lengths mark the stack list as a byte range of the report, end not included.
    // RunReportProcess replaces just this range, so text may be added after it, but nothing may be
    // inserted before it later.
    const size_t stackStart = report.Length();
    AppendStack(report, record);
    const size_t stackEnd = report.Length();
    report.Append("\r\n");
    AppendRegisters(report, record);
    report.Append("\r\n");
    if (prepared != nullptr) {
        report.Append(prepared->mSystemLine.c_str());
        if (application != nullptr) {
            report.Append("DDraw Ver: ").Append(prepared->mMediaVersion.c_str()).Append("\r\n");
            report.Append("DSound Ver: ").Append(prepared->mMediaVersion.c_str()).Append("\r\n");
        }
    }
    if (application != nullptr) {
        report.Append("\r\n");
        AppendCrashInfo(*application, Platform::CrashTickMs(), report);
    }
    Platform::WriteFileInHandler("crash.txt", report.Text(), report.Length(), "\n");

    // An empty path tells the report process that there is no demo to upload; the name is filled
    // in only after the demo was saved.
    gDemoPath[0] = '\0';
    if (application != nullptr && application->mRecordingDemo) {
        if (application->WriteDemoAtCrash()) {
            Platform::SafeText demo(gDemoPath, sizeof gDemoPath);
            demo.Append(application->mDemoFileName.c_str());
        }
    }
    if (prepared == nullptr || prepared->mProgramPath.empty())
        return;

    // The report process: program, switch, what this fault left, then the upload settings.
    int n = 0;
    // ReadSettings skips the first two entries and reads the rest by position, so a new value must
    // be added in both places. The 11 entries up to the frame count are its required minimum.
    gArguments[n++] = prepared->mProgramPath.c_str();
    gArguments[n++] = kReportModeSwitch;
    gArguments[n++] = "crash.txt";
    gArguments[n++] = gTitle;
    gArguments[n++] = gDemoPath;
    Platform::SafeText(gSignalText, sizeof gSignalText).Decimal(record.mSignal);
    gArguments[n++] = gSignalText;
    gArguments[n++] = application != nullptr ? "1" : "0";
    // The application's clipboard call does nothing while a demo plays back.
    gArguments[n++] = application != nullptr && !application->mPlayingDemo ? "1" : "0";
    Platform::SafeText(gStackStartText, sizeof gStackStartText)
        .Decimal(static_cast<long long>(stackStart));
    gArguments[n++] = gStackStartText;
    Platform::SafeText(gStackEndText, sizeof gStackEndText)
        .Decimal(static_cast<long long>(stackEnd));
    gArguments[n++] = gStackEndText;
    Platform::SafeText(gFrameCountText, sizeof gFrameCountText).Decimal(record.mFrameCount);
    gArguments[n++] = gFrameCountText;
    for (int i = 0; i < record.mFrameCount; ++i)
        gArguments[n++] = FrameArgument(i, record.mFrames[i]);
    for (const std::string& value : prepared->mUpload) {
        // Keeps the last slot free for the null below. A field pair may be cut in half here;
        // ReadSettings takes whole pairs only.
        if (n + 1 >= kMaxArguments)
            break;
        gArguments[n++] = value.c_str();
    }
    gArguments[n] = nullptr;
    Platform::ExecReportProcess(gArguments);
}

} // namespace Kite
