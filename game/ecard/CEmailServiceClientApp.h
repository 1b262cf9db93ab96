#pragma once

#include "game/ecard/CArgsManager.h"
#include "game/ecard/ResultCodes.h"

#include <cstdint>
#include <string>

// The e-mail service client: checks a card's request, builds its encrypted document, reads the
// picture, calls the web method and turns the outcome into a last-error code. The game reaches
// it through the functions of EmailService.h, on one object for the whole process.
//
// Last-error codes: 0 none; 1 to 10 the web method's client error kinds; 11 to 17 the client's
// own (certificate, game id, company name, game folder, picture file, no response, unknown);
// any other positive value a status of the service (which shares the numbers 1 to 17).
class CEmailServiceClientApp : public CArgsManager
{
public:
    // Sends one card; returns 0 when the service answered (whatever status it carried),
    // E_INVALIDARG for an unusable certificate, game id or picture file, E_FAIL otherwise.
    Kite::HRESULT SendECard(const std::string& certificate, int32_t gameId,
                            const std::string& toName, const std::string& toAddress,
                            const std::string& fromName, const std::string& fromAddress,
                            const std::string& title, const std::string& imagePath,
                            const std::string& email, const std::string& password);

    // The service's endpoint for a game folder: in `defaultEndpoint`, every "http://www." becomes
    // "http://" + the folder in lower case (A to Z) + ".", blanks removed.
    static std::string ECardEndpoint(const std::string& defaultEndpoint,
                                     const std::string& gameFolder);

    void SetLastError(int32_t code, const std::string& text);
    // Stores `code` with the text "error number: <code>".
    void SetErrorNumber(int32_t code);
    void ClearLastError() { SetLastError(0, std::string()); }
    // Stores the web method's client error kind 1 to 10 with its text.
    void SetSoapClientError(int kind);
    // Reads the service's answer for its status; one above 0 becomes the last error.
    void ParseResponse();

    int32_t mLastError = 0;
    std::string mLastErrorText;
    std::string mCompanyName;
    std::string mGameFolder;
    std::string mResponse;
    std::string mEndpoint;
};
