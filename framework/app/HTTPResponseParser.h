#pragma once

#include <cstddef>
#include <string>

namespace Kite {

// Reads an HTTP/1.x response as its bytes arrive: the status line, the two headers a transfer
// needs (Content-Length, Transfer-Encoding) and the body, plain, length-bounded or chunked.
// Bytes are appended as they come; each pass parses at most one header line or one piece of
// body, and reports whether it moved on, so that the caller receives more only when a pass
// could not.
//
// Two modes, chosen at construction. The transfer's mode judges the status ("200" and "404")
// wherever a status line appears and knows its two headers only as written ("Content-Length: ",
// one blank). The status-keeping mode keeps the first line's status code and judges nothing by
// it, matches header names in any letter case with any blanks after the colon, keeps the
// Location header, and ends a 204 or 304 answer, or one whose Content-Length is 0, with its
// headers.
class HTTPResponseParser
{
public:
    // Responses larger than this (headers and body together) are refused.
    static constexpr size_t kMaxResponseBytes = 4 * 1024 * 1024;

    enum class Mode
    {
        JudgeStatus,
        KeepStatus,
    };

    enum class State
    {
        Receiving, // the body is not complete yet
        Complete,  // the body ended by its length or by the last chunk
        NotFound,  // the status was "404"
        BadStatus, // the status was neither "200" nor "404"
        TooLarge,  // more than the limit arrived
    };

    // The body goes into `content`, which the caller owns.
    explicit HTTPResponseParser(std::string& content, size_t limit = kMaxResponseBytes,
                                Mode mode = Mode::JudgeStatus);

    // Adds received bytes; past the limit nothing is added and the state becomes TooLarge.
    void Append(const char* data, size_t size);
    // One parse step; true when the parse position moved.
    bool Pass();

    State GetState() const { return mState; }
    bool IsFinished() const { return mState != State::Receiving; }
    // The Content-Length value, 0 when none came.
    int GetContentLength() const { return mContentLength; }
    // Status-keeping mode: the first line's status code, 0 when that line is no status line.
    int GetStatusCode() const { return mStatusCode; }
    // Status-keeping mode: the Location header's value, empty when none came.
    const std::string& GetLocation() const { return mLocation; }
    // Status-keeping mode: whether the body is still being read and ends where the peer closes
    // (no length, not chunked).
    bool EndsAtClose() const
    {
        return mState == State::Receiving && mHeadersDone && !mChunked && !mHasLength;
    }

private:
    void ReadHeaderLine(const std::string& line);
    void KeepHeaderLine(const std::string& line);
    void ReadEncoding(const std::string& value);
    void ReadLength(const std::string& value);
    void ReadChunked();
    void ReadLengthBounded();
    void ReadUntilClose();
    long long Buffered() const { return static_cast<long long>(mBuffer.size()) - mPosition; }
    void TakeBody(long long count);
    // Takes what is buffered of the `left` bytes still due; true when that finished them.
    bool TakeCounted(long long& left);

    std::string& mContent;
    const size_t mLimit;
    const Mode mMode;
    std::string mBuffer;
    // Signed: skipping the line end after a chunk can run past the bytes received so far.
    long long mPosition = 0;
    bool mHeadersDone = false;
    bool mChunked = false;
    long long mChunkLeft = 0;
    long long mLengthLeft = 0;
    int mContentLength = 0;
    bool mHasLength = false;
    bool mFirstLine = true;
    int mStatusCode = 0;
    std::string mLocation;
    State mState = State::Receiving;
};

// A number of the HTTP layer (a header field's value, a port): the lenient reader, except that
// white space where the value starts reads as 0, as the HTTP code has always read it.
int ReadHttpNumber(const std::string& value);

} // namespace Kite
