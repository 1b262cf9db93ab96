/*
 * Runs HTTPTransfer against a scripted loopback server and checks the result, body, id and thread
 * flag it leaves in its public fields. SendRequest starts a transfer, and WaitForResult then polls
 * UpdateStatus until the result is final. Other tests cover failed lookups and connections, the
 * size limit, stopping a transfer midway, a recorded transfer played back without a server, and
 * the splitting of URLs. The last tests feed HTTPResponseParser directly, without a socket.
 */
#include "framework/app/HTTPTransfer.h"
#include "framework/app/HTTPResponseParser.h"
#include "framework/app/KiteAppBase.h"
#include "platform/net/HostResolver.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReplayFromStart.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

using Kite::HTTPResponseParser;
using Kite::HTTPTransfer;
using TestSupport::LoopbackServer;
using TestSupport::ScriptedReply;

using namespace std::string_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Polls until the transfer's result is final; false after `ms`.
bool WaitForResult(HTTPTransfer& transfer, int ms = 5000)
{
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < deadline) {
        // The result is read only after UpdateStatus. A transfer with mTransferPending still set
        // counts as unfinished, even if mResult has already left RESULT_RUNNING.
        transfer.UpdateStatus();
        if (transfer.mResult != HTTPTransfer::RESULT_RUNNING && !transfer.mTransferPending)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

const std::string kRequest = "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";

// One scripted reply and its outcome. mResult is the plain number of the transfer's result: 0 for
// the 200 replies, 3 for the 404, 4 for the 302 and the late 500.
struct ReplyCase
{
    const char* mName;
    ScriptedReply mReply;
    int mResult;
    std::string mBody;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.mName;
}

class HTTPTransferReplies : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(HTTPTransferReplies, GiveTheirResultAndBody)
{
    const ReplyCase& c = GetParam();
    // Declared before the transfer, so the transfer is destroyed first, while the server still
    // exists.
    LoopbackServer server({c.mReply});
    HTTPTransfer transfer;
    transfer.SendRequest(server.Url("/x"), kRequest);
    ASSERT_TRUE(WaitForResult(transfer)) << c.mName;
    EXPECT_EQ(transfer.mResult, c.mResult) << c.mName;
    EXPECT_EQ(transfer.mContent, c.mBody) << c.mName;
    // This has to be an ASSERT: with no request received, Requests()[0] below would read past the
    // end.
    ASSERT_TRUE(server.WaitForRequests(1, 1000));
    // The request text goes out unchanged: the URL asks for /x, yet the server receives the "GET
    // /" of kRequest.
    EXPECT_EQ(server.Requests()[0], kRequest);
}

// With keepOpen the connection stays up after the bytes, so only the length or the last chunk can
// end the transfer, not the close.
ScriptedReply Reply(const std::string& bytes, bool keepOpen = false)
{
    ScriptedReply reply;
    reply.mBytes = bytes;
    reply.mKeepOpen = keepOpen;
    return reply;
}

// Splits the status line, headers, size lines and chunk data at every byte, so the result must not
// depend on how reads fall.
ScriptedReply OneByteAtATime(const std::string& bytes)
{
    ScriptedReply reply = Reply(bytes);
    reply.mOneByteAtATime = true;
    return reply;
}

// In this mode header lines are matched strictly: neither "content-length: 2" nor "Content-Length:
// 2" with two blanks is taken, so "abcd" runs to the close. An encoding other than identity is
// read as chunked and not unpacked, hence "abc" for gzip. A bad size line or an early close still
// gives result 0 with the bytes read so far, while a 404 or 302 leaves the content empty.
INSTANTIATE_TEST_SUITE_P(
    Loopback, HTTPTransferReplies,
    testing::Values(
        // The length ends the body at once: the server keeps the connection open.
        ReplyCase{"length", Reply("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", true), 0,
                  "abc"},
        ReplyCase{"chunked",
                  Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                        "5\r\nhello\r\n0\r\n\r\n",
                        true),
                  0, "hello"},
        ReplyCase{"close", Reply("HTTP/1.0 200 OK\r\n\r\nevery byte\0here"s), 0,
                  "every byte\0here"s},
        ReplyCase{"not found", Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"), 3,
                  ""},
        ReplyCase{"redirect", Reply("HTTP/1.1 302 Found\r\n\r\nelsewhere"), 4, ""},
        ReplyCase{"status after a header", Reply("X-Early: 1\r\nHTTP/1.1 500 Oops\r\n\r\nbody"), 4,
                  ""},
        ReplyCase{"gzip is chunked",
                  Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n"
                        "3\r\nabc\r\n0\r\n\r\n"),
                  0, "abc"},
        ReplyCase{"identity is plain",
                  Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n3\r\nabc"), 0,
                  "3\r\nabc"},
        ReplyCase{"other letter case ignored",
                  Reply("HTTP/1.1 200 OK\r\ncontent-length: 2\r\nContent-Length:  2\r\n\r\nabcd"),
                  0, "abcd"},
        ReplyCase{"one byte at a time",
                  OneByteAtATime("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                 "2\r\nab\r\n3\r\ncde\r\n0\r\n\r\n"),
                  0, "abcde"},
        ReplyCase{"size line not hexadecimal",
                  Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\nzz\r\ncd"),
                  0, "ab"},
        ReplyCase{"short body, peer closes",
                  Reply("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"), 0, "abc"}),
    TestSupport::CaseName());

