#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// IPv4 stream sockets in non-blocking mode: the calls a transfer makes, each mapped onto POSIX.
using SocketHandle = int;
constexpr SocketHandle kInvalidSocket = -1;

// A new non-blocking TCP socket that child processes do not inherit; kInvalidSocket on failure.
SocketHandle CreateStreamSocket();
void CloseSocket(SocketHandle socket);

enum class ConnectResult
{
    Connected,  // the connection stands already
    InProgress, // under way: wait for writability
    Failed,
};
// Starts connecting to an IPv4 address (network byte order) and a port (host byte order).
ConnectResult ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port);

enum class WaitResult
{
    Ready,     // readable or writable as asked, or (sending, receiving) an error to report
    TimedOut,  // nothing within the time-out
    Exception, // a non-blocking connect failed
    Error,     // the wait itself failed
};
// Waits up to `timeoutMs` for the socket to become readable (`read`) or writable (`write`).
// While `connecting`, a failed connection is the exceptional condition; otherwise an error or
// hang-up counts as ready, so that the following send or receive reports it. Interrupted waits
// are resumed, never a failure.
WaitResult WaitSocket(SocketHandle socket, bool read, bool write, bool connecting, int timeoutMs);

// Sends what the socket takes now, never raising SIGPIPE. Returns the bytes sent, 0 when the
// socket would block, or -1 on an error.
long SendSocket(SocketHandle socket, const char* data, size_t size);
// Receives up to `size` bytes. Returns the bytes received, 0 when the peer closed, -1 on an
// error, or kWouldBlock when nothing is waiting.
constexpr long kWouldBlock = -2;
long ReceiveSocket(SocketHandle socket, char* data, size_t size);

} // namespace Platform
