/*
 * Asks the developer on the terminal, writing prompts to stderr and reading replies from standard
 * input, unless another back end is installed. Callers fetch the current back end through one
 * accessor, which falls back to the terminal dialog.
 */
#include "platform/dialogs/PromptDialog.h"

#include "platform/dialogs/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Platform {
namespace {

// Reads one line from standard input without its line end; false at the end of the input.
bool ReadTerminalLine(std::string& line)
{
    // A last line that lacks its newline still counts: "ab" then end of input gives true with
    // "ab", and the next call gives false. Carriage returns are dropped wherever they stand.
    line.clear();
    for (;;) {
        const int c = std::fgetc(stdin);
        if (c == EOF)
            return !line.empty();
        if (c == '\n')
            return true;
        if (c != '\r')
            line += static_cast<char>(c);
    }
}

bool CanAsk()
{
    return !IsNonInteractive() && isatty(STDIN_FILENO) == 1;
}

class TerminalPromptDialog final : public PromptDialog
{
public:
    int ChooseFromList(const std::string& title, const std::vector<std::string>& entries) override
    {
        if (!CanAsk())
            return -1;
        std::fprintf(stderr, "%s\n", title.c_str());
        for (size_t i = 0; i < entries.size(); ++i)
            std::fprintf(stderr, "  %zu: %s\n", i + 1, entries[i].c_str());
        std::fprintf(stderr, "Number (empty to cancel): ");
        std::fflush(stderr);
        std::string line;
        if (!ReadTerminalLine(line))
            return -1;
        // The whole line must be a number from 1 to the entry count: "3" gives index 2, while an
        // empty line, "3x" and "0" cancel. A number too large for long is clamped by strtol and so
        // fails the range test too.
        char* end = nullptr;
        const long choice = std::strtol(line.c_str(), &end, 10);
        if (end == line.c_str() || *end != '\0' || choice < 1 ||
            choice > static_cast<long>(entries.size()))
            return -1;
        return static_cast<int>(choice - 1);
    }

    bool EditLine(const std::string& title, std::string& text) override
    {
        if (!CanAsk())
            return false;
        std::fprintf(stderr, "%s [%s] (empty keeps it, end of input cancels): ", title.c_str(),
                     text.c_str());
        std::fflush(stderr);
        std::string line;
        if (!ReadTerminalLine(line))
            return false;
        // An empty line keeps the text.
        if (!line.empty())
            text = line;
        return true;
    }
};

TerminalPromptDialog& TerminalDialog()
{
    static TerminalPromptDialog dialog;
    return dialog;
}

std::atomic<PromptDialog*> gInstalled{nullptr};

} // namespace

PromptDialog& GetPromptDialog()
{
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps it. The installed dialog must outlive its callers' use of the reference.
    PromptDialog* installed = gInstalled.load();
    return installed != nullptr ? *installed : TerminalDialog();
}

void SetPromptDialog(PromptDialog* dialog)
{
    gInstalled = dialog;
}

} // namespace Platform
