/*
 * Sends one e-card and records how it went. SendECard checks its arguments and the object's
 * settings, builds the request with the inherited builder, derives the endpoint, reads the picture
 * and calls the web method; the answer is then scanned for a status. The company name and game
 * folder must be set before sending. The outcome lives in the last-error pair, which SendECard
 * rewrites at several stages, so the order of those writes matters.
 */
#include "game/ecard/CEmailServiceClientApp.h"

#include "framework/util/StringUtils.h"
#include "game/ecard/CResponseScanner.h"
#include "game/ecard/Cemsv1T.h"
#include "platform/files/AtomicFile.h"

namespace {

constexpr size_t kCertificateLength = 16;

// Numbering starts at 11, just after the ten client error kinds, so that the two ranges do not
// overlap.
enum LastError
{
    kCertificate = 11,
    kGameId = 12,
    kCompanyName = 13,
    kGameFolder = 14,
    kImageFile = 15,
    kNoResponse = 16,
    kUnknown = 17,
};

// Indexed by kind - 1, so the order must match the proxy's error numbers: kind 1 is the first
// text, kind 10 the last.
const char* const kSoapClientErrors[] = {
    "Initialization failed. Possibly caused by an MSXML installation problem.",
    "Out of memory.",
    "Failed to generate the response.",
    "Failed to connect to the server.",
    "Failed to send the message.",
    "Server error.",
    "The server returned a SOAP fault.",
    "Failed to parse a SOAP fault.",
    "Failed while reading the response.",
    "Failed while parsing the response.",
};
constexpr int kSoapClientErrorCount = sizeof kSoapClientErrors / sizeof kSoapClientErrors[0];

} // namespace

std::string CEmailServiceClientApp::ECardEndpoint(const std::string& defaultEndpoint,
                                                  const std::string& gameFolder)
{
    static const std::string kOldPrefix = "http://www.";
    std::string prefix = "http://";
    // The closing dot passes through the same loop, so the folder "My Game" yields "mygame." after
    // the scheme.
    for (char c : gameFolder + ".") {
        if (c == ' ')
            continue;
        prefix += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string endpoint;
    size_t from = 0;
    // The search resumes behind each match in the default endpoint, never in the text already
    // built, so an inserted prefix is not replaced again. Without a match the endpoint comes back
    // unchanged.
    for (size_t at; (at = defaultEndpoint.find(kOldPrefix, from)) != std::string::npos;
         from = at + kOldPrefix.size())
        endpoint += defaultEndpoint.substr(from, at - from) + prefix;
    return endpoint + defaultEndpoint.substr(from);
}

void CEmailServiceClientApp::SetLastError(int32_t code, const std::string& text)
{
    mLastError = code;
    mLastErrorText = text;
}

void CEmailServiceClientApp::SetErrorNumber(int32_t code)
{
    SetLastError(code, Kite::FormatString("error number: %d", code));
}

void CEmailServiceClientApp::SetSoapClientError(int kind)
{
    // A kind outside the table leaves the last error alone; during SendECard that is the "unknown
    // error" stored before the call.
    if (kind >= 1 && kind <= kSoapClientErrorCount)
        SetLastError(kind, kSoapClientErrors[kind - 1]);
}

void CEmailServiceClientApp::ParseResponse()
{
    CResponseScanner scanner;
    scanner.Parse(mResponse);
    // A status of 0 or below writes nothing, so the caller must have cleared the last error
    // beforehand.
    if (scanner.GetStatus() > 0)
        SetErrorNumber(scanner.GetStatus());
}

Kite::HRESULT
CEmailServiceClientApp::SendECard(const std::string& certificate, int32_t gameId,
                                  const std::string& toName, const std::string& toAddress,
                                  const std::string& fromName, const std::string& fromAddress,
                                  const std::string& title, const std::string& imagePath,
                                  const std::string& email, const std::string& password)
{
    // Clears the previous card's outcome first, so that an early return cannot leave an old
    // response beside a new error.
    ClearLastError();
    mResponse.clear();
    if (certificate.empty()) {
        SetLastError(kCertificate, "certificate cannot be blank");
        return Kite::E_INVALIDARG;
    }
    if (certificate.size() != kCertificateLength) {
        SetLastError(kCertificate, "certificate needs to be sixteen bytes");
        return Kite::E_INVALIDARG;
    }
    if (gameId <= 0) {
        SetLastError(kGameId, "game needs to be greater than zero");
        return Kite::E_INVALIDARG;
    }
    // These are settings of the object rather than arguments of the call, hence E_FAIL instead of
    // E_INVALIDARG.
    if (mCompanyName.empty()) {
        SetLastError(kCompanyName, "company name needs to be set");
        return Kite::E_FAIL;
    }
    if (mGameFolder.empty()) {
        SetLastError(kGameFolder, "game folder needs to be set");
        return Kite::E_FAIL;
    }
    const std::string request = BuildRequestXml(certificate, gameId, toName, toAddress, fromName,
                                                fromAddress, title, email, password);
    emsv1::Cemsv1T proxy;
    mEndpoint = ECardEndpoint(proxy.GetUrl(), mGameFolder);
    proxy.SetUrl(mEndpoint); // an endpoint that does not parse leaves the default
    // A fallback that stands until a more exact error replaces it or the success path clears it.
    SetLastError(kUnknown, "unknown error");
    // The picture is the game's own temporary file; a read error counts as no file.
    std::string picture;
    // An empty path is allowed and sends the card with a picture of zero bytes.
    if (!imagePath.empty() && !Platform::ReadWholeFile(imagePath, picture)) {
        SetLastError(kImageFile, "cannot open image file");
        return Kite::E_INVALIDARG;
    }
    std::string result;
    if (proxy.func1(request, &result, static_cast<uint32_t>(picture.size()),
                    reinterpret_cast<const unsigned char*>(picture.data())) != Kite::S_OK) {
        SetSoapClientError(proxy.GetClientError());
        return Kite::E_FAIL;
    }
    mResponse = result;
    if (mResponse.empty()) {
        SetLastError(kNoResponse, "no response");
        return Kite::E_FAIL;
    }
    // The fallback error must go before parsing, because ParseResponse writes only for a positive
    // status. S_OK therefore means that an answer came; callers read mLastError to learn whether
    // the service reported a status.
    ClearLastError();
    ParseResponse();
    return Kite::S_OK;
}
