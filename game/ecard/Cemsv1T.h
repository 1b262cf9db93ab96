#pragma once

#include "game/ecard/ResultCodes.h"
#include "game/ecard/SoapMessage.h"
#include "game/ecard/SoapUrl.h"

#include <cstdint>
#include <string>

namespace emsv1 {

// The client proxy of the e-mail web service: one call of its web method "func1" is one HTTP
// POST exchange of SOAP 1.1 messages. The endpoint and the service namespace are settings
// ("ECardService\Endpoint", "ECardService\Namespace"); without them placeholders on a name
// that never resolves stand, so an unconfigured game fails the call as a failed exchange.
// After a call, the client error kind (`ClientError`, SoapMessage.h) tells its outcome apart;
// kinds 1, 2 and 4 have no cause here.
class Cemsv1T
{
public:
    static constexpr char kDefaultEndpoint[] = "http://www.example.invalid/em/emsv1.asmx";
    static constexpr char kDefaultNamespace[] = "http://www.example.invalid/em/";
    // A wait with the time-out 0 gives up after this many milliseconds.
    static constexpr uint32_t kDefaultTimeoutMs = 10000;

    Cemsv1T();

    const std::string& GetUrl() const { return mUrl; }
    // Takes `url` as the endpoint when it is an address (SoapUrl.h): 0; otherwise E_FAIL and
    // the endpoint stays as it was.
    Kite::HRESULT SetUrl(const std::string& url);
    const std::string& GetNamespace() const { return mNamespace; }

    // Sends the request document `xml` and the picture, and stores the service's answer
    // document in `func1Result`. 0 on success; E_POINTER without `func1Result` (nothing else
    // changes); E_FAIL on any other failure, the client error kind telling which.
    Kite::HRESULT func1(const std::string& xml, std::string* func1Result, uint32_t imgInSize,
                        const unsigned char* imgIn);

    int GetClientError() const { return mClientError; }
    // The fault of the last call that the service answered with one.
    const SoapFault& GetSoapFault() const { return mFault; }

    // Milliseconds the whole call, every network wait, the host-name lookup and the
    // redirections included, may take; 0: kDefaultTimeoutMs.
    uint32_t mTimeout = 0;

private:
    // The final answer of an exchange that ended with a whole response.
    struct Answer
    {
        int mStatus = 0;
        std::string mBody;
    };
    // Posts `envelope` to the endpoint, following redirections; false for a failed exchange.
    bool Post(const std::string& envelope, Answer& answer);
    Kite::HRESULT Fail(int kind);

    std::string mUrl;
    SoapUrl mEndpoint;
    bool mEndpointValid = false;
    std::string mNamespace;
    int mClientError = 0;
    SoapFault mFault;
};

} // namespace emsv1
