// The status-keeping mode of the response parser: the first line's code kept and nothing
// judged by it, header names in any letter case, Location kept, answers without a body.
#include "framework/app/HTTPResponseParser.h"

#include <gtest/gtest.h>

#include <string>

using Kite::HTTPResponseParser;

namespace {

// Raw replies go into the parser in one Append, Pass then runs until it returns false, and the
// state, code, body and Location are compared with the row. Two more tests show that the default
// mode turns a 302 into BadStatus and that the byte limit also holds when the status is kept. The
// body string belongs to the test and must outlive the parser, which writes into it.
struct StatusCase
{
    const char* mName;
    std::string mBytes;
    HTTPResponseParser::State mState;
    int mStatus;
    std::string mBody;
    std::string mLocation;
};

constexpr auto kComplete = HTTPResponseParser::State::Complete;
constexpr auto kReceiving = HTTPResponseParser::State::Receiving;

TEST(HTTPResponseParserKeepingStatus, ReadsEveryStatusAndItsBody)
{
    // An expected status of 0 means that no code was taken, as with four digits, HTTP/2 or a
    // status line behind another header. The body "x" still arrives in those rows, so a missing
    // code does not stop the parse.
    const StatusCase cases[] = {
        {"404 has its body", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", kComplete,
         404, "gone", ""},
        {"names in any case, blanks skipped",
         "HTTP/1.0 500 Oops\r\ncontent-LENGTH:\t 3 \r\n\r\nabcdef", kComplete, 500, "abc", ""},
        {"Location kept", "HTTP/1.1 302 Found\r\nLOCATION:   /next \r\nContent-Length: 0\r\n\r\n",
         kComplete, 302, "", "/next"},
        {"204 has no body", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nabcde", kComplete,
         204, "", ""},
        {"304 has no body", "HTTP/1.1 304 Not Modified\r\n\r\nabc", kComplete, 304, "", ""},
        {"length 0 ends with the headers", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nabc",
         kComplete, 200, "", ""},
        {"chunked in any case",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", kComplete,
         200, "hello", ""},
        {"identity reads to the close",
         "HTTP/1.1 201 Created\r\nTransfer-Encoding: identity\r\n\r\nabc", kReceiving, 201, "abc",
         ""},
        {"no reason phrase", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", kComplete, 200, "x", ""},
        {"four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 1\r\n\r\nx", kComplete, 0, "x", ""},
        {"not HTTP/1", "HTTP/2 200 OK\r\nContent-Length: 1\r\n\r\nx", kComplete, 0, "x", ""},
        {"a status line after a header is a header",
         "X-Early: 1\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", kComplete, 0, "x", ""},
    };
    for (const StatusCase& c : cases) {
        std::string body;
        HTTPResponseParser parser(body, HTTPResponseParser::kMaxResponseBytes,
                                  HTTPResponseParser::Mode::KeepStatus);
        parser.Append(c.mBytes.data(), c.mBytes.size());
        while (parser.Pass()) {
        }
        EXPECT_EQ(parser.GetState(), c.mState) << c.mName;
        EXPECT_EQ(parser.GetStatusCode(), c.mStatus) << c.mName;
        EXPECT_EQ(body, c.mBody) << c.mName;
        EXPECT_EQ(parser.GetLocation(), c.mLocation) << c.mName;
        // Only the identity row stays in Receiving: without a length or chunks nothing but the
        // close can end its body.
        EXPECT_EQ(parser.EndsAtClose(), c.mState == kReceiving) << c.mName;
    }
}

TEST(HTTPResponseParserKeepingStatus, TheTransfersModeStillJudgesTheStatus)
{
    std::string body;
    HTTPResponseParser parser(body);
    const std::string bytes = "HTTP/1.1 302 Found\r\nLocation: /next\r\n\r\n";
    parser.Append(bytes.data(), bytes.size());
    while (parser.Pass()) {
    }
    // The same kind of reply gives 302 and "/next" in the table above; here neither the code nor
    // Location is kept.
    EXPECT_EQ(parser.GetState(), HTTPResponseParser::State::BadStatus);
    EXPECT_EQ(parser.GetStatusCode(), 0);
    EXPECT_EQ(parser.GetLocation(), "");
}

TEST(HTTPResponseParserKeepingStatus, TheLimitStillHolds)
{
    std::string body;
    HTTPResponseParser parser(body, 16, HTTPResponseParser::Mode::KeepStatus);
    // These are 29 bytes against a limit of 16, and Append refuses them before any Pass. The
    // status line with its line end already takes 17, so headers count too.
    const std::string bytes = "HTTP/1.1 200 OK\r\n\r\n0123456789";
    parser.Append(bytes.data(), bytes.size());
    EXPECT_EQ(parser.GetState(), HTTPResponseParser::State::TooLarge);
}

} // namespace
