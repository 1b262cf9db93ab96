#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// The stand-in e-mail web service (tests/support/ecard_service.py) as a child process on
// 127.0.0.1: started with a namespace, a certificate and a script of answers (one line per
// request, the last repeating), ended when the object goes. Each request it received is logged
// as named items (the path, each header, each of its checks, the documents and fields it
// decoded, the picture's bytes), read back here.
class ECardServiceStandIn
{
public:
    using Item = std::pair<std::string, std::string>;

    ECardServiceStandIn(const std::string& ns, const std::string& certificate,
                        const std::vector<std::string>& script);

    // Whether it started and told its port (within 10 s).
    bool IsRunning() const { return mPort > 0; }
    int Port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Endpoint(const std::string& path = "/em/emsv1.asmx") const;
    // Waits up to `ms` for `count` requests to have been logged.
    bool WaitForRequests(size_t count, int ms);
    // The items logged for request `index` (from 0), in order; empty when there is none.
    std::vector<Item> RequestLog(size_t index) const;
    // The first item of that name in request `index`'s log; empty when none.
    std::string Value(size_t index, const std::string& name) const;
    // The names of request `index`'s checks that did not hold.
    std::vector<std::string> FailedChecks(size_t index) const;
    // What the stand-in wrote, for a test's failure message.
    std::string Output() { return mChild ? mChild->ReadOutput() : std::string(); }

private:
    std::string LogPath(size_t index) const;

    TempFolder mFolder;
    std::unique_ptr<RunningChild> mChild;
    int mPort = 0;
};

} // namespace TestSupport
