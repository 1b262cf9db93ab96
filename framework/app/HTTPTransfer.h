#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace Kite {

// Sends one ready-made HTTP/1.x request and gathers the response body on a worker thread while
// the owner polls `mResult`. The owner reads `mContent` only once the result is final (0, or 3
// and above); it may set `mAborted` and `mExiting` to stop the worker. In demo playback no
// worker starts: the result and the body come from the demo.
class HTTPTransfer
{
public:
    enum Result
    {
        RESULT_DONE = 0,
        RESULT_NOT_STARTED = 1,
        RESULT_RUNNING = 2,
        RESULT_NOT_FOUND = 3,
        RESULT_HTTP_ERROR = 4,
        RESULT_ABORTED = 5,
        RESULT_SOCKET_ERROR = 6,
        RESULT_INVALID_ADDR = 7,
        RESULT_CONNECT_FAIL = 8,
        RESULT_SEND_FAIL = 9,
        RESULT_TOO_LARGE = 10,
    };

    HTTPTransfer();
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Starts sending `request` to the server that `url` names; returns at once.
    void SendRequest(const std::string& url, const std::string& request);
    // Stops a running transfer, waits for its worker and resets to idle under a new id.
    void Abort();
    // Called while polling: records a changed result into a recorded demo, or takes the result
    // and the body from the demo in playback.
    void UpdateStatus();

    // Resets for a new transfer to `url` and reads its protocol, host, port and path.
    void PrepareTransfer(const std::string& url);

    // The id the next assignment will take (ids come from one program-wide counter).
    static int PeekNextTransferId();

    int mTransferId;
    std::string mSendData;
    std::string mURL;
    std::string mProtocol;
    std::string mHost;
    int mPort = 80;
    std::string mPath;
    int mContentLength = 0;
    std::string mContent;
    std::atomic<bool> mTransferPending{false};
    std::atomic<bool> mThreadRunning{false};
    std::atomic<bool> mAborted{false};
    std::atomic<bool> mExiting{false};
    std::atomic<int> mResult{RESULT_NOT_STARTED};
    int mLastRecordedResult = RESULT_NOT_STARTED;

private:
    // The worker: one exchange through HTTPConnection, its outcome turned into a result.
    void TransferThreadProc();
    void Fail(int result);
    void JoinWorker();

    std::thread mWorker;
};

} // namespace Kite
