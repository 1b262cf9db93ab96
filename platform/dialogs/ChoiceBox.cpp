#include "platform/dialogs/ChoiceBox.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/log/Log.h"
#include "platform/text/Latin1.h"

#include <SDL.h>

namespace Platform {

int ShowChoiceBox(const std::string& title, const std::string& text,
                  const std::vector<std::string>& labels, int defaultIndex)
{
    if (IsNonInteractive() || labels.empty()) {
        DebugOutput("Message box \"" + title + "\": " + text);
        return defaultIndex;
    }
    std::vector<std::string> utf8Labels;
    for (const std::string& label : labels)
        utf8Labels.push_back(Latin1ToUtf8(label));
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int index = static_cast<int>(i);
        const Uint32 flags = index == defaultIndex ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back(SDL_MessageBoxButtonData{flags, index, utf8Labels[i].c_str()});
    }
    const std::string utf8Title = Latin1ToUtf8(title);
    const std::string utf8Text = Latin1ToUtf8(text);
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.title = utf8Title.c_str();
    box.message = utf8Text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int answer = defaultIndex;
    if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0) {
        DebugOutput("Message box \"" + title + "\" could not be shown: " + text);
        return defaultIndex;
    }
    return answer;
}

} // namespace Platform
