/*
 * Runs one HTTP exchange on a worker thread and hands the outcome back through atomics that the
 * owner polls. SendRequest resets the object, splits the address and starts the worker, which lets
 * a parser fill mContent and then settles mResult. UpdateStatus copies result changes into a demo
 * being recorded, or takes them from one being played. Ids from one shared counter tie demo
 * records to transfers, so playback has to draw them in the same order as the recording did.
 */
#include "framework/app/HTTPTransfer.h"

#include "framework/app/DemoRecordKind.h"
#include "framework/app/HTTPConnection.h"
#include "framework/app/HTTPResponseParser.h"
#include "framework/app/KiteAppBase.h"
#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"
#include "platform/threads/ThreadStart.h"

namespace Kite {

namespace {

std::atomic<int> gNextTransferId{1};

// Returns the value before the increment, so the first object gets 1. Its first request then runs
// as 3, because the Abort inside PrepareTransfer takes 2.
int TakeTransferId()
{
    return gNextTransferId.fetch_add(1);
}

constexpr int kPollMs = 20;

} // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(TakeTransferId()) {}

HTTPTransfer::~HTTPTransfer()
{
    // mExiting goes up before mAborted, so a worker stopped by mAborted already finds mExiting and
    // reports RESULT_ABORTED. The join is still needed after the wait, since destroying a joinable
    // std::thread ends the program.
    mExiting = true;
    mAborted = true;
    while (mThreadRunning)
        Platform::GetClock().SleepMs(kPollMs);
    JoinWorker();
}

int HTTPTransfer::PeekNextTransferId()
{
    return gNextTransferId.load();
}

void HTTPTransfer::SendRequest(const std::string& url, const std::string& request)
{
    // This comes first because its Abort joins the previous worker and clears mSendData.
    PrepareTransfer(url);
    mSendData = request;
    mTransferPending = true;
    if (gApplication != nullptr && gApplication->mPlayingDemo)
        return; // the result comes from the demo
    // Set before the thread starts: a quick worker could otherwise clear the flag first and have
    // it raised again after its end.
    mThreadRunning = true;
    mWorker = Platform::StartThread([this] { TransferThreadProc(); });
}

void HTTPTransfer::PrepareTransfer(const std::string& url)
{
    Abort();
    mTransferId = TakeTransferId();
    mURL = url;
    mAborted = false;
    mExiting = false;
    mResult = RESULT_RUNNING;
    mContent.clear();
    mContentLength = 0;
    mPort = 80;

    size_t hostStart = 0;
    const size_t slashes = url.find("//");
    if (slashes != std::string::npos) {
        // The - 1 drops the colon: with the slashes at index 5 the protocol is the first 4
        // characters and the host begins at 7.
        mProtocol = url.substr(0, slashes == 0 ? 0 : slashes - 1);
        hostStart = slashes + 2;
    }
    const size_t pathStart = url.find('/', hostStart);
    if (pathStart == std::string::npos) {
        mHost = url.substr(hostStart);
        mPath = "/";
    } else {
        mHost = url.substr(hostStart, pathStart - hostStart);
        mPath = url.substr(pathStart);
    }
    const size_t colon = mHost.find(':');
    if (colon != std::string::npos) {
        mPort = ReadHttpNumber(mHost.substr(colon + 1));
        mHost.erase(colon);
    }
}

void HTTPTransfer::Abort()
{
    // In playback mTransferPending stays raised with no worker to clear it, so the wait is entered
    // only for a real worker; otherwise it would never end.
    if (mThreadRunning) {
        mExiting = true;
        mAborted = true;
        while (mTransferPending) {
            UpdateStatus();
            Platform::GetClock().SleepMs(kPollMs);
        }
    }
    JoinWorker();
    mTransferId = TakeTransferId();
    mResult = RESULT_NOT_STARTED;
    mLastRecordedResult = RESULT_NOT_STARTED;
    mContent.clear();
    mAborted = false;
    mExiting = false;
    mURL.clear();
    mSendData.clear();
    mPath.clear();
}

void HTTPTransfer::JoinWorker()
{
    if (mWorker.joinable())
        mWorker.join();
}

void HTTPTransfer::Fail(int result)
{
    mResult = result;
    mAborted = true;
}

void HTTPTransfer::TransferThreadProc()
{
    // No time-out: the owner stops a transfer that takes too long through the abort flag.
    HTTPConnection connection([this] { return mAborted.load(); });
    HTTPResponseParser parser(mContent);
    const HTTPConnection::Outcome outcome = connection.Exchange(mHost, mPort, mSendData, parser);
    mSendData.erase(0, connection.GetBytesSent());
    mContentLength = parser.GetContentLength();
    switch (outcome) {
    case HTTPConnection::Outcome::Done:
        if (parser.GetState() == HTTPResponseParser::State::NotFound)
            Fail(RESULT_NOT_FOUND);
        else if (parser.GetState() == HTTPResponseParser::State::BadStatus)
            Fail(RESULT_HTTP_ERROR);
        else if (parser.GetState() == HTTPResponseParser::State::TooLarge)
            Fail(RESULT_TOO_LARGE);
        break;
    case HTTPConnection::Outcome::ResolveFailed:
        Fail(RESULT_INVALID_ADDR);
        break;
    case HTTPConnection::Outcome::ConnectFailed:
        Fail(RESULT_CONNECT_FAIL);
        break;
    case HTTPConnection::Outcome::SendFailed:
        Fail(RESULT_SEND_FAIL);
        break;
    case HTTPConnection::Outcome::SocketError:
        Fail(RESULT_SOCKET_ERROR);
        break;
    case HTTPConnection::Outcome::TimedOut:
    case HTTPConnection::Outcome::Stopped:
        break; // the result stays as it is
    }
    // An exit request overrides whatever the exchange gave. Otherwise a failure set above is kept,
    // and a result still at RESULT_RUNNING becomes RESULT_DONE.
    if (mExiting)
        Fail(RESULT_ABORTED);
    else if (mResult == RESULT_RUNNING)
        mResult = RESULT_DONE;
    // Both flags fall after mResult and mContent are settled. The destructor waits on the first
    // and Abort on the second.
    mThreadRunning = false;
    mTransferPending = false;
}

void HTTPTransfer::UpdateStatus()
{
    KiteAppBase* app = gApplication;
    if (app == nullptr)
        return;
    if (app->mPlayingDemo) {
        const bool due = app->mDemoNeedsHeader ? app->ReadDemoTimes()
                                               : app->mUpdateCount == app->mLastDemoUpdate;
        if (!due || app->mDemoIsShort || app->mDemoKind != DEMO_HTTP_RESULT)
            return;
        Buffer& demo = app->mDemoBuffer;
        const int position = demo.mReadBitPos;
        if (demo.ReadLong() != mTransferId) {
            demo.mReadBitPos = position; // the record belongs to another transfer
            return;
        }
        mResult = demo.ReadByte();
        mContent = demo.ReadString();
        mLastRecordedResult = mResult;
        app->mDemoNeedsHeader = true;
        return;
    }
    if (app->mRecordingDemo && mResult != mLastRecordedResult) {
        // The body is read only once the result is final; the running state goes without it.
        const int result = mResult;
        app->WriteDemoRecordHeader(false, DEMO_HTTP_RESULT);
        app->mDemoBuffer.WriteLong(mTransferId);
        app->mDemoBuffer.WriteByte(static_cast<uint8_t>(result));
        app->mDemoBuffer.WriteString(result == RESULT_RUNNING ? std::string() : mContent);
        // Stores the copy that was written, not mResult: if the worker finishes in between, the
        // next call still sees a change.
        mLastRecordedResult = result;
    }
}

} // namespace Kite
