/*
 * Plays the server side of HTTP exchanges for tests on a background thread. The constructor opens
 * the listener and starts Serve, which takes one connection per scripted reply, reads the request,
 * stores it under mLock and only then answers, so a client that has seen its reply also finds its
 * request in Requests(). The waits for a connection, for request bytes and for the peer's close go
 * in steps of kStepMs and look at mStop between them, which lets the destructor join the thread
 * without sitting out kBoundMs.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr int kStepMs = 20;
constexpr int kBoundMs = 10000;

int ListenOnLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The zeroed port lets the kernel pick a free one; getsockname then overwrites `address` with
    // the port chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool WaitReadable(int fd, int ms)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) > 0;
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // Without MSG_NOSIGNAL a peer that has already closed would raise SIGPIPE and end the
        // whole test program; this way send just fails.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // send may take only part of the data, so the rest goes out in the next round.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The name is matched in exactly this spelling. Without it the length is 0, and the request counts
// as whole at the blank line after its headers.
size_t ExpectedBodyLength(const std::string& headers)
{
    const std::string name = "Content-Length: ";
    const size_t at = headers.find(name);
    if (at == std::string::npos)
        return 0;
    return static_cast<size_t>(std::strtoul(headers.c_str() + at + name.size(), nullptr, 10));
}

} // namespace

LoopbackServer::LoopbackServer(std::vector<ScriptedReply> replies) : mReplies(std::move(replies))
{
    mListener = ListenOnLoopback(mPort);
    if (mListener >= 0)
        mThread = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer()
{
    // The flag has to be set before the join, and the listener closed after it, since Serve may
    // still be polling that descriptor. If listening failed, no thread was started and there is
    // nothing to join.
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    if (mListener >= 0)
        ::close(mListener);
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<std::string> LoopbackServer::Requests()
{
    std::lock_guard<std::mutex> hold(mLock);
    return mRequests;
}

bool LoopbackServer::WaitForRequests(size_t count, int ms)
{
    // The first look comes before any sleep, so `ms` 0 still checks once; 50 checks at 0, 20 and
    // 40.
    for (int waited = 0; waited <= ms; waited += kStepMs) {
        if (Requests().size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
    return false;
}

void LoopbackServer::Serve()
{
    for (const ScriptedReply& reply : mReplies) {
        int connection = -1;
        for (int waited = 0; connection < 0 && !mStop && waited < kBoundMs; waited += kStepMs) {
            if (WaitReadable(mListener, kStepMs))
                connection = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        }
        // A connection that does not come in time ends the script; the replies after it are
        // dropped.
        if (connection < 0)
            return;
        std::string request;
        ReadRequest(connection, request);
        {
            std::lock_guard<std::mutex> hold(mLock);
            mRequests.push_back(request);
        }
        Answer(connection, reply);
        ::close(connection);
    }
}

bool LoopbackServer::ReadRequest(int connection, std::string& request)
{
    char buffer[4096];
    for (int waited = 0; !mStop && waited < kBoundMs;) {
        const size_t end = request.find("\r\n\r\n");
        // The 4 is the blank line's own length: with it found at 40 and a Content-Length of 5, the
        // request is whole at 49 bytes.
        if (end != std::string::npos && request.size() >= end + 4 + ExpectedBodyLength(request))
            return true;
        if (!WaitReadable(connection, kStepMs)) {
            // Only idle steps count towards the bound; a round that receives data adds nothing.
            waited += kStepMs;
            continue;
        }
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.append(buffer, static_cast<size_t>(n));
    }
    return false;
}

void LoopbackServer::Answer(int connection, const ScriptedReply& reply)
{
    if (reply.mOneByteAtATime) {
        // Separate sends with a pause between them let the client meet its reply in pieces.
        for (char c : reply.mBytes) {
            if (!SendAll(connection, &c, 1))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else if (!SendAll(connection, reply.mBytes.data(), reply.mBytes.size())) {
        return;
    }
    // The trickle is bounded too: at 100 ms a step, 10000 ms allow at most 100 bytes.
    for (int waited = 0; reply.mTrickleMs > 0 && !mStop && waited < kBoundMs;
         waited += reply.mTrickleMs) {
        if (!SendAll(connection, "x", 1))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.mTrickleMs));
    }
    if (reply.mKeepOpen) {
        // Until the peer closes: a readable socket with nothing to read.
        char c;
        for (int waited = 0; !mStop && waited < kBoundMs; waited += kStepMs) {
            // Bytes the peer still sends are read and dropped; 0 means it closed, a negative
            // result that the connection failed.
            if (WaitReadable(connection, kStepMs) && ::recv(connection, &c, 1, 0) <= 0)
                return;
        }
    }
}

int ClosedLoopbackPort()
{
    // Stays 0 when no socket could be bound, as ListenOnLoopback sets the port only on success.
    int port = 0;
    const int fd = ListenOnLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace TestSupport
