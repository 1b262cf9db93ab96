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

} // namespace

int ReadHttpNumber(const std::string& value)
{
    const bool spaced = !value.empty() && std::isspace(static_cast<unsigned char>(value[0]));
    return spaced ? 0 : ReadLeadingInt(value);
}

HTTPResponseParser::HTTPResponseParser(std::string& content, size_t limit)
    : mContent(content), mLimit(limit)
{
}

void HTTPResponseParser::Append(const char* data, size_t size)
{
    if (mState != State::Receiving)
        return;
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
        if (end == std::string::npos)
            return false;
        const std::string line =
            mBuffer.substr(static_cast<size_t>(mPosition), end - static_cast<size_t>(mPosition));
        mPosition = static_cast<long long>(end) + 2;
        ReadHeaderLine(line);
        if (mState != State::Receiving)
            return true;
    }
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
        if (line.substr(sizeof kEncoding - 1) != "identity")
            mChunked = true;
    } else if (StartsWith(line, kLength, sizeof kLength - 1)) {
        mContentLength = ReadHttpNumber(line.substr(sizeof kLength - 1));
        mLengthLeft = mContentLength;
    } else if (line.empty()) {
        mHeadersDone = true;
    }
}

void HTTPResponseParser::ReadChunked()
{
    if (mChunkLeft == 0) {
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
    const long long n = std::min(left, Buffered());
    if (n <= 0)
        return false;
    TakeBody(n);
    left -= n;
    return left == 0;
}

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
