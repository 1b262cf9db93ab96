/*
 * Builds and reads the messages of one SOAP call. Going out, the document and picture are put into
 * an envelope, which is then wrapped in an HTTP POST. Coming back, the HTTP status is judged first
 * and decides whether the body is read as an answer, as a fault or not at all. Text is Latin-1 on
 * the callers' side and UTF-8 inside the XML, so it is converted at both borders.
 */
#include "game/ecard/SoapMessage.h"

#include "framework/app/HTTPResponseParser.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/text/Latin1.h"

#include <tinyxml2.h>

namespace emsv1 {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The name after its prefix.
const char* LocalName(const XMLElement& element)
{
    const char* name = element.Name();
    // Moves past each colon, so "soap:Body" gives "Body" and a name without a prefix is returned
    // whole.
    for (const char* at = name; *at != '\0'; ++at)
        if (*at == ':')
            name = at + 1;
    return name;
}

bool HasLocalName(const XMLElement& element, const char* name)
{
    return std::string(LocalName(element)) == name;
}

// The first child element of that local name, or nullptr.
const XMLElement* Child(const XMLElement& parent, const char* name)
{
    // Looks at direct children only; deeper elements of the same name are not found.
    for (const XMLElement* child = parent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        if (HasLocalName(*child, name))
            return child;
    return nullptr;
}

// The namespace an element's prefix (or, without one, the default) stands for where it is
// declared: on the element or the nearest ancestor that declares it. Empty when none does.
std::string NamespaceOf(const XMLElement& element)
{
    const std::string name = element.Name();
    const size_t colon = name.rfind(':');
    // An element "s:func1Response" is looked up by "xmlns:s", one without a prefix by "xmlns".
    const std::string declaration =
        colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
    // Walks outwards from the element itself, so the nearest declaration wins over one further
    // out.
    for (const XMLNode* node = &element; node != nullptr; node = node->Parent()) {
        const XMLElement* at = node->ToElement();
        // The parent of the root is the document, which is not an element, and the walk ends
        // there.
        if (at == nullptr)
            break;
        if (const char* value = at->Attribute(declaration.c_str()))
            return value;
    }
    return std::string();
}

// The Body of a SOAP envelope, or nullptr when the document is not one.
const XMLElement* EnvelopeBody(tinyxml2::XMLDocument& document, const std::string& body)
{
    // The document is the caller's because the returned element lives inside it and dies with it.
    if (!Kite::XmlParseText(&document, body, "E-card service answer"))
        return nullptr;
    const XMLElement* root = document.RootElement();
    if (root == nullptr || !HasLocalName(*root, "Envelope"))
        return nullptr;
    return Child(*root, "Body");
}

// The text of an element that holds text only (comments aside), as Latin-1; false when it
// holds elements.
bool TextOf(const XMLElement& element, std::string& text)
{
    std::string utf8;
    for (const XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        // Refused even when text was already gathered; `text` is assigned only at the end and so
        // keeps its old value.
        if (child->ToElement() != nullptr)
            return false;
        // Pieces split by a comment are joined: "ab", a comment and "cd" give "abcd".
        if (child->ToText() != nullptr)
            utf8 += child->Value();
    }
    text = Platform::Utf8ToLatin1(utf8);
    return true;
}

// The element's content as markup, as Latin-1.
std::string InnerMarkup(const XMLElement& element)
{
    std::string utf8;
    for (const XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        // A fresh compact printer for each child, so no indentation or line breaks are added to
        // the markup.
        tinyxml2::XMLPrinter printer(nullptr, true);
        child->Accept(&printer);
        utf8 += printer.CStr();
    }
    return Platform::Utf8ToLatin1(utf8);
}

std::string EscapeXmlAttribute(const std::string& text)
{
    std::string escaped;
    // The text is escaped first and the quotes after it; the other way round, the "&" of "&quot;"
    // would be escaped again.
    for (char c : EscapeXmlText(text)) {
        if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::string EncodeBase64(const unsigned char* bytes, size_t count)
{
    std::string text;
    // Each group of up to three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((count + 2) / 3 * 4);
    for (size_t i = 0; i < count; i += 3) {
        const size_t left = count - i;
        // Missing bytes count as zero bits. The single byte 77 gives the group 77 << 16, whose
        // first two six-bit values are 19 and 16, "T" and "Q"; the rest is padding, so the text is
        // "TQ==".
        const uint32_t group = (uint32_t(bytes[i]) << 16) |
                               (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                               (left > 2 ? uint32_t(bytes[i + 2]) : 0);
        text += kBase64Alphabet[(group >> 18) & 63];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += left > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return text;
}

std::string EscapeXmlText(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the "&" of an inserted entity is never escaped itself.
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

std::string WriteFunc1Envelope(const std::string& ns, const std::string& xml,
                               const unsigned char* picture, uint32_t pictureSize)
{
    std::string envelope =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<soap:Body><";
    envelope += kFunc1.mMethod;
    envelope += " xmlns=\"";
    // Converted before escaping; it stands between double quotes, so quotes must be escaped too.
    envelope += EscapeXmlAttribute(Platform::Latin1ToUtf8(ns));
    envelope += "\"><xml>";
    // The document travels as text inside <xml>, not as nested elements, so its own markup is
    // escaped.
    envelope += EscapeXmlText(Platform::Latin1ToUtf8(xml));
    envelope += "</xml><ImgIn>";
    // A null picture counts as zero bytes whatever its size says, which leaves ImgIn empty but
    // present.
    envelope += EncodeBase64(picture, picture != nullptr ? pictureSize : 0);
    envelope += "</ImgIn></";
    envelope += kFunc1.mMethod;
    envelope += "></soap:Body></soap:Envelope>";
    return envelope;
}

std::string SoapActionOf(const std::string& ns, const WebMethod& method)
{
    // Nothing is put between the two parts: a namespace "urn:a/" gives "urn:a/func1" in quotes, so
    // any separator must be the namespace's own last character.
    return "\"" + ns + method.mMethod + "\"";
}

std::string WriteSoapRequest(const SoapUrl& endpoint, const std::string& soapAction,
                             const std::string& envelope)
{
    std::string host = endpoint.mHost;
    // Port 80 is HTTP's default and is left out; port 8080 gives "host:8080".
    if (endpoint.mPort != 80)
        host += ":" + std::to_string(endpoint.mPort);
    // The length counts bytes of the envelope, which is already UTF-8 here. The blank line after
    // the last header separates it from the body.
    return "POST " + endpoint.mPath + " HTTP/1.1\r\n" + "Host: " + host + "\r\n" +
           "SOAPAction: " + soapAction + "\r\n" + "Accept: text/xml\r\n" +
           "Content-Type: text/xml; charset=utf-8\r\n" +
           "Content-Length: " + std::to_string(envelope.size()) + "\r\n" +
           "Connection: close\r\n\r\n" + envelope;
}

bool ReadFunc1Answer(const std::string& body, const std::string& ns, std::string& result)
{
    tinyxml2::XMLDocument document;
    const XMLElement* soapBody = EnvelopeBody(document, body);
    const XMLElement* response = soapBody != nullptr ? Child(*soapBody, kFunc1.mWrapper) : nullptr;
    // The local name alone is not enough: the same element in another namespace is refused.
    if (response == nullptr || NamespaceOf(*response) != Platform::Latin1ToUtf8(ns))
        return false;
    const XMLElement* answer = Child(*response, kFunc1.mResult);
    if (answer == nullptr)
        return false;
    // Child returned the first match, so a duplicate can only come after it.
    for (const XMLElement* other = answer->NextSiblingElement(); other != nullptr;
         other = other->NextSiblingElement())
        if (HasLocalName(*other, kFunc1.mResult))
            return false; // one result only
    return TextOf(*answer, result);
}

bool IsWholeAnswer(const Kite::HTTPResponseParser& parser)
{
    // An answer without a length has no end of its own, so the close of the connection counts as
    // its end.
    return parser.GetState() == Kite::HTTPResponseParser::State::Complete || parser.EndsAtClose();
}

ClientError JudgeFunc1Answer(int status, const std::string& body, const std::string& ns,
                             std::string& result, SoapFault& fault)
{
    // Tested before the other statuses, since a 500 may carry a fault. With an empty body it is
    // still kSoapFault, and `fault` keeps what it held.
    if (status == 500) {
        if (!body.empty() && !ReadSoapFault(body, fault))
            return kFaultUnreadable;
        return kSoapFault;
    }
    // Sorts statuses into completed and failed exchanges: 404 ends here as kExchangeFailed, while
    // 204 goes on and becomes kServerError below.
    const bool completes = (status >= 200 && status <= 206) || status == 304 || status == 305;
    if (!completes)
        return kExchangeFailed;
    if (status == 200 && body.empty())
        return kNoBody;
    if (status != 200 && status != 202)
        return kServerError;
    // An accepted request has nothing to read, so its answer does not parse.
    const std::string answer = status == 200 ? body : std::string();
    return ReadFunc1Answer(answer, ns, result) ? kSucceeded : kAnswerUnreadable;
}

bool ReadSoapFault(const std::string& body, SoapFault& fault)
{
    tinyxml2::XMLDocument document;
    const XMLElement* soapBody = EnvelopeBody(document, body);
    const XMLElement* element = soapBody != nullptr ? Child(*soapBody, "Fault") : nullptr;
    if (element == nullptr)
        return false;
    const XMLElement* code = Child(*element, "faultcode");
    const XMLElement* text = Child(*element, "faultstring");
    const XMLElement* actor = Child(*element, "faultactor");
    const XMLElement* detail = Child(*element, "detail");
    // Filled apart from the caller's record, so a fault that fails halfway leaves `fault` as it
    // was.
    SoapFault read;
    // Code and text are required; an actor may be missing, but one that holds elements makes the
    // fault unreadable.
    if (code == nullptr || text == nullptr || !TextOf(*code, read.mCode) ||
        !TextOf(*text, read.mText) || (actor != nullptr && !TextOf(*actor, read.mActor)))
        return false;
    // The detail may hold elements of its own, so it is kept as markup rather than put through
    // TextOf.
    if (detail != nullptr)
        read.mDetail = InnerMarkup(*detail);
    fault = read;
    return true;
}

} // namespace emsv1
