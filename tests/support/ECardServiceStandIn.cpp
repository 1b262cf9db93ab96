/*
 * Runs a Python web service as a child process and reads back what it logged about each request.
 * The constructor writes the answer script and makes the log folder first, since the child gets
 * both paths as arguments, then learns the port from the child's output. After that the two sides
 * share only files: one log per request, with a name, a tab and a hexadecimal value on each line.
 * Value and FailedChecks read the log afresh through RequestLog on each call.
 */
#include "tests/support/ECardServiceStandIn.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace TestSupport {

namespace {

constexpr int kStartMs = 10000;
constexpr int kStepMs = 20;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The log's bytes are lower-case hexadecimal; anything else ends the decoding.
std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Two digits make one byte, so "4a6f" gives 74 and 111, "Jo"; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

ECardServiceStandIn::ECardServiceStandIn(const std::string& ns, const std::string& certificate,
                                         const std::vector<std::string>& script)
{
    const std::string scriptPath = mFolder.File("script.txt");
    {
        // The inner scope closes the stream, so the script is fully written before the child
        // starts.
        std::ofstream out(scriptPath);
        for (const std::string& line : script)
            out << line << '\n';
    }
    const std::string logs = mFolder.File("logs");
    ::mkdir(logs.c_str(), 0700);
    mChild = std::make_unique<RunningChild>(
        DULCETTA3_PYTHON,
        std::vector<std::string>{DULCETTA3_SOURCE_DIR "/tests/support/ecard_service.py", ns,
                                 certificate, scriptPath, logs},
        std::vector<std::string>{"DULCETTA3_OPENSSL=" DULCETTA3_OPENSSL}, mFolder.Path());
    // Waiting for a newline ensures that a whole line has come before the port is parsed. On
    // failure mPort stays 0 and IsRunning answers false.
    if (!mChild->IsStarted() || !mChild->WaitForOutput("\n", kStartMs))
        return;
    const std::string& output = mChild->ReadOutput();
    const size_t at = output.find("PORT ");
    // The 5 skips "PORT ", and atoi stops at the line's end: "PORT 8123" gives 8123.
    if (at != std::string::npos)
        mPort = std::atoi(output.c_str() + at + 5);
}

std::string ECardServiceStandIn::Endpoint(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::string ECardServiceStandIn::LogPath(size_t index) const
{
    // Indexes start at 0 and file names at 1, so index 0 reads logs/request-1.log.
    return mFolder.File("logs/request-" + std::to_string(index + 1) + ".log");
}

bool ECardServiceStandIn::WaitForRequests(size_t count, int ms)
{
    for (int waited = 0;; waited += kStepMs) {
        struct stat info;
        // Only the last expected log is looked for, and before the time is checked, so a wait of 0
        // still looks once.
        if (count == 0 || ::stat(LogPath(count - 1).c_str(), &info) == 0)
            return true;
        if (waited >= ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
}

std::vector<ECardServiceStandIn::Item> ECardServiceStandIn::RequestLog(size_t index) const
{
    std::vector<Item> items;
    std::ifstream in(LogPath(index));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            items.emplace_back(line.substr(0, tab), FromHex(line.substr(tab + 1)));
    }
    return items;
}

std::string ECardServiceStandIn::Value(size_t index, const std::string& name) const
{
    for (const Item& item : RequestLog(index))
        if (item.first == name)
            return item.second;
    return std::string();
}

std::vector<std::string> ECardServiceStandIn::FailedChecks(size_t index) const
{
    std::vector<std::string> failed;
    for (const Item& item : RequestLog(index))
        if (item.first.rfind("check:", 0) == 0 && item.second != "true")
            failed.push_back(item.first.substr(6));
    return failed;
}

} // namespace TestSupport
