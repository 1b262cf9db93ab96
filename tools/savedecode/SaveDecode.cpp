// savedecode FILE [OUT]
//
// Unscrambles a save-slots file ("SaveSlots.du3"), parses it and writes the document with the
// indented printer: the plain form of the save, which the game reads as "Save/PlayerSlots.xml"
// in plain mode. Without OUT the text goes to standard output. A file larger than the game
// reads, or one that does not decode to a document with a root element, is refused with a
// message and exit code 1. No pack needs to be mounted.

#include "game/app/PlayerManager.h"
#include "platform/files/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <tinyxml2.h>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "savedecode: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: savedecode FILE [OUT]\n");
        return 2;
    }
    const std::string input = argv[1];
    std::error_code error;
    const auto size = std::filesystem::file_size(input, error);
    if (error)
        return Fail(input + ": " + error.message());
    if (size > static_cast<uintmax_t>(Kite::kMaxSaveSlotsFileSize))
        return Fail(input + ": larger than " + std::to_string(Kite::kMaxSaveSlotsFileSize) +
                    " bytes, not a save");
    std::string bytes;
    if (!Platform::ReadWholeFile(input, bytes))
        return Fail(input + ": cannot be read");

    Kite::PlayerManager::ApplySaveKeystream(bytes);
    tinyxml2::XMLDocument document;
    if (!Kite::PlayerManager::ParseSlotsText(bytes, document))
        return Fail(input + ": does not decode to a save (damaged, or not a save file)");

    tinyxml2::XMLPrinter printer(nullptr, false);
    document.Print(&printer);
    const std::string text(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
    if (argc == 3) {
        if (!Platform::WriteFileAtomically(argv[2], text))
            return Fail(std::string(argv[2]) + ": cannot be written");
        return 0;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout))
        return Fail("standard output cannot be written");
    return 0;
}
