#pragma once

#include <functional>
#include <string>

namespace Platform {

// Button sets and answers of a message box, numbered as the framework's callers expect.
enum MessageBoxButtons
{
    kButtonsOk = 0,
    kButtonsOkCancel = 1,
    kButtonsYesNoCancel = 3,
    kButtonsYesNo = 4,
    kButtonsRetryCancel = 5,
};

enum MessageBoxAnswer
{
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerRetry = 4,
    kAnswerYes = 6,
    kAnswerNo = 7,
};

// Shows a modal message box (Latin-1 texts) and returns the answer. In non-interactive mode
// (DULCETTA3_NONINTERACTIVE=1, always on in tests and CI) the text is logged and
// `defaultAnswer` returned at once; so it is when no box can be shown. A Retry/Cancel box
// answers Cancel there whatever the default, so that no retry loop can spin unattended.
int ShowMessageBox(const std::string& title, const std::string& text, int buttons,
                   int defaultAnswer);
// The same with UTF-8 texts (the hook then receives them as UTF-8 too).
int ShowMessageBoxUtf8(const std::string& title, const std::string& text, int buttons,
                       int defaultAnswer);

bool IsNonInteractive();

// Test hook: answers every message box in place of the screen (and of the non-interactive
// default) while set; an empty hook restores the normal behaviour.
using MessageBoxHook = std::function<int(const std::string& title, const std::string& text,
                                         int buttons, int defaultAnswer)>;
void SetMessageBoxHookForTesting(MessageBoxHook hook);

} // namespace Platform
