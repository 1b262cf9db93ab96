#pragma once

#include "framework/app/HTTPResponseParser.h"
#include "platform/net/Socket.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Kite {

// One HTTP request and its response on the calling thread: resolves the host (a dotted address
// first, else the installed resolver), connects without blocking, sends every byte and feeds
// what arrives to the caller's parser until the parser finishes or the peer closes. Every wait,
// the host-name lookup's included, goes in steps of at most 100 ms and asks the stop check
// between steps; it gives up after the per-wait time-out, and at the overall deadline, when
// either is set. Both run on the system's tick, never on the application's clock, which tests
// drive by hand.
class HTTPConnection
{
public:
    enum class Outcome
    {
        Done,          // the parser finished, or the peer closed (see the parser's state)
        ResolveFailed, // the host name does not resolve
        ConnectFailed, // the connection was refused or failed
        SendFailed,    // the socket refused the request's bytes
        SocketError,   // no socket, or a wait on it failed
        TimedOut,      // a wait (the lookup's too) outlasted its time-out, or the deadline passed
        Stopped,       // the stop check asked to stop
    };

    // `stop` is asked between waits; none: never stop.
    explicit HTTPConnection(std::function<bool()> stop = {});

    // Each wait gives up after `ms` (0: waits have no time-out).
    void SetWaitTimeout(uint32_t ms) { mWaitTimeoutMs = ms; }
    // The exchange gives up once the system tick reaches `tickMs`.
    void SetDeadline(uint32_t tickMs);

    // Sends `request` to `host`:`port` and receives the response into `parser`.
    Outcome Exchange(const std::string& host, int port, const std::string& request,
                     HTTPResponseParser& parser);

    // The request bytes that went out during the last exchange.
    size_t GetBytesSent() const { return mSent; }

private:
    // Calls `poll` with each step's length until it reports Ready (Done), an error
    // (SocketError), the time-out or the deadline (TimedOut), or the stop check asks to stop.
    Outcome WaitInSteps(const std::function<Platform::WaitResult(int stepMs)>& poll);
    // Done when the socket is ready, SocketError when the wait itself failed.
    Outcome WaitForSocket(bool read, bool write, bool connecting);
    Outcome Resolve(const std::string& host, uint32_t& address);
    Outcome Connect(const std::string& host, int port);
    Outcome SendAll(const std::string& request);
    Outcome Receive(HTTPResponseParser& parser);
    bool StopRequested() const { return mStop && mStop(); }

    std::function<bool()> mStop;
    uint32_t mWaitTimeoutMs = 0;
    bool mHasDeadline = false;
    uint32_t mDeadline = 0;
    Platform::SocketHandle mSocket = Platform::kInvalidSocket;
    size_t mSent = 0;
};

} // namespace Kite
