#pragma once

#include "game/ecard/ECardSendRequest.h"
#include "game/ecard/ResultCodes.h"

#include <cstdint>

// The e-mail service client as the game reaches it: four functions on one object for the whole
// process. Set the game folder and the company name, send, then read the last error: a card
// went out when the send's result is not negative and the last error is then 0.

// Stores a copy of `folder` (null: empty); the service's host is derived from it.
void EmailServiceSetGameFolder(const char* folder);
// Stores a copy of `name` (null: empty).
void EmailServiceSetCompanyName(const char* name);
// Sends one card (null: a record of null fields); 0, E_INVALIDARG or E_FAIL.
Kite::HRESULT EmailServiceSendECard(const Kite::ECardSendRequest* request);
// The last error code of the last send.
int32_t EmailServiceGetLastError();
