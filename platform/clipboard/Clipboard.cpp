/*
 * Moves text between Latin-1 strings and SDL's UTF-8 clipboard, converting at the boundary in both
 * directions. Both calls need SDL's video subsystem to be up; without it they return false or an
 * empty string at once.
 */
#include "platform/clipboard/Clipboard.h"

#include "platform/text/Latin1.h"

#include <SDL.h>

#include <atomic>

namespace Platform {
namespace {

class SystemClipboard final : public Clipboard
{
public:
    bool SetText(const std::string& latin1) override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
            return false;
        return SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
    }

    std::string GetText() override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText())
            return std::string();
        // SDL allocates this buffer, so it goes back through SDL_free once the converted copy
        // exists.
        char* utf8 = SDL_GetClipboardText();
        if (utf8 == nullptr)
            return std::string();
        std::string latin1 = Utf8ToLatin1(utf8);
        SDL_free(utf8);
        return latin1;
    }
};

std::atomic<Clipboard*> gInstalled{nullptr};

} // namespace

Clipboard& GetClipboard()
{
    static SystemClipboard system;
    Clipboard* installed = gInstalled.load();
    return installed ? *installed : static_cast<Clipboard&>(system);
}

void SetClipboard(Clipboard* clipboard)
{
    gInstalled.store(clipboard);
}

} // namespace Platform
