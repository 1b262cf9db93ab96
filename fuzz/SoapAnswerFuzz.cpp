// Feeds arbitrary bytes to the readers of the web method's answers. The first byte chooses: even,
// a whole HTTP answer through the status-keeping parser, the judgement of its status and body
// and the address of a redirection; odd, a body alone through both envelope readers. None may
// crash, loop or read past its input.
#include "framework/app/HTTPResponseParser.h"
#include "game/ecard/SoapMessage.h"
#include "game/ecard/SoapUrl.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const std::string kNs = "http://www.example.invalid/em/";

void ReadBody(const std::string& body)
{
    std::string result;
    emsv1::SoapFault fault;
    emsv1::ReadFunc1Answer(body, kNs, result);
    emsv1::ReadSoapFault(body, fault);
}

void ReadWholeAnswer(const char* data, size_t size)
{
    std::string body;
    Kite::HTTPResponseParser parser(body, 1u << 16, Kite::HTTPResponseParser::Mode::KeepStatus);
    parser.Append(data, size);
    size_t passes = 0;
    while (parser.Pass()) {
        if (++passes > 3 * size + 8)
            __builtin_trap();
    }
    if (body.size() > size || !emsv1::IsWholeAnswer(parser))
        return;
    std::string result;
    emsv1::SoapFault fault;
    emsv1::JudgeFunc1Answer(parser.GetStatusCode(), body, kNs, result, fault);
    emsv1::SoapUrl url;
    emsv1::ParseSoapUrl(parser.GetLocation(), url);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    if (data[0] & 1)
        ReadBody(std::string(bytes, size - 1));
    else
        ReadWholeAnswer(bytes, size - 1);
    return 0;
}