TEST(HTTPTransfer, ClosedPortFailsToConnect)
{
    HTTPTransfer transfer;
    transfer.SendRequest(
        "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/", kRequest);
    ASSERT_TRUE(WaitForResult(transfer));
    EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_CONNECT_FAIL);
}

// Refuses every lookup without asking the network and keeps the host name it was given; the
// address parameter is left untouched.
class FailingResolver : public Platform::HostResolver
{
public:
    bool Resolve(const std::string& host, uint32_t&) override
    {
        mAsked = host;
        return false;
    }
    std::string mAsked;
};

TEST(HTTPTransfer, UnresolvedHostFails)
{
    FailingResolver resolver;
    Platform::HostResolver& before = Platform::GetHostResolver();
    Platform::SetHostResolver(&resolver);
    HTTPTransfer transfer;
    transfer.SendRequest("http://no.such.host/", kRequest);
    const bool finished = WaitForResult(transfer);
    // Put back before the ASSERT, which returns from the test on failure and would leave the
    // global resolver pointing at a destroyed local. For the same reason the wait's answer is
    // stored first.
    Platform::SetHostResolver(&before);
    ASSERT_TRUE(finished);
    EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_INVALID_ADDR);
    EXPECT_EQ(resolver.mAsked, "no.such.host");
}

TEST(HTTPTransfer, OversizedReplyIsRefused)
{
    // The body alone is exactly as long as the limit; the 19 bytes of status line and blank line
    // push the reply over it.
    const std::string body(HTTPResponseParser::kMaxResponseBytes, 'b');
    LoopbackServer server({Reply("HTTP/1.0 200 OK\r\n\r\n" + body)});
    HTTPTransfer transfer;
    transfer.SendRequest(server.Url(), kRequest);
    ASSERT_TRUE(WaitForResult(transfer, 30000));
    EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_TOO_LARGE);
}

TEST(HTTPTransfer, ExitRequestDuringASlowBodyStopsTheWorker)
{
    ScriptedReply slow = Reply("HTTP/1.0 200 OK\r\n\r\n");
    // The server goes on sending body bytes slowly. No length is given, so the transfer is still
    // running after the pause below.
    slow.mTrickleMs = 20;
    LoopbackServer server({slow});
    HTTPTransfer transfer;
    transfer.SendRequest(server.Url(), kRequest);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(transfer.mResult, HTTPTransfer::RESULT_RUNNING);
    // The flags are set directly because Abort would reset the transfer to RESULT_NOT_STARTED.
    // This way the worker ends by itself with RESULT_ABORTED and the bytes received so far stay in
    // mContent.
    transfer.mExiting = true;
    transfer.mAborted = true;
    ASSERT_TRUE(WaitForResult(transfer, 1000));
    EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_ABORTED);
    EXPECT_FALSE(transfer.mThreadRunning);
    EXPECT_FALSE(transfer.mContent.empty());
}

