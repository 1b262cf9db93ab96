#include "framework/sound/SoundFailure.h"

#include "platform/dialogs/MessageBox.h"

#include <cstdio>
#include <cstdlib>

namespace Kite {

void ExitWithSoundError(const std::string& title, const std::string& text)
{
    if (!text.empty())
        Platform::ShowMessageBox(title, text, Platform::kButtonsOk, Platform::kAnswerOk);
    std::fflush(nullptr);
    // The process ends here without running destructors, as every fatal start-up path does:
    // the objects half made at this point must not be torn down.
    std::_Exit(1);
}

} // namespace Kite
