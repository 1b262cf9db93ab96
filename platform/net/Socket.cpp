/*
 * Wraps the POSIX socket calls so that a transfer sees a few result codes instead of errno. A
 * connection begins with CreateStreamSocket and ConnectSocket; if it is still in progress,
 * WaitSocket with connecting set tells whether it failed. SendSocket and ReceiveSocket then move
 * data between further waits, retrying interrupted calls and reporting a full or empty socket
 * without blocking.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

SocketHandle CreateStreamSocket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd < 0 ? kInvalidSocket : fd;
}

void CloseSocket(SocketHandle socket)
{
    if (socket != kInvalidSocket)
        ::close(socket);
}

ConnectResult ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;
    // Only the port is converted, since the address already comes in network byte order.
    target.sin_port = htons(port);
    const int rc = ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (rc == 0)
        return ConnectResult::Connected;
    // An interrupted connect goes on in the background, as a non-blocking one does.
    if (errno == EINPROGRESS || errno == EINTR || errno == EALREADY)
        return ConnectResult::InProgress;
    return ConnectResult::Failed;
}

namespace {

bool ConnectFailed(SocketHandle socket)
{
    // A connect that has ended makes the socket writable whether it worked or not; SO_ERROR tells
    // which, and reading it clears it.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
        return true;
    return error != 0;
}

} // namespace

WaitResult WaitSocket(SocketHandle socket, bool read, bool write, bool connecting, int timeoutMs)
{
    pollfd entry{};
    entry.fd = socket;
    entry.events = static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0));
    int rc;
    do {
        // A time-out of 0 only checks, and a negative one waits without limit.
        rc = ::poll(&entry, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0)
        return WaitResult::Error;
    if (rc == 0)
        return WaitResult::TimedOut;
    // poll reports these two even though they were not asked for.
    const bool failed = (entry.revents & (POLLERR | POLLNVAL)) != 0;
    if (connecting && (failed || ((entry.revents & POLLOUT) && ConnectFailed(socket))))
        return WaitResult::Exception;
    // The descriptor is not open. An ordinary POLLERR falls through to Ready instead, leaving the
    // next send or receive to report it.
    if (entry.revents & POLLNVAL)
        return WaitResult::Error;
    return WaitResult::Ready;
}

long SendSocket(SocketHandle socket, const char* data, size_t size)
{
    for (;;) {
        // May take fewer bytes than offered; the caller has to send the rest.
        const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

long ReceiveSocket(SocketHandle socket, char* data, size_t size)
{
    for (;;) {
        const ssize_t n = ::recv(socket, data, size, 0);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        // recv already uses 0 for a closed peer, so an empty socket needs a value of its own.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return kWouldBlock;
        return -1;
    }
}

} // namespace Platform
