#include "framework/app/HTTPTransfer.h"

#include "framework/app/DemoRecordKind.h"
#include "framework/app/HTTPResponseParser.h"
#include "framework/app/KiteAppBase.h"
#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"
#include "platform/net/HostResolver.h"
#include "platform/threads/ThreadStart.h"

namespace Kite {

namespace {

std::atomic<int> gNextTransferId{1};

int TakeTransferId()
{
    return gNextTransferId.fetch_add(1);
}

// A stop request is seen within one wait.
constexpr int kWaitMs = 100;
constexpr int kPollMs = 20;
constexpr size_t kReceiveChunk = 256;

} // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(TakeTransferId()) {}

HTTPTransfer::~HTTPTransfer()
{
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
    PrepareTransfer(url);
    mSendData = request;
    mTransferPending = true;
    if (gApplication != nullptr && gApplication->mPlayingDemo)
        return; // the result comes from the demo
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

bool HTTPTransfer::WaitForSocket(bool read, bool write)
{
    if (mAborted)
        return true;
    for (;;) {
        const Platform::WaitResult waited =
            Platform::WaitSocket(mSocket, read, write, mConnecting, kWaitMs);
        if (waited == Platform::WaitResult::Error || waited == Platform::WaitResult::Exception) {
            Fail(RESULT_SOCKET_ERROR);
            return false;
        }
        if (waited == Platform::WaitResult::Ready || mAborted)
            return true;
    }
}

bool HTTPTransfer::Connect()
{
    uint32_t address = 0;
    if (!Platform::ParseDottedAddress(mHost, address) &&
        !Platform::GetHostResolver().Resolve(mHost, address)) {
        Fail(RESULT_INVALID_ADDR);
        return false;
    }
    const Platform::ConnectResult connected =
        Platform::ConnectSocket(mSocket, address, static_cast<uint16_t>(mPort));
    if (connected == Platform::ConnectResult::Connected)
        return true;
    if (connected == Platform::ConnectResult::Failed)
        Fail(RESULT_CONNECT_FAIL);
    mConnecting = true;
    const bool ready = WaitForSocket(false, true);
    mConnecting = false;
    if (!ready)
        Fail(RESULT_CONNECT_FAIL);
    return !mAborted;
}

void HTTPTransfer::SendAll()
{
    size_t sent = 0;
    while (sent < mSendData.size() && !mAborted) {
        if (!WaitForSocket(false, true) || mAborted)
            break;
        const long n =
            Platform::SendSocket(mSocket, mSendData.data() + sent, mSendData.size() - sent);
        if (n > 0)
            sent += static_cast<size_t>(n);
        else if (n < 0)
            Fail(RESULT_SEND_FAIL);
        // 0: the socket took nothing this time; wait for it again.
    }
    mSendData.erase(0, sent);
}

void HTTPTransfer::Receive()
{
    HTTPResponseParser parser(mContent);
    bool moved = false;
    char chunk[kReceiveChunk];
    for (;;) {
        if (!moved) {
            if (!WaitForSocket(true, false) || mAborted)
                return;
            const long n = Platform::ReceiveSocket(mSocket, chunk, sizeof chunk);
            if (n == 0 || n == -1)
                return; // the peer closed, or an error: the body ends with what came
            if (n > 0)
                parser.Append(chunk, static_cast<size_t>(n));
        }
        moved = parser.Pass();
        mContentLength = parser.GetContentLength();
        switch (parser.GetState()) {
        case HTTPResponseParser::State::Receiving:
            break;
        case HTTPResponseParser::State::Complete:
            return;
        case HTTPResponseParser::State::NotFound:
            Fail(RESULT_NOT_FOUND);
            break;
        case HTTPResponseParser::State::BadStatus:
            Fail(RESULT_HTTP_ERROR);
            break;
        case HTTPResponseParser::State::TooLarge:
            Fail(RESULT_TOO_LARGE);
            break;
        }
        if (mAborted)
            return;
    }
}

void HTTPTransfer::TransferThreadProc()
{
    mSocket = Platform::CreateStreamSocket();
    if (mSocket == Platform::kInvalidSocket)
        Fail(RESULT_SOCKET_ERROR);
    if (!mAborted && Connect()) {
        SendAll();
        if (!mAborted)
            Receive();
    }
    Platform::CloseSocket(mSocket);
    mSocket = Platform::kInvalidSocket;
    if (mExiting)
        Fail(RESULT_ABORTED);
    else if (mResult == RESULT_RUNNING)
        mResult = RESULT_DONE;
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
        mLastRecordedResult = result;
    }
}

} // namespace Kite
