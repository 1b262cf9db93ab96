/*
 * Plain functions over one client object shared by the whole process. The folder and name set
 * beforehand stay in that object for later sends, and the last error is read from it afterwards.
 * Null strings become empty ones on the way in.
 */
#include "game/ecard/EmailService.h"

#include "game/ecard/CEmailServiceClientApp.h"

#include <string>

namespace {

// Built at its first use, destroyed at exit.
CEmailServiceClientApp& Client()
{
    static CEmailServiceClientApp client;
    return client;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : std::string();
}

} // namespace

void EmailServiceSetGameFolder(const char* folder)
{
    Client().mGameFolder = Text(folder);
}

void EmailServiceSetCompanyName(const char* name)
{
    Client().mCompanyName = Text(name);
}

Kite::HRESULT EmailServiceSendECard(const Kite::ECardSendRequest* request)
{
    // Stands in for a null request: its texts become empty and its game id is 0, so the client is
    // still called.
    const Kite::ECardSendRequest none;
    const Kite::ECardSendRequest& r = request != nullptr ? *request : none;
    return Client().SendECard(Text(r.certificate), r.gameId, Text(r.toName), Text(r.toAddress),
                              Text(r.fromName), Text(r.fromAddress), Text(r.title),
                              Text(r.imagePath), Text(r.email), Text(r.password));
}

int32_t EmailServiceGetLastError()
{
    return Client().mLastError;
}
