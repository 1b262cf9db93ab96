/*
 * Funnels both message box calls into one helper that tries three answers in order: the installed
 * hook, the non-interactive default, then a real SDL box. Texts travel twice, as the caller gave
 * them for the hook and the log, and as UTF-8 for SDL. The final SDL step is shared with the
 * choice box, which brings its own buttons.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/dialogs/SdlBox.h"
#include "platform/log/Log.h"
#include "platform/text/Latin1.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Read or replace this only while holding HookMutex(). Being a function-local static, it is built
// on first use, whatever the order of static initialisation.
MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

int ShowBox(const std::string& title, const std::string& text, const std::string& utf8Title,
            const std::string& utf8Text, int buttons, int defaultAnswer);

} // namespace

void SetMessageBoxHookForTesting(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}

// Unset, empty and "0" mean interactive; any other value turns the mode on, even "false" or "00".
// The environment is read again at each call.
bool IsNonInteractive()
{
    const char* value = std::getenv("DULCETTA3_NONINTERACTIVE");
    return value != nullptr && std::strcmp(value, "0") != 0 && value[0] != '\0';
}

int ShowMessageBox(const std::string& title, const std::string& text, int buttons,
                   int defaultAnswer)
{
    return ShowBox(title, text, Latin1ToUtf8(title), Latin1ToUtf8(text), buttons, defaultAnswer);
}

int ShowMessageBoxUtf8(const std::string& title, const std::string& text, int buttons,
                       int defaultAnswer)
{
    return ShowBox(title, text, title, text, buttons, defaultAnswer);
}

namespace {

// `title` and `text` as the caller gave them (for the hook and the log), and as UTF-8.
int ShowBox(const std::string& title, const std::string& text, const std::string& utf8Title,
            const std::string& utf8Text, int buttons, int defaultAnswer)
{
    {
        std::unique_lock<std::mutex> lock(HookMutex());
        if (Hook()) {
            // The hook is copied and the lock released before the call, since the mutex is not
            // recursive: a hook that shows another box or replaces itself would otherwise
            // deadlock.
            const MessageBoxHook hook = Hook();
            lock.unlock();
            return hook(title, text, buttons, defaultAnswer);
        }
    }
    if (IsNonInteractive()) {
        DebugOutput("Message box \"" + title + "\": " + text);
        return buttons == kButtonsRetryCancel ? kAnswerCancel : defaultAnswer;
    }

    std::vector<SDL_MessageBoxButtonData> choices;
    // The button id is the answer code itself, so SDL's result needs no mapping back. Labels must
    // outlive the box, as only the pointer is stored; the literals below do.
    auto add = [&](int answer, const char* label) {
        Uint32 flags = 0;
        if (answer == defaultAnswer)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (answer == kAnswerCancel || answer == kAnswerNo)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        choices.push_back(SDL_MessageBoxButtonData{flags, answer, label});
    };
    switch (buttons) {
    case kButtonsOkCancel:
        add(kAnswerOk, "OK");
        add(kAnswerCancel, "Cancel");
        break;
    case kButtonsYesNoCancel:
        add(kAnswerYes, "Yes");
        add(kAnswerNo, "No");
        add(kAnswerCancel, "Cancel");
        break;
    case kButtonsYesNo:
        add(kAnswerYes, "Yes");
        add(kAnswerNo, "No");
        break;
    case kButtonsRetryCancel:
        add(kAnswerRetry, "Retry");
        add(kAnswerCancel, "Cancel");
        break;
    // kButtonsOk and any unlisted value get a single OK button.
    default:
        add(kAnswerOk, "OK");
        break;
    }

    return PresentSdlBox(title, text, utf8Title, utf8Text, choices, SDL_MESSAGEBOX_INFORMATION,
                         defaultAnswer);
}

} // namespace

int PresentSdlBox(const std::string& title, const std::string& text, const std::string& utf8Title,
                  const std::string& utf8Text, const std::vector<SDL_MessageBoxButtonData>& choices,
                  uint32_t flags, int defaultAnswer)
{
    // SDL receives bare pointers into the strings and the vector, so these must stay unchanged
    // until the modal call returns.
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.title = utf8Title.c_str();
    box.message = utf8Text.c_str();
    box.numbuttons = static_cast<int>(choices.size());
    box.buttons = choices.data();
    int answer = defaultAnswer;
    // SDL reports -1 when the box is closed without a button being chosen, so negative ids are
    // reserved for that and count as the default answer.
    if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0) {
        DebugOutput("Message box \"" + title + "\" could not be shown: " + text);
        return defaultAnswer;
    }
    return answer;
}

} // namespace Platform
