/*
 * Gets AES results by running the openssl program as a child process. Input and output pass
 * through files in a temporary folder, and the key goes on the command line as hexadecimal.
 */
#include "tests/support/OpensslCommand.h"

#include "platform/files/AtomicFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <fstream>

namespace TestSupport {

std::string LowerHex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, since a negative char would index before the digits; 0xAB gives "ab".
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::string OpensslAes128Ecb(bool encrypt, const std::string& key, const std::string& bytes)
{
    TempFolder folder;
    // The unnamed stream is closed at the end of this statement, so the data is on file before the
    // child starts.
    std::ofstream(folder.File("in"), std::ios::binary) << bytes;
    const ChildResult run =
        RunChild(DULCETTA3_OPENSSL,
                 {"enc", encrypt ? "-e" : "-d", "-aes-128-ecb", "-nopad", "-K", LowerHex(key),
                  "-in", folder.File("in"), "-out", folder.File("out")},
                 {}, folder.Path(), 10000);
    std::string out;
    if (!run.mFinished || run.mExitCode != 0 || !Platform::ReadWholeFile(folder.File("out"), out))
        return std::string();
    return out;
}

} // namespace TestSupport
