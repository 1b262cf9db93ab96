/*
 * Parses an HTTP response incrementally: Append adds bytes to one buffer, and Pass advances a
 * position through it, first line by line over the headers, then over the body, which is copied to
 * the caller's string. The caller alternates the two, appending more when a pass did not move,
 * until the state leaves Receiving. The mode picks which of two header readers is used; both share
 * the readers for encoding and length, and the body code is common to both.
 */
#include "framework/app/HTTPResponseParser.h"

#include "framework/util/StringUtils.h"

#include <algorithm>
#include <cctype>

namespace Kite {

namespace {

bool StartsWith(const std::string& text, const char* prefix, size_t length)
{
    return text.compare(0, length, prefix) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "HTTP/1.x NNN", then the end or a blank and the reason: NNN; anything else 0.
int StatusCodeOf(const std::string& line)
{
    // The length test comes first because it guards the indexing after it. "HTTP/1.1 200 OK" gives
    // 200, while "HTTP/1.1 2000" gives 0 for its fourth digit.
    if (line.size() < 12 || !StartsWith(line, "HTTP/1.", 7) || !IsDigit(line[7]) ||
        line[8] != ' ' || !IsDigit(line[9]) || !IsDigit(line[10]) || !IsDigit(line[11]) ||
        (line.size() > 12 && line[12] != ' '))
        return 0;
    return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both must have ended, or a mere prefix would match.
    return i == a.size() && b[i] == '\0';
}

} // namespace

int ReadHttpNumber(const std::string& value)
{
    const bool spaced = !value.empty() && std::isspace(static_cast<unsigned char>(value[0]));
    return spaced ? 0 : ReadLeadingInt(value);
}

HTTPResponseParser::HTTPResponseParser(std::string& content, size_t limit, Mode mode)
    : mContent(content), mLimit(limit), mMode(mode)
{
}

void HTTPResponseParser::Append(const char* data, size_t size)
{
    if (mState != State::Receiving)
        return;
    // The buffer never exceeds the limit, so this subtraction cannot wrap, as adding the two sizes
    // could. Consumed bytes are not removed from the buffer, so the limit applies to the whole
    // response.
    if (size > mLimit - mBuffer.size()) {
        mState = State::TooLarge;
        return;
    }
    mBuffer.append(data, size);
}

bool HTTPResponseParser::Pass()
{
    if (mState != State::Receiving)
        return false;
    const long long start = mPosition;
    if (!mHeadersDone) {
        const size_t end = mBuffer.find("\r\n", static_cast<size_t>(mPosition));
        // An incomplete line is left in place and searched again once more bytes have come.
        if (end == std::string::npos)
            return false;
        const std::string line =
            mBuffer.substr(static_cast<size_t>(mPosition), end - static_cast<size_t>(mPosition));
        mPosition = static_cast<long long>(end) + 2;
        if (mMode == Mode::KeepStatus)
            KeepHeaderLine(line);
        else
            ReadHeaderLine(line);
        // A header line can itself end the response, by its status or by announcing no body; the
        // body step must then not run.
        if (mState != State::Receiving)
            return true;
    }
    // Tested again rather than with an else, so the pass that reads the empty line goes straight
    // on to the body. Chunked framing takes precedence over a length.
    if (mHeadersDone) {
        if (mChunked)
            ReadChunked();
        else if (mLengthLeft > 0)
            ReadLengthBounded();
        else
            ReadUntilClose();
    }
    return mPosition != start;
}

void HTTPResponseParser::ReadHeaderLine(const std::string& line)
{
    static const char kStatus[] = "HTTP/1.";
    static const char kEncoding[] = "Transfer-Encoding: ";
    static const char kLength[] = "Content-Length: ";
    if (StartsWith(line, kStatus, sizeof kStatus - 1)) {
        // The status is judged wherever its line appears, by the three characters at index 9.
        const std::string status = line.size() > 9 ? line.substr(9, 3) : std::string();
        if (status == "404")
            mState = State::NotFound;
        else if (status != "200")
            mState = State::BadStatus;
    } else if (StartsWith(line, kEncoding, sizeof kEncoding - 1)) {
        ReadEncoding(line.substr(sizeof kEncoding - 1));
    } else if (StartsWith(line, kLength, sizeof kLength - 1)) {
        ReadLength(line.substr(sizeof kLength - 1));
    } else if (line.empty()) {
        mHeadersDone = true;
    }
}

void HTTPResponseParser::KeepHeaderLine(const std::string& line)
{
    // The first line is consumed as the status line whatever it holds; a code of 0 does not stop
    // the parsing.
    if (mFirstLine) {
        mFirstLine = false;
        mStatusCode = StatusCodeOf(line);
        return;
    }
    if (line.empty()) {
        mHeadersDone = true;
        // A 204 or 304 answer has no body, whatever its headers say; a length of 0 names none.
        const bool noBody = mStatusCode == 204 || mStatusCode == 304;
        // mHasLength tells a stated length of 0 from no length at all, where the body runs until
        // the peer closes.
        if (noBody || (mHasLength && !mChunked && mLengthLeft <= 0))
            mState = State::Complete;
        return;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    const std::string name = line.substr(0, colon);
    size_t from = colon + 1;
    size_t to = line.size();
    while (from < to && IsBlank(line[from]))
        ++from;
    while (to > from && IsBlank(line[to - 1]))
        --to;
    const std::string value = line.substr(from, to - from);
    if (SameNameIgnoringCase(name, "Transfer-Encoding")) {
        ReadEncoding(value);
    } else if (SameNameIgnoringCase(name, "Content-Length")) {
        ReadLength(value);
        mHasLength = true;
    } else if (SameNameIgnoringCase(name, "Location")) {
        mLocation = value;
    }
}

void HTTPResponseParser::ReadEncoding(const std::string& value)
{
    // Anything but exactly "identity" counts as chunked, and a later "identity" does not undo it.
    if (value != "identity")
        mChunked = true;
}

void HTTPResponseParser::ReadLength(const std::string& value)
{
    // The announced length is kept for the caller while mLengthLeft counts down.
    mContentLength = ReadHttpNumber(value);
    mLengthLeft = mContentLength;
}

void HTTPResponseParser::ReadChunked()
{
    // Zero left means that a size line is due next; otherwise the current chunk goes on.
    if (mChunkLeft == 0) {
        // The skip after a chunk may have run past the received bytes; parsing resumes when they
        // arrive.
        if (mPosition > static_cast<long long>(mBuffer.size()))
            return;
        const size_t end = mBuffer.find("\r\n", static_cast<size_t>(mPosition));
        if (end == std::string::npos)
            return;
        const std::string sizeLine =
            mBuffer.substr(static_cast<size_t>(mPosition), end - static_cast<size_t>(mPosition));
        int size = 0;
        // A size that does not parse, is zero or wraps negative ends the body.
        if (!StringToInt("0x" + Trim(sizeLine), &size) || size <= 0) {
            mState = State::Complete;
            return;
        }
        // The size line is consumed even if none of its data has come, since mChunkLeft remembers
        // what is due.
        mPosition = static_cast<long long>(end) + 2;
        mChunkLeft = size;
    }
    if (TakeCounted(mChunkLeft))
        mPosition += 2; // the line end after the chunk's data, whatever it holds
}

void HTTPResponseParser::ReadLengthBounded()
{
    if (TakeCounted(mLengthLeft))
        mState = State::Complete;
}

bool HTTPResponseParser::TakeCounted(long long& left)
{
    // With 10 bytes due and 4 buffered, 4 are taken, 6 stay due and the result is false. Buffered
    // can be negative after a chunk's line end was skipped early, hence the test for n <= 0.
    const long long n = std::min(left, Buffered());
    if (n <= 0)
        return false;
    TakeBody(n);
    left -= n;
    return left == 0;
}

// Does not set Complete: only the closing of the connection, which the caller sees, ends such a
// body.
void HTTPResponseParser::ReadUntilClose()
{
    const long long n = Buffered();
    if (n > 0)
        TakeBody(n);
}

void HTTPResponseParser::TakeBody(long long count)
{
    mContent.append(mBuffer, static_cast<size_t>(mPosition), static_cast<size_t>(count));
    mPosition += count;
}

} // namespace Kite
