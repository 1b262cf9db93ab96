/*
 * Fills the e-mail call table with the client's own functions, in the struct's field order.
 */
#include "game/ecard/ECardEmailFunctions.h"

#include "game/ecard/EmailService.h"

namespace Kite {

ECardEmailFunctions DefaultECardEmailFunctions()
{
    return {EmailServiceSetGameFolder, EmailServiceSetCompanyName, EmailServiceSendECard,
            EmailServiceGetLastError};
}

} // namespace Kite
