#pragma once

#include <string>
#include <vector>

namespace Platform {

// Small modal prompts for developer tools: choosing one entry of a list, and editing one line of
// text. The standard back end asks on the terminal when standard input is one and the
// non-interactive mode is off; otherwise every prompt is cancelled at once. Tests install a
// scripted back end.
class PromptDialog
{
public:
    virtual ~PromptDialog() = default;

    // The index of the entry chosen, or -1 when the prompt was cancelled.
    virtual int ChooseFromList(const std::string& title,
                               const std::vector<std::string>& entries) = 0;
    // True with the edited text when confirmed; `text` holds the starting text going in and is
    // left alone when the prompt is cancelled.
    virtual bool EditLine(const std::string& title, std::string& text) = 0;
};

// The prompt back end every caller uses: the terminal one unless a test installed another.
PromptDialog& GetPromptDialog();
// Installs `dialog` (not owned); nullptr restores the terminal back end.
void SetPromptDialog(PromptDialog* dialog);

} // namespace Platform
