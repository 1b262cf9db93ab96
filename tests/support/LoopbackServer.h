#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// One scripted answer of the loopback server.
struct ScriptedReply
{
    std::string mBytes; // sent as they stand
    bool mOneByteAtATime = false;
    bool mKeepOpen = false; // after the reply, wait for the peer to close
    int mTrickleMs = 0;     // > 0: after mBytes, one 'x' every this many ms until stopped
};

// A TCP server on 127.0.0.1 and an ephemeral port that answers successive connections with
// scripted replies and keeps every request it received. Everything it waits for is bounded.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::vector<ScriptedReply> replies);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return mPort; }
    std::string Url(const std::string& path = "/") const;
    // The requests received so far, whole (headers and the body their Content-Length names).
    std::vector<std::string> Requests();
    // Waits up to `ms` for `count` requests to have arrived.
    bool WaitForRequests(size_t count, int ms);

private:
    void Serve();
    void Answer(int connection, const ScriptedReply& reply);
    bool ReadRequest(int connection, std::string& request);

    std::vector<ScriptedReply> mReplies;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::mutex mLock;
    std::vector<std::string> mRequests;
    std::thread mThread;
};

// A port on 127.0.0.1 where nothing listens (bound and closed again).
int ClosedLoopbackPort();

} // namespace TestSupport
