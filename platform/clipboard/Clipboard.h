#pragma once

#include <string>

namespace Platform {

// The desktop's text clipboard (SDL's; main thread only). The program's text is Latin-1: it
// goes out as UTF-8, and what comes in is converted back, with '?' for a character above
// U+00FF or a malformed sequence.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's text; false when the system refused (no video, no owner).
    virtual bool SetText(const std::string& latin1) = 0;
    // The clipboard's text; empty when there is none or it cannot be read.
    virtual std::string GetText() = 0;
};

// The clipboard every caller uses: the system one unless a test installed another.
Clipboard& GetClipboard();
// Installs `clipboard` (not owned); nullptr restores the system clipboard.
void SetClipboard(Clipboard* clipboard);

} // namespace Platform