TEST(HTTPTransfer, DestructionDuringATransferReturns)
{
    LoopbackServer server({Reply("", true)});
    {
        HTTPTransfer transfer;
        transfer.SendRequest(server.Url(), kRequest);
        // Once the request has arrived, the worker is waiting for an answer that never comes. The
        // transfer is destroyed in that state at the end of this block, with the server still up.
        ASSERT_TRUE(server.WaitForRequests(1, 2000));
    }
    // Reaching this line is the check: a destructor that waited for the reply would hang the test.
    SUCCEED();
}

TEST(HTTPTransfer, AbortResetsToIdleUnderANewId)
{
    LoopbackServer server({Reply("", true)});
    HTTPTransfer transfer;
    transfer.SendRequest(server.Url(), kRequest);
    const int id = transfer.mTransferId;
    // Abort needs no polling afterwards: when it returns, the thread flag is down, the URL is
    // cleared and a higher id is in place.
    transfer.Abort();
    EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_NOT_STARTED);
    EXPECT_FALSE(transfer.mThreadRunning);
    EXPECT_GT(transfer.mTransferId, id);
    EXPECT_TRUE(transfer.mURL.empty());
}

TEST(HTTPTransfer, IdsComeFromOneCounter)
{
    // Peeking does not use up the id; the transfer constructed next receives this very number.
    const int next = HTTPTransfer::PeekNextTransferId();
    HTTPTransfer transfer;
    EXPECT_EQ(transfer.mTransferId, next);
    // SendRequest passes through Abort (one id) and takes its own.
    transfer.PrepareTransfer("http://127.0.0.1/");
    // If next is 7, the constructor takes 7, the abort 8 and the prepared transfer 9.
    EXPECT_EQ(transfer.mTransferId, next + 2);
}

