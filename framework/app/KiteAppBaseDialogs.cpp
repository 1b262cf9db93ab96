// The application's dialogs, message boxes, links and clipboard: the registry of framework
// dialogs by id, system message boxes that never hang an unattended run, opening web
// addresses in the browser, and the text clipboard.
#include "framework/app/KiteAppBase.h"

#include "framework/util/StringUtils.h"
#include "framework/widgets/Dialog.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/links/LinkLauncher.h"
#include "platform/text/WideText.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace Kite {
namespace {

// The answer a box gives when nobody can answer: its first button.
int FirstButton(int buttons)
{
    switch (buttons) {
    case Platform::kButtonsYesNo:
    case Platform::kButtonsYesNoCancel:
        return Platform::kAnswerYes;
    case Platform::kButtonsRetryCancel:
        return Platform::kAnswerRetry;
    default:
        return Platform::kAnswerOk;
    }
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

// Only web addresses are handed to the browser: a "file:" or "javascript:" address, or a bare
// word that the launcher might take for a file or a program, is refused, and so is any
// address holding a control character.
bool IsOpenableURL(const std::string& url)
{
    if (!StartsWithIgnoringCase(url, "http:") && !StartsWithIgnoringCase(url, "https:"))
        return false;
    for (const char c : url) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

Dialog* KiteAppBase::BuildDialog(int id, bool modal, const std::string& header,
                                 const std::string& lines, const std::string& footer,
                                 int buttonMode)
{
    return new Dialog(id, modal, header, lines, footer, buttonMode);
}

Dialog* KiteAppBase::ShowDialog(int id, bool modal, const std::string& header,
                                const std::string& lines, const std::string& footer, int buttonMode)
{
    CloseDialog(id);
    Dialog* dialog = BuildDialog(id, modal, header, lines, footer, buttonMode);
    if (dialog != nullptr)
        AddDialog(id, dialog);
    return dialog;
}

Dialog* KiteAppBase::GetDialog(int id)
{
    const auto it = mDialogMap.find(id);
    return it == mDialogMap.end() ? nullptr : it->second;
}

void KiteAppBase::AddDialog(int id, Dialog* dialog)
{
    CloseDialog(id);
    if (dialog->mWidth == 0) {
        // Half the screen wide, a fifth of it from the top.
        const int width = mWidth / 2;
        const int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogMap[id] = dialog;
    mWidgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        mWidgetManager->AddModalFloor(dialog, mWidgetManager->mDefaultBelowModalFlagsMod);
        OnModalDialogOpened();
    }
}

void KiteAppBase::AddDialog(Dialog* dialog)
{
    AddDialog(dialog->mId, dialog);
}

bool KiteAppBase::RemoveDialogEntry(int id, bool removeWidget, bool deleteWidget)
{
    const auto it = mDialogMap.find(id);
    if (it == mDialogMap.end())
        return false;
    Dialog* dialog = it->second;
    mDialogMap.erase(it);
    if (removeWidget || deleteWidget)
        mWidgetManager->RemoveWidget(dialog);
    // A wait on a dialog that nobody answered ends with a definite result.
    if (dialog->mResult == -1 || dialog->mResult == Dialog::kNoResult)
        dialog->mResult = 0;
    if (dialog->IsModal()) {
        OnModalDialogClosed();
        mWidgetManager->RemoveModalFloor(dialog);
    }
    if (deleteWidget)
        AddDeferredDelete(dialog);
    return true;
}

bool KiteAppBase::CloseDialog(int id)
{
    return RemoveDialogEntry(id, true, true);
}

bool KiteAppBase::CloseDialogWidget(Dialog* dialog)
{
    return dialog != nullptr && CloseDialog(dialog->mId);
}

int KiteAppBase::GetDialogCount()
{
    return static_cast<int>(mDialogMap.size());
}

void KiteAppBase::DeleteDialogs()
{
    for (const auto& [id, dialog] : mDialogMap) {
        mWidgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    mDialogMap.clear();
    // Widgets whose deletion waited for a safe moment go now.
    ProcessDeferredDeletes();
}

void KiteAppBase::BeginPopup()
{
    // In full screen the box must show over the display.
    if (!mPhysicallyWindowed && mDisplayInterface && mDisplayInterface->DisplaySystemExists())
        mPopupShowing = true;
}

void KiteAppBase::EndPopup()
{
    if (!mPhysicallyWindowed)
        mPopupShowing = false;
    // The time spent in the box is not caught up, and no key or button stays held.
    ResetFrameTimer();
    ClearKeysDown();
    mWidgetManager->ReleasePressedWidget();
    Platform::GetWindowService().ReleaseCapture();
}

int KiteAppBase::MsgBox(const std::string& text, const std::string& caption, int flags)
{
    if (mIsScreenSaver) {
        LogScreenError(text);
        return IDOK;
    }
    const int buttons = flags & 0x0F;
    BeginPopup();
    const int answer = Platform::ShowMessageBox(caption, text, buttons, FirstButton(buttons));
    EndPopup();
    return answer;
}

int KiteAppBase::MsgBoxW(const std::wstring& text, const std::wstring& caption, int flags)
{
    if (mIsScreenSaver) {
        LogScreenError(WideToNarrow(text));
        return IDOK;
    }
    const int buttons = flags & 0x0F;
    BeginPopup();
    const int answer = Platform::ShowMessageBoxUtf8(
        Platform::WideToUtf8(caption), Platform::WideToUtf8(text), buttons, FirstButton(buttons));
    EndPopup();
    return answer;
}

void KiteAppBase::Popup(const std::string& text)
{
    if (mIsScreenSaver) {
        LogScreenError(text);
        return;
    }
    BeginPopup();
    // After the shutdown the box would have no window.
    if (!mShutdown)
        Platform::ShowMessageBox(GetString("FATAL_ERROR", "FATAL ERROR"), text,
                                 Platform::kButtonsOk, Platform::kAnswerOk);
    EndPopup();
}

void KiteAppBase::PopupW(const std::wstring& text)
{
    if (mIsScreenSaver) {
        LogScreenError(WideToNarrow(text));
        return;
    }
    BeginPopup();
    if (!mShutdown) {
        const std::wstring caption = NarrowToWide(GetString("FATAL_ERROR", "FATAL ERROR"));
        Platform::ShowMessageBoxUtf8(Platform::WideToUtf8(caption), Platform::WideToUtf8(text),
                                     Platform::kButtonsOk, Platform::kAnswerOk);
    }
    EndPopup();
}

void KiteAppBase::LogScreenError(const std::string& text)
{
    // The first error of a run starts the file afresh.
    FILE* file = std::fopen("ScrError.txt", mScreenErrorLogStarted ? "a+" : "w");
    if (file == nullptr)
        return;
    mScreenErrorLogStarted = true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof(clock), "%H:%M:%S", &local);
    std::fprintf(file, "%s %s %u\n", text.c_str(), clock,
                 static_cast<unsigned>(Platform::GetClock().TickMs()));
    std::fclose(file);
}

bool KiteAppBase::OpenURL(const std::string& url, bool shutdownAfter)
{
    if (mOpeningURL && url == mOpeningURLText)
        return true;
    mShutdownAfterURL = shutdownAfter;
    mOpeningURL = true;
    mOpeningURLText = url;
    mOpenURLTime = Platform::GetClock().TickMs();
    if (!IsOpenableURL(url) || !Platform::GetLinkLauncher().Launch(url)) {
        OnOpenURLFailed(url);
        return false;
    }
    return true;
}

void KiteAppBase::PollURLLauncher()
{
    int status = 0;
    const Platform::LinkLauncher::State state = Platform::GetLinkLauncher().Poll(status);
    if (!mOpeningURL)
        return;
    // A launcher that hands the address to the browser and exits 0 has done its part.
    if (state == Platform::LinkLauncher::State::Succeeded)
        OnURLOpenSucceeded(mOpeningURLText);
    else if (state == Platform::LinkLauncher::State::Failed)
        OnOpenURLFailed(mOpeningURLText);
}

void KiteAppBase::OnOpenURLFailed(const std::string& url)
{
    (void)url;
    mOpeningURL = false;
}

void KiteAppBase::OnURLOpenSucceeded(const std::string& url)
{
    (void)url;
    mOpeningURL = false;
    if (mShutdownAfterURL)
        Shutdown();
}

void KiteAppBase::SetClipboard(const std::string& text)
{
    if (mPlayingDemo)
        return;
    Platform::GetClipboard().SetText(text);
}

std::string KiteAppBase::GetClipboard()
{
    std::string text;
    if (!mPlayingDemo)
        text = Platform::GetClipboard().GetText();
    RecordOrReplayString(text);
    return text;
}

} // namespace Kite
