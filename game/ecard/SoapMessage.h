#pragma once

#include "game/ecard/SoapUrl.h"

namespace Kite {
class HTTPResponseParser;
}

#include <cstddef>
#include <cstdint>
#include <string>

namespace emsv1 {

// The service's one web method, as constant data: the request's method element, the answer's
// wrapper and its result element. No SOAP headers go either way; the SOAPAction is the
// service namespace followed by the method's name, in double quotes.
struct WebMethod
{
    const char* mMethod;
    const char* mWrapper;
    const char* mResult;
};
inline constexpr WebMethod kFunc1{"func1", "func1Response", "func1Result"};

// The SOAPAction header's value for `method` of the service namespace `ns`.
std::string SoapActionOf(const std::string& ns, const WebMethod& method);

// The fields of a SOAP 1.1 fault, Latin-1 text; the detail is its inner markup.
struct SoapFault
{
    std::string mCode;
    std::string mText;
    std::string mActor;
    std::string mDetail;
};

// The bytes in base64 (the standard alphabet, '=' padding, no line breaks).
std::string EncodeBase64(const unsigned char* bytes, size_t count);
// Character data: "&", "<" and ">" escaped, everything else as it stands.
std::string EscapeXmlText(const std::string& text);

// The SOAP 1.1 envelope of one call of "func1" in the service namespace `ns`: the Latin-1
// document `xml` as UTF-8 character data, the picture in base64, no white space between the
// elements and no XML declaration.
std::string WriteFunc1Envelope(const std::string& ns, const std::string& xml,
                               const unsigned char* picture, uint32_t pictureSize);
// The HTTP request that posts `envelope` to `endpoint` with the action `soapAction`.
std::string WriteSoapRequest(const SoapUrl& endpoint, const std::string& soapAction,
                             const std::string& envelope);

// Reads an answer body: an Envelope whose Body holds the "func1Response" of the namespace `ns`
// with one "func1Result", whose text (as Latin-1) goes into `result`. False for any other body.
bool ReadFunc1Answer(const std::string& body, const std::string& ns, std::string& result);
// Reads the fault of a failed call: an Envelope whose Body holds a Fault with its code and
// text, and maybe an actor and a detail. False for any other body, `fault` then unchanged.
bool ReadSoapFault(const std::string& body, SoapFault& fault);

// The proxy's client error kinds that have a cause here.
enum ClientError
{
    kSucceeded = 0,
    kWriteFailed = 3,      // the request could not be written
    kExchangeFailed = 5,   // no whole answer that completes the exchange, other than a 500
    kServerError = 6,      // a completed exchange with a status other than 200 and 202
    kSoapFault = 7,        // status 500
    kFaultUnreadable = 8,  // status 500 with a body that is no fault
    kNoBody = 9,           // status 200 without a body
    kAnswerUnreadable = 10 // an answer body of another form
};

// Whether the parser holds a whole answer: complete, or read to the close where no length
// bounds it. One cut off, or past the size limit, is a failed receive.
bool IsWholeAnswer(const Kite::HTTPResponseParser& parser);
// The kind of the final answer of an exchange, with `status` and `body`; on success the answer
// document goes into `result`, and a 500's fault into `fault`.
ClientError JudgeFunc1Answer(int status, const std::string& body, const std::string& ns,
                             std::string& result, SoapFault& fault);

} // namespace emsv1