TEST(HTTPTransfer, ARecordedTransferReplaysWithoutAServer)
{
    Kite::KiteAppBase app;
    app.mRecordingDemo = true;
    int recordedId = 0;
    {
        LoopbackServer server({Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")});
        HTTPTransfer transfer;
        transfer.SendRequest(server.Url(), kRequest);
        recordedId = transfer.mTransferId;
        // Called straight after SendRequest so that the recording holds a running state ahead of
        // the final one; the playback below expects them in that order.
        transfer.UpdateStatus(); // the running state, once
        ASSERT_TRUE(WaitForResult(transfer));
        ASSERT_EQ(transfer.mResult, HTTPTransfer::RESULT_DONE);
    }

    TestSupport::ReplayFromStart(app);
    HTTPTransfer replayed;
    // No server is needed at this address: during playback SendRequest starts no thread, and the
    // results come from the recording.
    replayed.SendRequest("http://127.0.0.1:1/", kRequest);
    EXPECT_FALSE(replayed.mThreadRunning);
    // A fresh process gives the transfer the recorded id; here it is set by hand.
    replayed.mTransferId = recordedId;
    replayed.UpdateStatus();
    EXPECT_EQ(replayed.mResult, HTTPTransfer::RESULT_RUNNING);
    // Each call takes one recorded state, so the second brings the final result together with the
    // recorded body.
    replayed.UpdateStatus();
    EXPECT_EQ(replayed.mResult, HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(replayed.mContent, "hello");

    // A record of another transfer is left for it.
    HTTPTransfer other;
    TestSupport::ReplayFromStart(app);
    other.SendRequest("http://127.0.0.1:1/", kRequest);
    other.UpdateStatus();
    EXPECT_EQ(other.mResult, HTTPTransfer::RESULT_RUNNING);
    app.mPlayingDemo = false;
}

struct UrlCase
{
    std::string mUrl;
    std::string mProtocol;
    std::string mHost;
    int mPort;
    std::string mPath;
};

TEST(HTTPTransfer, PrepareTransferReadsTheUrl)
{
    // Missing parts are filled in: an empty protocol, port 80, path "/". A port too large for an
    // int is clamped to 2147483647, while a negative one is kept as written.
    const UrlCase cases[] = {
        {"http://example.invalid/x/y", "http", "example.invalid", 80, "/x/y"},
        {"http://example.invalid:8080", "http", "example.invalid", 8080, "/"},
        {"example.invalid/a", "", "example.invalid", 80, "/a"},
        {"https://h:99999999999/p", "https", "h", 2147483647, "/p"},
        {"http://h:-3/", "http", "h", -3, "/"},
        {"//h", "", "h", 80, "/"},
    };
    for (const UrlCase& c : cases) {
        HTTPTransfer transfer;
        transfer.PrepareTransfer(c.mUrl);
        EXPECT_EQ(transfer.mProtocol, c.mProtocol) << c.mUrl;
        EXPECT_EQ(transfer.mHost, c.mHost) << c.mUrl;
        EXPECT_EQ(transfer.mPort, c.mPort) << c.mUrl;
        EXPECT_EQ(transfer.mPath, c.mPath) << c.mUrl;
        // Preparing alone already sets RESULT_RUNNING, before any request is sent.
        EXPECT_EQ(transfer.mResult, HTTPTransfer::RESULT_RUNNING);
    }
}

// The parser on its own: the same bytes in any split give the same body.
TEST(HTTPResponseParser, AnySplitGivesTheSameBody)
{
    const std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                              "4\r\nwiki\r\n5\r\npedia\r\n0\r\n\r\n";
    // The reply has 71 bytes. Piece size 1 cuts inside every line end and chunk, and the last size
    // delivers everything at once.
    for (size_t piece = 1; piece <= reply.size(); ++piece) {
        std::string body;
        HTTPResponseParser parser(body);
        for (size_t at = 0; at < reply.size() && !parser.IsFinished(); at += piece) {
            // The last piece is shortened to what is left: size 50 gives pieces of 50 and 21.
            parser.Append(reply.data() + at, std::min(piece, reply.size() - at));
            while (parser.Pass()) {
            }
        }
        EXPECT_EQ(parser.GetState(), HTTPResponseParser::State::Complete) << piece;
        EXPECT_EQ(body, "wikipedia") << piece;
    }
}

TEST(HTTPResponseParser, NegativeChunkSizeEndsTheBody)
{
    std::string body;
    HTTPResponseParser parser(body);
    // Read as a signed 32-bit number, FFFFFFFF is -1. It ends the body like a size of 0, so "bbbb"
    // is dropped and the state is Complete.
    const std::string reply =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\nFFFFFFFF\r\nbbbb";
    parser.Append(reply.data(), reply.size());
    while (parser.Pass()) {
    }
    EXPECT_EQ(parser.GetState(), HTTPResponseParser::State::Complete);
    EXPECT_EQ(body, "a");
}

TEST(HTTPResponseParser, LimitRefusesMore)
{
    std::string body;
    HTTPResponseParser parser(body, 10);
    // Exactly 10 bytes still fit a limit of 10; the eleventh is refused, by Append itself.
    parser.Append("HTTP/1.0 2", 10);
    EXPECT_FALSE(parser.IsFinished());
    parser.Append("0", 1);
    EXPECT_EQ(parser.GetState(), HTTPResponseParser::State::TooLarge);
}

TEST(HTTPResponseParser, HugeContentLengthDoesNotOverflow)
{
    std::string body;
    HTTPResponseParser parser(body);
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nab";
    parser.Append(reply.data(), reply.size());
    while (parser.Pass()) {
    }
    // The length is clamped to the largest int. Only 2 of those bytes have come, so the parser
    // keeps waiting for more.
    EXPECT_EQ(parser.GetContentLength(), 2147483647);
    EXPECT_EQ(body, "ab");
    EXPECT_FALSE(parser.IsFinished());
}

} // namespace
