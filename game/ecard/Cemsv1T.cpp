#include "game/ecard/Cemsv1T.h"

#include "framework/app/HTTPConnection.h"
#include "framework/app/HTTPResponseParser.h"
#include "game/app/SettingsText.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <new>

namespace emsv1 {

namespace {

// A redirection loop ends here: the answer that would be one more is a failed exchange.
constexpr int kMostRedirections = 5;
bool IsRedirection(int status)
{
    return status == 301 || status == 302 || status == 303;
}

// Where a Location sends the next request: another address, or a path on the same server.
bool FollowLocation(const std::string& location, SoapUrl& target)
{
    if (!location.empty() && location[0] == '/') {
        if (!IsSoapUrlPath(location))
            return false;
        target.mPath = location;
        return true;
    }
    return ParseSoapUrl(location, target);
}

std::string SettingOr(const char* name, const char* fallback)
{
    const std::string value = Kite::ReadSettingsText(name);
    return value.empty() ? fallback : value;
}

} // namespace

Cemsv1T::Cemsv1T() : mNamespace(SettingOr("ECardService\\Namespace", kDefaultNamespace))
{
    mUrl = SettingOr("ECardService\\Endpoint", kDefaultEndpoint);
    mEndpointValid = ParseSoapUrl(mUrl, mEndpoint);
}

Kite::HRESULT Cemsv1T::SetUrl(const std::string& url)
{
    SoapUrl parsed;
    if (!ParseSoapUrl(url, parsed))
        return Kite::E_FAIL;
    mUrl = url;
    mEndpoint = parsed;
    mEndpointValid = true;
    return Kite::S_OK;
}

Kite::HRESULT Cemsv1T::Fail(int kind)
{
    mClientError = kind;
    return Kite::E_FAIL;
}

Kite::HRESULT Cemsv1T::func1(const std::string& xml, std::string* func1Result, uint32_t imgInSize,
                             const unsigned char* imgIn)
{
    if (func1Result == nullptr)
        return Kite::E_POINTER;
    mClientError = kSucceeded;
    mFault = SoapFault();
    std::string envelope;
    try {
        envelope = WriteFunc1Envelope(mNamespace, xml, imgIn, imgInSize);
    } catch (const std::bad_alloc&) {
        return Fail(kWriteFailed);
    }
    Answer answer;
    if (!Post(envelope, answer))
        return Fail(kExchangeFailed);
    std::string result;
    mClientError = JudgeFunc1Answer(answer.mStatus, answer.mBody, mNamespace, result, mFault);
    if (mClientError != kSucceeded)
        return Kite::E_FAIL;
    *func1Result = std::move(result);
    return Kite::S_OK;
}

bool Cemsv1T::Post(const std::string& envelope, Answer& answer)
{
    if (!mEndpointValid)
        return false;
    // Plain HTTP to a peer that proves nothing of itself: anyone on the path can read the
    // request or answer in the service's place, and a redirection may name another host. The
    // service speaks nothing else; what travels is obfuscated, not protected.
    // A server that trickles its answer a byte at a time meets every wait's time-out: the
    // whole call, the name's lookup and every redirection included, ends at one time-out.
    const uint32_t timeout = mTimeout != 0 ? mTimeout : kDefaultTimeoutMs;
    const uint32_t deadline = Platform::SystemTickMs() + std::min<uint32_t>(timeout, 0x7fffffff);
    const std::string action = SoapActionOf(mNamespace, kFunc1);
    SoapUrl target = mEndpoint;
    for (int redirections = 0;; ++redirections) {
        answer.mBody.clear();
        Kite::HTTPResponseParser parser(answer.mBody, Kite::HTTPResponseParser::kMaxResponseBytes,
                                        Kite::HTTPResponseParser::Mode::KeepStatus);
        Kite::HTTPConnection connection;
        connection.SetWaitTimeout(timeout);
        connection.SetDeadline(deadline);
        if (connection.Exchange(target.mHost, target.mPort,
                                WriteSoapRequest(target, action, envelope),
                                parser) != Kite::HTTPConnection::Outcome::Done)
            return false;
        if (!IsWholeAnswer(parser))
            return false;
        answer.mStatus = parser.GetStatusCode();
        if (!IsRedirection(answer.mStatus))
            return true;
        if (redirections == kMostRedirections || !FollowLocation(parser.GetLocation(), target))
            return false;
    }
}

} // namespace emsv1
