#pragma once

#include <cstdint>

namespace Platform {

// An opaque cursor handle; 0 is no cursor (SetCursor(0) hides the system cursor).
using CursorHandle = std::uintptr_t;

// The system's own cursors.
enum class SystemCursor
{
    Arrow,
    IBeam,
    Wait,
    Crosshair,
    WaitArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
};
constexpr int kSystemCursorCount = 12;

// The mouse cursor over the program's windows (SDL cursors; main thread only). Handles stay
// valid, and distinct, even where the video driver cannot make the cursor: setting such a
// cursor shows the system cursor unchanged.
class CursorService
{
public:
    virtual ~CursorService() = default;

    // The handle of a system cursor (LoadCursor of IDC_ARROW, IDC_IBEAM, …); made on first use
    // and kept for the process.
    virtual CursorHandle GetSystemCursor(SystemCursor which) = 0;
    // A monochrome cursor from Windows' AND and XOR masks (CreateCursor): rows of
    // (width + 7) / 8 bytes, most significant bit leftmost, `height` rows each. width must be
    // a multiple of 8, both sides at most 256. AND 1 XOR 0 is transparent, AND 0 XOR 0 black,
    // AND 0 XOR 1 white (AND 1 XOR 1, the screen inverted, becomes transparent). 0 when the
    // size is unusable.
    virtual CursorHandle CreateMonochromeCursor(const uint8_t* andMask, const uint8_t* xorMask,
                                                int width, int height, int hotX, int hotY) = 0;
    virtual void DestroyCursor(CursorHandle cursor) = 0;
    // SetCursor: shows `cursor` as the system cursor; 0 hides the system cursor.
    virtual void SetCursor(CursorHandle cursor) = 0;
    // The cursor last set (GetCursor); 0 while hidden.
    virtual CursorHandle CurrentCursor() = 0;
};

// The service every caller uses: the system one unless a test installed another.
CursorService& GetCursorService();
// Installs `service` (not owned); nullptr restores the system service.
void SetCursorService(CursorService* service);

// Windows' AND/XOR cursor masks as SDL's (data, mask) bits, `bytes` bytes each: SDL draws
// data 1 mask 1 black, data 0 mask 1 white, mask 0 transparent, so mask = NOT AND and
// data = NOT AND AND NOT XOR.
void WindowsCursorMasksToSdl(const uint8_t* andMask, const uint8_t* xorMask, int bytes,
                             uint8_t* data, uint8_t* mask);

} // namespace Platform
