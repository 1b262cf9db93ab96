#pragma once

#include "game/ecard/ECardSendRequest.h"
#include "game/ecard/ResultCodes.h"

#include <cstdint>

namespace Kite {

// The four calls of the e-mail service client the e-card screen makes, as a table that tests
// replace; by default the client's own.
struct ECardEmailFunctions
{
    void (*setGameFolder)(const char* folder);
    void (*setCompanyName)(const char* name);
    HRESULT (*sendECard)(const ECardSendRequest* request);
    int32_t (*getLastError)();
};

ECardEmailFunctions DefaultECardEmailFunctions();

} // namespace Kite
