#pragma once

#include <cstddef>
#include <string>

namespace Kite {

// Reads an HTTP/1.x response as its bytes arrive: the status line, the two headers a transfer
// needs (Content-Length, Transfer-Encoding) and the body, plain, length-bounded or chunked.
// Bytes are appended as they come; each pass parses at most one header line or one piece of
// body, and reports whether it moved on, so that the caller receives more only when a pass
// could not.
class HTTPResponseParser
{
public:
    // Responses larger than this (headers and body together) are refused.
    static constexpr size_t kMaxResponseBytes = 4 * 1024 * 1024;

    enum class State
    {
        Receiving, // the body is not complete yet
        Complete,  // the body ended by its length or by the last chunk
        NotFound,  // the status was "404"
        BadStatus, // the status was neither "200" nor "404"
        TooLarge,  // more than the limit arrived
    };

    // The body goes into `content`, which the caller owns.
    explicit HTTPResponseParser(std::string& content, size_t limit = kMaxResponseBytes);

    // Adds received bytes; past the limit nothing is added and the state becomes TooLarge.
    void Append(const char* data, size_t size);
    // One parse step; true when the parse position moved.
    bool Pass();

    State GetState() const { return mState; }
    bool IsFinished() const { return mState != State::Receiving; }
    // The Content-Length value, 0 when none came.
    int GetContentLength() const { return mContentLength; }

private:
    void ReadHeaderLine(const std::string& line);
    void ReadChunked();
    void ReadLengthBounded();
    void ReadUntilClose();
    long long Buffered() const { return static_cast<long long>(mBuffer.size()) - mPosition; }
    void TakeBody(long long count);
    // Takes what is buffered of the `left` bytes still due; true when that finished them.
    bool TakeCounted(long long& left);

    std::string& mContent;
    const size_t mLimit;
    std::string mBuffer;
    // Signed: skipping the line end after a chunk can run past the bytes received so far.
    long long mPosition = 0;
    bool mHeadersDone = false;
    bool mChunked = false;
    long long mChunkLeft = 0;
    long long mLengthLeft = 0;
    int mContentLength = 0;
    State mState = State::Receiving;
};

// A number of the HTTP layer (a header field's value, a port): the lenient reader, except that
// white space where the value starts reads as 0, as the HTTP code has always read it.
int ReadHttpNumber(const std::string& value);

} // namespace Kite
