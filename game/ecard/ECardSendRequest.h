#pragma once

#include <cstdint>

namespace Kite {

// One card to send, as the e-card screen fills it: Latin-1 C strings (a null pointer is an
// empty text) and the game's number at the service. Only read; no pointer is kept.
struct ECardSendRequest
{
    const char* certificate = nullptr; // the game certificate: 16 characters
    int32_t gameId = 0;                // greater than 0
    const char* toName = nullptr;
    const char* toAddress = nullptr;
    const char* fromName = nullptr;
    const char* fromAddress = nullptr;
    const char* title = nullptr;
    const char* imagePath = nullptr; // the card's JPEG file; empty sends no picture
    const char* email = nullptr;
    const char* password = nullptr;
};

} // namespace Kite
