/*
 * Carries one request and its response over a socket: resolve, connect, send, receive, each stage
 * starting only if the one before ended in Done. Every wait goes through WaitInSteps, which slices
 * it so that the stop check, the time-out and the deadline are looked at between slices. The
 * socket and the count of sent bytes start afresh with each exchange, while the time-out and
 * deadline stay set from one exchange to the next.
 */
#include "framework/app/HTTPConnection.h"

#include "platform/clock/Clock.h"
#include "platform/net/HostLookup.h"

#include <algorithm>

namespace Kite {

namespace {

// A stop request is seen within one step.
constexpr uint32_t kStepMs = 100;
constexpr size_t kReceiveChunk = 256;

// Closes the socket whichever way the exchange ends.
struct SocketCloser
{
    // A reference, so that the connection's own handle is invalidated along with the close.
    Platform::SocketHandle& mSocket;
    ~SocketCloser()
    {
        Platform::CloseSocket(mSocket);
        mSocket = Platform::kInvalidSocket;
    }
};

} // namespace

HTTPConnection::HTTPConnection(std::function<bool()> stop) : mStop(std::move(stop)) {}

void HTTPConnection::SetDeadline(uint32_t tickMs)
{
    // A separate flag, because every tick value, 0 included, can be a real deadline.
    mHasDeadline = true;
    mDeadline = tickMs;
}

HTTPConnection::Outcome HTTPConnection::Exchange(const std::string& host, int port,
                                                 const std::string& request,
                                                 HTTPResponseParser& parser)
{
    // Cleared before anything can fail, so a failed exchange does not report the bytes of the
    // previous one.
    mSent = 0;
    mSocket = Platform::CreateStreamSocket();
    SocketCloser closer{mSocket};
    if (mSocket == Platform::kInvalidSocket)
        return Outcome::SocketError;
    if (StopRequested())
        return Outcome::Stopped;
    Outcome outcome = Connect(host, port);
    if (outcome == Outcome::Done)
        outcome = SendAll(request);
    if (outcome == Outcome::Done)
        outcome = Receive(parser);
    return outcome;
}

HTTPConnection::Outcome
HTTPConnection::WaitInSteps(const std::function<Platform::WaitResult(int stepMs)>& poll)
{
    // The time-out is counted from here, so it covers this one wait and not the whole exchange.
    const uint32_t start = Platform::SystemTickMs();
    for (;;) {
        if (StopRequested())
            return Outcome::Stopped;
        const uint32_t now = Platform::SystemTickMs();
        uint32_t step = kStepMs;
        if (mWaitTimeoutMs > 0) {
            // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 is 32
            // ms.
            const uint32_t elapsed = now - start;
            if (elapsed >= mWaitTimeoutMs)
                return Outcome::TimedOut;
            // The last step is cut to what remains: a time-out of 250 ms is waited as 100, 100 and
            // 50.
            step = std::min(step, mWaitTimeoutMs - elapsed);
        }
        if (mHasDeadline) {
            // The signed difference also survives a wrap of the tick, provided the deadline lies
            // less than 2^31 ms (about 24 days) away. A deadline already passed comes out
            // negative.
            const int32_t left = static_cast<int32_t>(mDeadline - now);
            if (left <= 0)
                return Outcome::TimedOut;
            step = std::min(step, static_cast<uint32_t>(left));
        }
        const Platform::WaitResult waited = poll(static_cast<int>(step));
        if (waited == Platform::WaitResult::Error || waited == Platform::WaitResult::Exception)
            return Outcome::SocketError;
        // A step that merely timed out falls through to the next round; only a ready one ends the
        // wait here.
        if (waited == Platform::WaitResult::Ready)
            return StopRequested() ? Outcome::Stopped : Outcome::Done;
    }
}

HTTPConnection::Outcome HTTPConnection::WaitForSocket(bool read, bool write, bool connecting)
{
    return WaitInSteps([this, read, write, connecting](int stepMs) {
        return Platform::WaitSocket(mSocket, read, write, connecting, stepMs);
    });
}

HTTPConnection::Outcome HTTPConnection::Resolve(const std::string& host, uint32_t& address)
{
    // The name service can stall for longer than any wait may take: the lookup runs on a
    // thread of its own and is waited for like the socket.
    Platform::HostLookup lookup(host);
    // Ready here means that the lookup has finished, not that it found an address; Resolved tells
    // the two apart afterwards.
    const Outcome looked = WaitInSteps([&lookup](int stepMs) {
        return lookup.Wait(stepMs) ? Platform::WaitResult::Ready : Platform::WaitResult::TimedOut;
    });
    if (looked != Outcome::Done)
        return looked;
    return lookup.Resolved(address) ? Outcome::Done : Outcome::ResolveFailed;
}

HTTPConnection::Outcome HTTPConnection::Connect(const std::string& host, int port)
{
    uint32_t address = 0;
    const Outcome resolved = Resolve(host, address);
    if (resolved != Outcome::Done)
        return resolved;
    const Platform::ConnectResult connected =
        Platform::ConnectSocket(mSocket, address, static_cast<uint16_t>(port));
    if (connected == Platform::ConnectResult::Connected)
        return Outcome::Done;
    if (connected == Platform::ConnectResult::Failed)
        return Outcome::ConnectFailed;
    // The connection is still in progress at this point; the socket becoming writable marks its
    // end.
    const Outcome waited = WaitForSocket(false, true, true);
    // A wait for the connection that fails is a failed connection.
    return waited == Outcome::SocketError ? Outcome::ConnectFailed : waited;
}

HTTPConnection::Outcome HTTPConnection::SendAll(const std::string& request)
{
    // The socket may take only part of the request. If 600 of 1000 bytes go out, the next round
    // offers the 400 from offset 600.
    while (mSent < request.size()) {
        const Outcome waited = WaitForSocket(false, true, false);
        if (waited != Outcome::Done)
            return waited;
        const long n =
            Platform::SendSocket(mSocket, request.data() + mSent, request.size() - mSent);
        if (n > 0)
            mSent += static_cast<size_t>(n);
        else if (n < 0)
            return Outcome::SendFailed;
        // 0: the socket took nothing this time; wait for it again.
    }
    return Outcome::Done;
}

HTTPConnection::Outcome HTTPConnection::Receive(HTTPResponseParser& parser)
{
    // The socket is waited on only after a pass that consumed nothing. Waiting while the parser
    // still has lines to read could stall on a peer that has already sent everything.
    bool moved = false;
    char chunk[kReceiveChunk];
    for (;;) {
        if (!moved) {
            const Outcome waited = WaitForSocket(true, false, false);
            if (waited != Outcome::Done)
                return waited;
            const long n = Platform::ReceiveSocket(mSocket, chunk, sizeof chunk);
            if (n == 0 || n == -1)
                return Outcome::Done; // the peer closed, or an error: the body ends with what came
            if (n > 0)
                parser.Append(chunk, static_cast<size_t>(n));
        }
        moved = parser.Pass();
        if (parser.IsFinished())
            return Outcome::Done;
        // Passes over bytes already buffered involve no wait, so the stop check is asked here too.
        if (StopRequested())
            return Outcome::Stopped;
    }
}

} // namespace Kite
