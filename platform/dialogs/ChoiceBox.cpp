/*
 * Turns the caller's labels into SDL buttons numbered by their position, so the answer SDL gives
 * back is already the index to return. The test hook is not consulted here.
 */
#include "platform/dialogs/ChoiceBox.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/SdlBox.h"
#include "platform/log/Log.h"
#include "platform/text/Latin1.h"

namespace Platform {

int ShowChoiceBox(const std::string& title, const std::string& text,
                  const std::vector<std::string>& labels, int defaultIndex)
{
    if (IsNonInteractive() || labels.empty()) {
        DebugOutput("Message box \"" + title + "\": " + text);
        return defaultIndex;
    }
    // All labels are converted before any pointer is taken: a later push_back could reallocate the
    // vector and leave earlier c_str() pointers dangling.
    std::vector<std::string> utf8Labels;
    for (const std::string& label : labels)
        utf8Labels.push_back(Latin1ToUtf8(label));
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int index = static_cast<int>(i);
        const Uint32 flags = index == defaultIndex ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back(SDL_MessageBoxButtonData{flags, index, utf8Labels[i].c_str()});
    }
    return PresentSdlBox(title, text, Latin1ToUtf8(title), Latin1ToUtf8(text), buttons,
                         SDL_MESSAGEBOX_ERROR, defaultIndex);
}

} // namespace Platform
